#ifndef KORVALINT_DRAG_PRESS_H
#define KORVALINT_DRAG_PRESS_H

// Where a drag presses a component whose frame is `frame`, in the frame's coordinates: inside
// the view, clear of the bottom-right corner that would start a resize. The replay presses
// there and the checker refuses a drop it could not reach, both with dragPressRefusal's words.
#include "HostText.h"

#include <Point.h>
#include <Rect.h>

#include <string>

inline BPoint dragPressIn(BRect frame) {
    return BPoint(frame.left + 4, frame.top + frame.Height() / 2);
}

// Why a drag pressing at `press` cannot start in a container whose frame is `container`.
inline std::string dragPressRefusal(BPoint press, const BRect& container) {
    return "the drag would press on the placed component at (" + numberText(press.x) + ", " +
           numberText(press.y) + "), outside the container view, whose bounds are [0, 0, " +
           numberText(container.Width()) + ", " + numberText(container.Height()) +
           "]; the component's frame must overlap the view there";
}

#endif
