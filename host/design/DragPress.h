#ifndef KORVALINT_DRAG_PRESS_H
#define KORVALINT_DRAG_PRESS_H

// Where a drag presses a component whose frame is `frame`, in the frame's coordinates: inside
// the view, clear of the bottom-right corner that would start a resize. The replay presses
// there and the checker refuses a drop it could not reach.
#include <Point.h>
#include <Rect.h>

inline BPoint dragPressIn(BRect frame) {
    return BPoint(frame.left + 4, frame.top + frame.Height() / 2);
}

#endif
