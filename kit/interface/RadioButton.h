#ifndef KORVALINT_RADIO_BUTTON_H
#define KORVALINT_RADIO_BUTTON_H

// One choice of several: the radio buttons of one parent (a view, or the window itself) are
// exclusive, so turning one on turns its siblings off.
#include <Control.h>

#include <memory>

class PressTracker;

class BRadioButton : public BControl {
public:
    BRadioButton(BRect frame, const char* name, const char* label, BMessage* message,
        uint32 resizingMode = B_FOLLOW_LEFT | B_FOLLOW_TOP,
        uint32 flags = B_WILL_DRAW | B_NAVIGABLE);
    ~BRadioButton() override;

    // B_CONTROL_ON turns every other radio button of the same parent off.
    void SetValue(int32 value) override;
    // The circle and the label beside it: the label's width rounded up plus 20, 16 high.
    void GetPreferredSize(float* width, float* height) override;
    // The circle (a dot in it when on, in the highlight colour while pressed) and the label on
    // its right; faded when disabled.
    void Draw(BRect updateRect) override;
    // A release over it after a press on it turns it on and invokes.
    void MouseDown(BPoint where) override;
    void MouseMoved(BPoint where, uint32 transit, const BMessage* dragMessage) override;
    void MouseUp(BPoint where) override;
    // Space (or Enter) turns the focused radio button on and invokes.
    void KeyDown(const char* bytes, int32 numBytes) override;

private:
    void Choose();
    void TurnSiblingsOff();

    std::unique_ptr<PressTracker> fPress;
};

#endif
