#include <PropertyList.h>

#include <Message.h>
#include <MessageCodes.h>
#include <Messenger.h>
#include <Property.h>

#include <cstdio>
#include <memory>
#include <tuple>
#include <utility>

TPropertyList::~TPropertyList() {
    printf("TPropertyList destructor\n");
    for (auto& entry : fProperties)
        delete entry.second;
}

void TPropertyList::AddProperty(const std::string& name, const std::string& value) {
    // Piecewise, the map finds the place in one descent (a name and a pointer look it up first,
    // then search again from the hint); a name already there is rare.
    auto property = std::make_unique<TProperty>(name.c_str(), value.c_str(), 0, true);
    auto [entry, added] = fProperties.emplace(
        std::piecewise_construct, std::forward_as_tuple(name), std::forward_as_tuple(property.get()));
    if (!added)
        entry->second = property.get();
    property.release();
}

std::string TPropertyList::GetPropertyValue(const std::string& name) {
    auto found = fProperties.find(name);
    return found == fProperties.end() ? std::string() : found->second->fValue;
}

void TPropertyList::SetPropertyValue(const std::string& name, const std::string& value) {
    auto found = fProperties.find(name);
    if (found != fProperties.end())
        found->second->fValue = value;
}

void TPropertyList::SendPropertyMessage(BHandler* target, BHandler* componentHandler) {
    BMessage message(MSG_PROPERTY_LIST);
    for (auto& entry : fProperties)
        entry.second->AddToMessage(&message);
    message.AddPointer("ComposantHandler", componentHandler);
    BMessenger(target).SendMessage(&message);
}
