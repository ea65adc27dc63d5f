#ifndef KORVALINT_DRAG_PRESS_H
#define KORVALINT_DRAG_PRESS_H

// Where a drag presses a component whose frame is `frame`, in the frame's coordinates: inside
// the view, clear of the bottom-right corner that would start a resize. The replay presses
// there and the checker refuses a drop it could not reach, both with dragPressRefusal's words.
#include "HostText.h"

#include <Point.h>
#include <Rect.h>

#include <string>
#include <vector>

inline BPoint dragPressIn(BRect frame) {
    return BPoint(frame.left + 4, frame.top + frame.Height() / 2);
}

// A view that holds the pressed component, or holds one that does: its name in messages, and
// its frame in the coordinates of the view holding it (the container's: only its size counts).
struct PressHolder {
    std::string name;
    BRect frame;
};

// What messages call the container among the holders.
inline const char* const kContainerHolder = "the container view";

// Why a drag pressing at `press`, in the coordinates of the first of `holders`, cannot reach
// the component: each holder shows what it holds only inside its bounds. The holders go from
// the component's own out to the container. Empty when the press reaches it.
inline std::string dragPressRefusal(BPoint press, const std::vector<PressHolder>& holders) {
    for (const PressHolder& holder : holders) {
        const BRect bounds(0, 0, holder.frame.Width(), holder.frame.Height());
        if (!bounds.Contains(press))
            return "the drag would press on the placed component at (" + numberText(press.x) +
                   ", " + numberText(press.y) + "), outside " + holder.name +
                   ", whose bounds are [0, 0, " + numberText(bounds.right) + ", " +
                   numberText(bounds.bottom) +
                   "]; the component's frame must overlap the view there";
        press += holder.frame.LeftTop();
    }
    return std::string();
}

// `point`, in the coordinates of the first of `holders`, in the container's.
inline BPoint inContainer(BPoint point, const std::vector<PressHolder>& holders) {
    for (std::size_t i = 0; i + 1 < holders.size(); i++)
        point += holders[i].frame.LeftTop();
    return point;
}

#endif
