#include <PropertyList.h>

#include <Message.h>
#include <MessageCodes.h>
#include <Messenger.h>
#include <Property.h>

#include <cstdio>

TPropertyList::~TPropertyList() {
    printf("TPropertyList destructor\n");
    for (auto& entry : fProperties)
        delete entry.second;
}

void TPropertyList::AddProperty(const std::string& name, const std::string& value) {
    fProperties[name] = new TProperty(name.c_str(), value.c_str(), 0, true);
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
