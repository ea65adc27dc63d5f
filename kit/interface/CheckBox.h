#ifndef KORVALINT_CHECK_BOX_H
#define KORVALINT_CHECK_BOX_H

// A labelled box that a click or Space turns on and off (B_CONTROL_ON, B_CONTROL_OFF), invoking
// its message each time. With the partial state allowed, the program may also set it partly on
// (B_CONTROL_PARTIALLY_ON, a dash), which a click turns on.
#include <Control.h>

#include <memory>

class PressTracker;

class BCheckBox : public BControl {
public:
    BCheckBox(BRect frame, const char* name, const char* label, BMessage* message,
        uint32 resizingMode = B_FOLLOW_LEFT | B_FOLLOW_TOP,
        uint32 flags = B_WILL_DRAW | B_NAVIGABLE);
    ~BCheckBox() override;

    // Off, on or, while the partial state is allowed, partly on; any other value is on, and so
    // is the partial state when it is not allowed.
    void SetValue(int32 value) override;
    // Allowing the partial state; turning it off turns a partial value on.
    void SetPartialEnabled(bool partialEnabled);
    bool IsPartialEnabled() const;

    // The box and the label beside it: the label's width rounded up plus 20, 16 high.
    void GetPreferredSize(float* width, float* height) override;
    // The box (checked when on, a dash when partly on, in the highlight colour while pressed)
    // and the label on its right; faded when disabled.
    void Draw(BRect updateRect) override;
    // A release over the box after a press on it toggles the value and invokes.
    void MouseDown(BPoint where) override;
    void MouseMoved(BPoint where, uint32 transit, const BMessage* dragMessage) override;
    void MouseUp(BPoint where) override;
    // Space (or Enter) toggles the focused check box and invokes.
    void KeyDown(const char* bytes, int32 numBytes) override;

private:
    void Toggle();

    std::unique_ptr<PressTracker> fPress;
    bool fPartialEnabled = false;
};

#endif
