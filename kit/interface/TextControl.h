#ifndef KORVALINT_TEXT_CONTROL_H
#define KORVALINT_TEXT_CONTROL_H

// A labelled one-line text field that a person can edit: a cursor, a selection by the pointer or
// Shift, Backspace, Delete, Home, End, and copy and paste within the program. A text longer than
// the field scrolls to keep the cursor in sight.
#include <Control.h>

#include <memory>
#include <string>

class BTextControl : public BControl {
public:
    // A frame shorter than the font needs grows to 18 units high; `label` and `text` may be NULL.
    BTextControl(BRect frame, const char* name, const char* label, const char* text,
        BMessage* message, uint32 resizingMode = B_FOLLOW_LEFT | B_FOLLOW_TOP,
        uint32 flags = B_WILL_DRAW | B_NAVIGABLE);
    ~BTextControl() override;

    // NULL empties the text; the cursor goes to its end, the field shows its start.
    virtual void SetText(const char* text);
    const char* Text() const;

    // Sent (a copy, with "source") after each edit a person makes; NULL: none. Takes ownership.
    virtual void SetModificationMessage(BMessage* message);
    BMessage* ModificationMessage() const;

    // The selection as byte offsets into the text, `start` <= `end`; equal for a bare cursor.
    void GetSelection(int32* start, int32* end) const;
    void Select(int32 start, int32 end);

    void GetPreferredSize(float* width, float* height) override;
    // The label on the left, then a framed box holding the text; when focused, the selection
    // behind the text or the cursor. Faded when disabled.
    void Draw(BRect updateRect) override;
    // Where the text box starts: after the label (its width rounded up, plus 5), or at 0, until
    // SetDivider places it.
    virtual void SetDivider(float position);
    float Divider() const;
    // The label's place left of the divider and the text's in its box (while it fits the box);
    // both B_ALIGN_LEFT at first.
    virtual void SetAlignment(alignment forLabel, alignment forText);
    void GetAlignment(alignment* forLabel, alignment* forText) const;

    // A press puts the cursor at the pointer (Shift extends the selection) and takes the focus;
    // moving with the button held selects.
    void MouseDown(BPoint where) override;
    void MouseMoved(BPoint where, uint32 transit, const BMessage* dragMessage) override;
    void MouseUp(BPoint where) override;
    // Typing replaces the selection; arrows, Home and End move the cursor (with Shift, the
    // selection's end); Backspace and Delete erase; the command key with C, X, V, A copies, cuts,
    // pastes and selects all; Enter invokes.
    void KeyDown(const char* bytes, int32 numBytes) override;

private:
    bool HandleCommandKey(char key);
    bool HandleMovementKey(char key, bool extend);
    void Erase(bool forward);
    void Insert(const std::string& text);
    void Edited();
    void MoveCursor(int32 offset, bool extend);
    int32 OffsetAt(float x) const;
    float TextLeft() const;
    float TextRight() const;
    // Where the text's offset 0 stands, scrolled and aligned.
    float TextOrigin() const;
    // Scrolls the fewest characters that bring the cursor into the box, and no further than the
    // text's end needs.
    void ScrollToCursor();
    std::string Selected() const;

    std::string fText;
    std::unique_ptr<BMessage> fModificationMessage;
    int32 fCursor = 0;        // byte offset of the cursor, the selection's moving end
    int32 fAnchor = 0;        // the selection's fixed end
    bool fSelecting = false;  // between a press in the field and the release
    float fDivider = -1;      // set by SetDivider; negative: after the label
    alignment fLabelAlignment = B_ALIGN_LEFT;
    alignment fTextAlignment = B_ALIGN_LEFT;
    int32 fFirstVisible = 0;  // byte offset of the first character shown: the scroll
};

#endif
