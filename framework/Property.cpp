#include <Property.h>

#include <Message.h>
#include <MessageCodes.h>
#include <Messenger.h>
#include <PropertyEditorLink.h>
#include <PropertyEditorOpener.h>

// The item starts with the text Refresh gives, made once.
TProperty::TProperty(const char* name, const char* value, uint32 outlineLevel, bool expanded)
    : BStringItem((std::string(name) + " = " + value).c_str(), outlineLevel, expanded),
      fName(name), fValue(value) {}

TProperty::~TProperty() {
    if (fEditorLink == nullptr)
        return;
    std::lock_guard<std::mutex> lock(fEditorLink->fLock);
    fEditorLink->fProperty = nullptr;
}

void TProperty::Refresh() {
    SetText((fName + " = " + fValue).c_str());
}

void TProperty::AddToMessage(BMessage* message) {
    message->AddString(fName.c_str(), fValue.c_str());
}

void TProperty::SendMessage(BHandler* target) {
    BMessage message(MSG_PROPERTY);
    AddToMessage(&message);
    BMessenger(target).SendMessage(&message);
}

void TProperty::Edit(int32 index, BHandler* handler) {
    fEditorWindow = OpenPropertyEditor(this, index, handler);
}
