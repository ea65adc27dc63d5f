#include <Property.h>

#include <Message.h>
#include <MessageCodes.h>
#include <Messenger.h>
#include <PropertyEditorLink.h>
#include <PropertyEditorOpener.h>

#include <string_view>

namespace {

// "name = value" in one allocation: every component makes a dozen or more of them.
std::string ItemText(std::string_view name, std::string_view value) {
    std::string text;
    text.reserve(name.size() + 3 + value.size());
    text.append(name).append(" = ").append(value);
    return text;
}

}  // namespace

// The item starts with the text Refresh gives, made once.
TProperty::TProperty(const char* name, const char* value, uint32 outlineLevel, bool expanded)
    : BStringItem(ItemText(name, value).c_str(), outlineLevel, expanded), fName(name),
      fValue(value) {}

TProperty::~TProperty() {
    if (fEditorLink == nullptr)
        return;
    std::lock_guard<std::mutex> lock(fEditorLink->fLock);
    fEditorLink->fProperty = nullptr;
}

void TProperty::Refresh() {
    SetText(ItemText(fName, fValue).c_str());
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
