#ifndef KORVALINT_BUILDER_ARRANGEMENT_H
#define KORVALINT_BUILDER_ARRANGEMENT_H

// Where aligning or distributing puts a group of frames: each frame's new left-top corner, in
// the order the frames were given, in whole units.
#include <Point.h>
#include <Rect.h>

#include <vector>

class Arrangement {
public:
    enum class Alignment {
        kLeft,
        kRight,
        kTop,
        kBottom,
        kHorizontalCentres,  // one x for every centre: the group's middle between left and right
        kVerticalCentres,    // one y for every centre: the group's middle between top and bottom
    };
    enum class Axis { kHorizontal, kVertical };

    // Every frame's chosen edge (or centre) where the group's outermost one is.
    static std::vector<BPoint> aligned(const std::vector<BRect>& frames, Alignment alignment);
    // The first and the last along `axis` stay; the others move so the gaps between
    // neighbours are equal.
    static std::vector<BPoint> distributed(const std::vector<BRect>& frames, Axis axis);
};

#endif
