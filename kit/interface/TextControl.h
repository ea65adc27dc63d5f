#ifndef KORVALINT_TEXT_CONTROL_H
#define KORVALINT_TEXT_CONTROL_H

// A labelled one-line text field that a person can edit. The editing is a BTextView's, a child
// of the control that TextView() gives: a cursor, a selection by the pointer or Shift,
// Backspace, Delete, Home, End, and cut, copy and paste through be_clipboard. A text longer
// than the field scrolls to keep the cursor in sight; Enter invokes the control.
#include <Control.h>

#include <memory>

class BTextView;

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

    // The child that holds the text and edits it.
    BTextView* TextView() const;

    void GetPreferredSize(float* width, float* height) override;
    // The label on the left, then a framed box around the text view. Faded when disabled.
    void Draw(BRect updateRect) override;
    // Where the text box starts: after the label (its width rounded up, plus 5), or at 0, until
    // SetDivider places it.
    virtual void SetDivider(float position);
    float Divider() const;
    // The label's place left of the divider and the text's in its box (while it fits the box);
    // both B_ALIGN_LEFT at first.
    virtual void SetAlignment(alignment forLabel, alignment forText);
    void GetAlignment(alignment* forLabel, alignment* forText) const;

    // Also moves the text view past a new label.
    void SetLabel(const char* label) override;
    // A disabled control's text can be neither edited nor selected, is drawn faded and is left
    // out of the keyboard navigation.
    void SetEnabled(bool enabled) override;
    // B_NAVIGABLE goes to the text view, which takes the focus in the control's place.
    void SetFlags(uint32 flags) override;
    void MakeFocus(bool focus = true) override;
    // Takes its colours from the parent, as controls do, and gives the text view its look.
    void AttachedToWindow() override;
    // A press on the label or the box's border gives the text view the focus.
    void MouseDown(BPoint where) override;

private:
    // Places the text view in the box, right of the divider, its text on the label's baseline.
    void PlaceTextView();
    // The text view's colours and navigation, from the control's enabling and flags and
    // whether the text can be selected.
    void UpdateTextView();

    BTextView* fTextView;
    std::unique_ptr<BMessage> fModificationMessage;
    bool fNavigable;          // the control was given B_NAVIGABLE, which the text view carries
    float fDivider = -1;      // set by SetDivider; negative: after the label
    alignment fLabelAlignment = B_ALIGN_LEFT;
};

#endif
