#ifndef KORVALINT_COMPONENT_LIST_H
#define KORVALINT_COMPONENT_LIST_H

// Components by name, owned, and in the order they were added, for walking.
#include <SupportDefs.h>

#include <map>
#include <string>

class BList;
class TComponent;

class TComponentList {
public:
    TComponentList();
    TComponentList(const TComponentList&) = delete;
    TComponentList& operator=(const TComponentList&) = delete;
    // Deletes fList, then every component the map holds, in key order.
    virtual ~TComponentList();

    // Stores `component` under its fName and appends it to the walk. A component already
    // stored under that name leaves the map, stays in the walk and is no longer deleted here.
    void AddComponent(TComponent* component);
    // Adds a new plain TComponent. No concrete component deletes its property list, so that
    // list outlives it.
    void AddComponent(std::string name, std::string className);
    // The component stored under `name`, or NULL.
    TComponent* GetComponent(char* name);
    // Walks the components in the order added: true gives the first, each false the next;
    // NULL once the walk is past the last (and on an empty list).
    TComponent* NextComponent(bool first);

    // Byte-wise ordered by name; owns its components.
    std::map<std::string, TComponent*> fComponents;
    // The same components in the order added; owned by the list, its items are not.
    BList* fList = nullptr;
    // Position of the walk in fList.
    int32 fIndex = 0;
};

#endif
