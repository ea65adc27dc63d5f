#include <PropertyEditorView.h>

#include <Button.h>
#include <Message.h>
#include <MessageCodes.h>
#include <TextControl.h>

namespace {

const uint32 kControlFlags = B_WILL_DRAW | B_NAVIGABLE;

}  // namespace

TPropertyEditorView::TPropertyEditorView(BRect frame)
    : BView(frame, nullptr, B_FOLLOW_ALL_SIDES, kControlFlags) {
    // Equal top and bottom: the controls take the height their font needs. Enter in the field
    // sends what Validate sends.
    fEdit = new BTextControl(BRect(10, 10, frame.right - 10, 10), "edtvalue", nullptr, nullptr,
        new BMessage(PROPERTY_EDITOR_VALIDATE), B_FOLLOW_LEFT_RIGHT, kControlFlags);
    fValidate = new BButton(BRect(10, 30, 140, 30), "butValidate", "Validate",
        new BMessage(PROPERTY_EDITOR_VALIDATE), B_FOLLOW_LEFT | B_FOLLOW_TOP, kControlFlags);
    fCancel = new BButton(BRect(150, 30, 200, 30), "butCancel", "Cancel",
        new BMessage(PROPERTY_EDITOR_CANCEL), B_FOLLOW_LEFT | B_FOLLOW_TOP, kControlFlags);
    SetViewColor(kGray);
    AddChild(fEdit);
    AddChild(fValidate);
    AddChild(fCancel);
}
