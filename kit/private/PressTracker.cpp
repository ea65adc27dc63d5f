/*
 * Two flags carry a press from Press through Follow to Release, and SetInside asks for a redraw
 * only when the inside flag changes.
 */
#include <PressTracker.h>

#include <Control.h>

bool PressTracker::Press(BControl* control) {
    if (!control->IsEnabled())
        return false;
    fPressed = true;
    SetInside(control, true);
    control->SetMouseEventMask(B_POINTER_EVENTS);
    return true;
}

void PressTracker::Follow(BControl* control, BPoint where) {
    if (fPressed)
        SetInside(control, control->Bounds().Contains(where));
}

bool PressTracker::Release(BControl* control, BPoint where) {
    // Worked out before fPressed is cleared: a release with no press before it is no click.
    const bool clicked = fPressed && control->Bounds().Contains(where);
    fPressed = false;
    SetInside(control, false);
    return clicked;
}

bool PressTracker::ShowsPressed() const {
    return fPressed && fInside;
}

void PressTracker::SetInside(BControl* control, bool inside) {
    if (inside == fInside)
        return;
    fInside = inside;
    control->Invalidate();
}
