/*
 * Settles a moved or resized frame one axis at a time. The constructor gathers the other frames'
 * lines per axis, move and resize pick the features that may meet them, snap works out the offset,
 * and combine joins both axes. The axes are independent: x can meet an edge while y falls back to
 * the grid.
 */
#include "Snapping.h"

#include <algorithm>
#include <cmath>

namespace {

// Features closer than this are the same line.
const float kSameLine = 0.01f;

float centre(float low, float high) {
    return (low + high) / 2;
}

}  // namespace

Snapping::Snapping(float grid, std::vector<BRect> others) : grid_(grid) {
    for (const BRect& frame : others) {
        xs_.insert(xs_.end(), {frame.left, centre(frame.left, frame.right), frame.right});
        ys_.insert(ys_.end(), {frame.top, centre(frame.top, frame.bottom), frame.bottom});
    }
}

Snapping::Result Snapping::move(BRect frame) const {
    return combine(
        snap({frame.left, centre(frame.left, frame.right), frame.right}, xs_, frame.left),
        snap({frame.top, centre(frame.top, frame.bottom), frame.bottom}, ys_, frame.top));
}

Snapping::Result Snapping::resize(BRect frame) const {
    return combine(snap({frame.right}, xs_, frame.right), snap({frame.bottom}, ys_, frame.bottom));
}

Snapping::Axis Snapping::snap(
    const std::vector<float>& features, const std::vector<float>& targets, float onGrid) const {
    bool found = false;
    float best = 0;
    for (float feature : features) {
        for (float target : targets) {
            const float offset = target - feature;
            // An offset of exactly kReach still counts, and on a tie the first one found stays.
            // Feature 98 with targets 95 and 100 gives -3 and 2, so best ends as 2.
            if (std::fabs(offset) <= kReach && (!found || std::fabs(offset) < std::fabs(best))) {
                best = offset;
                found = true;
            }
        }
    }
    // With a grid of 8, onGrid 21 rounds to 24 and the offset is 3; the test for 0 avoids a
    // division by zero.
    if (!found)
        return {grid_ > 0 ? std::round(onGrid / grid_) * grid_ - onGrid : 0, {}};
    Axis axis{best, {}};
    // A second pass, because the chosen move may put several features on lines at once.
    for (float feature : features) {
        for (float target : targets) {
            const bool meets = std::fabs(feature + best - target) < kSameLine;
            if (meets && std::find(axis.met.begin(), axis.met.end(), target) == axis.met.end())
                axis.met.push_back(target);
        }
    }
    return axis;
}

Snapping::Result Snapping::combine(const Axis& x, const Axis& y) {
    Result result{BPoint(x.offset, y.offset), {}};
    for (float at : x.met)
        result.guides.push_back({true, at});
    for (float at : y.met)
        result.guides.push_back({false, at});
    return result;
}
