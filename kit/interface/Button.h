#ifndef _BUTTON_H
#define _BUTTON_H

// A push button: a click (press and release inside it) invokes its message.
#include <Control.h>

class BButton : public BControl {
public:
    // A frame shorter than the font needs grows to 24 units high.
    BButton(BRect frame, const char* name, const char* label, BMessage* message,
        uint32 resizingMode = B_FOLLOW_LEFT | B_FOLLOW_TOP,
        uint32 flags = B_WILL_DRAW | B_NAVIGABLE);
    ~BButton() override;

    void GetPreferredSize(float* width, float* height) override;
    // A frame and the label centred in it.
    void Draw(BRect updateRect) override;
    void MouseDown(BPoint where) override;
    void MouseUp(BPoint where) override;

private:
    bool fPressed = false;  // between a MouseDown and the next MouseUp
};

#endif
