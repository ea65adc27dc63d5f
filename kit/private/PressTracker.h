#ifndef KORVALINT_PRESS_TRACKER_H
#define KORVALINT_PRESS_TRACKER_H

// Kit-private: source files outside the kit should not include this header.
// A press on a clickable control, followed until the release: the control shows itself pressed
// while the pointer is over it, and a release over it is a click.
#include <Point.h>

class BControl;

class PressTracker {
public:
    // Starts the press (an enabled control only; false otherwise); the window sends the control
    // every mouse message until the release.
    bool Press(BControl* control);
    // The pointer moved to `where` (the control's coordinates) with the press held.
    void Follow(BControl* control, BPoint where);
    // Ends the press; true when it was released over the control.
    bool Release(BControl* control, BPoint where);
    // Pressed, with the pointer over the control: the pressed look.
    bool ShowsPressed() const;

private:
    void SetInside(BControl* control, bool inside);

    bool fPressed = false;  // between a press and its release
    bool fInside = false;   // the pointer is over the pressed control
};

#endif
