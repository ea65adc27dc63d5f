/*
 * Routes the input of a one-line text view between BTextView and the control that owns it. Key
 * presses and messages run inside Edit; the InsertText and DeleteText overrides set fEdited on the
 * way, and Edit then invokes the owner with its modification message. Mouse events go to BTextView
 * while the text is selectable, and otherwise to the owner in the parent's coordinates.
 */
#include <TextInput.h>

#include <TextControl.h>

#include <algorithm>
#include <string>

TextInput::TextInput(BRect frame, BTextControl* owner, float inset, uint32 flags)
    : BTextView(frame, "_input_",
          BRect(inset, 0, std::max(inset, frame.Width() - inset), frame.Height()),
          B_FOLLOW_LEFT_RIGHT | B_FOLLOW_TOP, flags | B_FRAME_EVENTS),
      fOwner(owner),
      fInset(inset) {
    SetWordWrap(false);
}

void TextInput::KeyDown(const char* bytes, int32 numBytes) {
    if (numBytes == 1 && bytes[0] == B_ENTER) {
        if (fOwner->IsEnabled())
            fOwner->Invoke();
        return;
    }
    if (numBytes == 1 && bytes[0] == B_TAB)
        return;
    Edit([&] { BTextView::KeyDown(bytes, numBytes); });
}

void TextInput::MessageReceived(BMessage* message) {
    Edit([&] { BTextView::MessageReceived(message); });
}

void TextInput::MouseDown(BPoint where) {
    if (IsSelectable())
        BTextView::MouseDown(where);
    else
        fOwner->MouseDown(ConvertToParent(where));
}

void TextInput::MouseMoved(BPoint where, uint32 transit, const BMessage* dragMessage) {
    if (IsSelectable())
        BTextView::MouseMoved(where, transit, dragMessage);
    else
        fOwner->MouseMoved(ConvertToParent(where), transit, dragMessage);
}

void TextInput::MouseUp(BPoint where) {
    if (IsSelectable())
        BTextView::MouseUp(where);
    else
        fOwner->MouseUp(ConvertToParent(where));
}

void TextInput::FrameResized(float newWidth, float newHeight) {
    const BRect text = TextRect();
    // The max keeps the right edge from passing the left: inset 4 and width 6 give 4 to 4, not 4
    // to 2.
    SetTextRect(BRect(fInset, text.top, std::max(fInset, newWidth - fInset), text.bottom));
    BTextView::FrameResized(newWidth, newHeight);
}

void TextInput::InsertText(
    const char* text, int32 length, int32 offset, const text_run_array* runs) {
    std::string line(text, length);
    std::replace(line.begin(), line.end(), '\n', ' ');
    // Each new line became one blank, so `length` and the offsets in `runs` still fit the text.
    BTextView::InsertText(line.data(), length, offset, runs);
    fEdited = true;
}

void TextInput::DeleteText(int32 fromOffset, int32 toOffset) {
    BTextView::DeleteText(fromOffset, toOffset);
    fEdited = true;
}

template <typename Action>
void TextInput::Edit(Action action) {
    // A change made outside Edit may have left the flag set; without this, a key that changes
    // nothing would send the message.
    fEdited = false;
    action();
    if (fEdited && fOwner->ModificationMessage() != nullptr)
        fOwner->Invoke(fOwner->ModificationMessage());
    fEdited = false;
}
