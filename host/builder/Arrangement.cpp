/*
 * Computes new left-top corners for a group of frames without touching a view. Aligning measures
 * each frame against the union of the group; distributing spreads the frames over the span from
 * the first to the last. Results pair with the frames by index.
 */
#include "Arrangement.h"

#include <algorithm>
#include <cmath>
#include <numeric>

namespace {

// Needs at least one frame: front() is read first.
BRect united(const std::vector<BRect>& frames) {
    BRect all = frames.front();
    for (const BRect& frame : frames)
        all = all | frame;
    return all;
}

BPoint alignedCorner(BRect frame, BRect all, Arrangement::Alignment alignment) {
    using Alignment = Arrangement::Alignment;
    switch (alignment) {
        case Alignment::kLeft:
            return BPoint(all.left, frame.top);
        case Alignment::kRight:
            return BPoint(all.right - frame.Width(), frame.top);
        case Alignment::kTop:
            return BPoint(frame.left, all.top);
        case Alignment::kBottom:
            return BPoint(frame.left, all.bottom - frame.Height());
        case Alignment::kHorizontalCentres:
            // A group from 0 to 100 and a frame 21 wide give (0 + 100 - 21) / 2 = 39.5, rounded to
            // 40.
            return BPoint(std::round((all.left + all.right - frame.Width()) / 2), frame.top);
        case Alignment::kVerticalCentres:
            return BPoint(frame.left, std::round((all.top + all.bottom - frame.Height()) / 2));
    }
    return frame.LeftTop();
}

}  // namespace

std::vector<BPoint> Arrangement::aligned(const std::vector<BRect>& frames, Alignment alignment) {
    std::vector<BPoint> corners;
    if (frames.empty())
        return corners;
    const BRect all = united(frames);
    for (const BRect& frame : frames)
        corners.push_back(alignedCorner(frame, all, alignment));
    return corners;
}

std::vector<BPoint> Arrangement::distributed(const std::vector<BRect>& frames, Axis axis) {
    const bool horizontal = axis == Axis::kHorizontal;
    auto start = [horizontal](BRect frame) { return horizontal ? frame.left : frame.top; };
    auto length = [horizontal](BRect frame) { return horizontal ? frame.Width() : frame.Height(); };
    std::vector<BPoint> corners;
    for (const BRect& frame : frames)
        corners.push_back(frame.LeftTop());
    if (frames.size() < 3)
        return corners;
    std::vector<std::size_t> order(frames.size());
    std::iota(order.begin(), order.end(), 0);
    // Indexes are sorted, not frames, so the corners stay in the given order.
    std::stable_sort(order.begin(), order.end(),
        [&](std::size_t a, std::size_t b) { return start(frames[a]) < start(frames[b]); });
    const BRect first = frames[order.front()];
    const BRect last = frames[order.back()];
    float lengths = 0;
    for (const BRect& frame : frames)
        lengths += length(frame);
    // Each frame's extent is its width plus one: the gaps are the free units between them.
    const float span = start(last) + length(last) - start(first) + 1;
    // Frames 0 to 10, 20 to 30 and 60 to 70: the span is 71, less 30 and 3 leaves 38, so each gap
    // is 19 and the middle frame starts at 30.
    const float gap = (span - lengths - static_cast<float>(frames.size())) /
                      static_cast<float>(frames.size() - 1);
    float at = start(first);
    for (std::size_t index : order) {
        // Only the placed value is rounded; `at` keeps its fraction, so rounding does not add up.
        const float placed = std::round(at);
        if (horizontal)
            corners[index].x = placed;
        else
            corners[index].y = placed;
        at += length(frames[index]) + 1 + gap;
    }
    return corners;
}
