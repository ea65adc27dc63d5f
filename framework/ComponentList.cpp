/*
 * Keeps each component twice: in a map that finds and frees it by name, and in a list that fixes
 * the walking order. NextComponent keeps a single position in that list, so two walks cannot
 * interleave.
 */
#include <ComponentList.h>

#include <Component.h>
#include <List.h>

TComponentList::TComponentList() : fList(new BList(20)) {}

TComponentList::~TComponentList() {
    delete fList;
    for (auto& entry : fComponents)
        delete entry.second;
}

void TComponentList::AddComponent(TComponent* component) {
    fComponents[component->fName] = component;
    fList->AddItem(component);
}

void TComponentList::AddComponent(std::string name, std::string className) {
    AddComponent(new TComponent(name.c_str(), className.c_str()));
}

TComponent* TComponentList::GetComponent(char* name) {
    auto found = fComponents.find(name);
    return found == fComponents.end() ? nullptr : found->second;
}

TComponent* TComponentList::NextComponent(bool first) {
    if (first) {
        if (fList->IsEmpty())
            return nullptr;
        fIndex = 0;
        return static_cast<TComponent*>(fList->FirstItem());
    }
    // Held at the end, so calls past it keep giving NULL.
    if (fIndex < fList->CountItems())
        fIndex++;
    // With two components, the calls after the first reach index 1, then 2, where ItemAt gives
    // NULL.
    return static_cast<TComponent*>(fList->ItemAt(fIndex));
}
