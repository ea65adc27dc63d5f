#ifndef KORVALINT_BUTTON_H
#define KORVALINT_BUTTON_H

// A push button: a click (press and release inside it) invokes its message.
#include <Control.h>

#include <memory>

class PressTracker;

class BButton : public BControl {
public:
    // A frame shorter than the font needs grows to 24 units high.
    BButton(BRect frame, const char* name, const char* label, BMessage* message,
        uint32 resizingMode = B_FOLLOW_LEFT | B_FOLLOW_TOP,
        uint32 flags = B_WILL_DRAW | B_NAVIGABLE);
    ~BButton() override;

    void GetPreferredSize(float* width, float* height) override;
    // A frame and the label centred in it; filled in the highlight colour while pressed with
    // the pointer inside, faded when disabled.
    void Draw(BRect updateRect) override;
    // The press follows the pointer until the release, which invokes when it is inside.
    void MouseDown(BPoint where) override;
    void MouseMoved(BPoint where, uint32 transit, const BMessage* dragMessage) override;
    void MouseUp(BPoint where) override;
    // Enter and space invoke the focused button.
    void KeyDown(const char* bytes, int32 numBytes) override;

private:
    std::unique_ptr<PressTracker> fPress;
};

#endif
