#ifndef KORVALINT_TEXT_INPUT_H
#define KORVALINT_TEXT_INPUT_H

// Kit-private: source files outside the kit should not include this header.
// The text view that edits a BTextControl's text on one line: a new line typed or pasted becomes
// a blank, Enter invokes the control, Tab types nothing (the window moves the focus with it),
// each edit a person makes sends the control's modification message, and the text rectangle
// keeps its insets as the view is resized. While it cannot be selected (the control is disabled,
// or a builder shows it) the pointer's messages go on to the control.
#include <TextView.h>

class BTextControl;

class TextInput : public BTextView {
public:
    // `inset` is the distance of the text from the view's left and right edges.
    TextInput(BRect frame, BTextControl* owner, float inset, uint32 flags);

    void KeyDown(const char* bytes, int32 numBytes) override;
    void MessageReceived(BMessage* message) override;
    void MouseDown(BPoint where) override;
    void MouseMoved(BPoint where, uint32 transit, const BMessage* dragMessage) override;
    void MouseUp(BPoint where) override;
    void FrameResized(float newWidth, float newHeight) override;

protected:
    void InsertText(
        const char* text, int32 length, int32 offset, const text_run_array* runs) override;
    void DeleteText(int32 fromOffset, int32 toOffset) override;

private:
    // Runs what a person did and sends the modification message if it changed the text.
    template <typename Action>
    void Edit(Action action);

    BTextControl* fOwner;
    float fInset;
    bool fEdited = false;  // the text changed since Edit began
};

#endif
