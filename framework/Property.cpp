#include <Property.h>

#include <Message.h>
#include <MessageCodes.h>
#include <Messenger.h>
#include <PropertyEditorLink.h>
#include <PropertyEditorOpener.h>

#include <algorithm>
#include <string_view>

namespace {

// Most item texts fit here, so the item's own copy is the only allocation a property's text makes.
constexpr size_t kShortText = 128;

// "name = value" in `room` when it fits, else in `spill`; the result lives as long as both.
const char* ItemText(
    std::string_view name, std::string_view value, char (&room)[kShortText], std::string& spill) {
    const size_t length = name.size() + 3 + value.size();
    if (length >= kShortText) {
        spill.reserve(length);
        spill.append(name).append(" = ").append(value);
        return spill.c_str();
    }
    char* end = std::copy(name.begin(), name.end(), room);
    end = std::copy_n(" = ", 3, end);
    *std::copy(value.begin(), value.end(), end) = '\0';
    return room;
}

}  // namespace

// The item is made empty: Refresh gives it its one text.
TProperty::TProperty(const char* name, const char* value, uint32 outlineLevel, bool expanded)
    : BStringItem(nullptr, outlineLevel, expanded), fName(name), fValue(value) {
    Refresh();
}

TProperty::~TProperty() {
    if (fEditorLink == nullptr)
        return;
    std::lock_guard<std::mutex> lock(fEditorLink->fLock);
    fEditorLink->fProperty = nullptr;
}

void TProperty::Refresh() {
    char room[kShortText];
    std::string spill;
    SetText(ItemText(fName, fValue, room, spill));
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
