#ifndef KORVALINT_BUILDER_SNAPPING_H
#define KORVALINT_BUILDER_SNAPPING_H

// Where a moved or resized frame settles: on an edge or centre of another component near it
// when there is one, else on the grid; the guides show the edges and centres it met.
#include <Point.h>
#include <Rect.h>

#include <vector>

class Snapping {
public:
    struct Guide {
        bool vertical;  // the line x = at; else the line y = at
        float at;
        bool operator==(const Guide&) const = default;
    };
    struct Result {
        BPoint offset;  // what to add to the frame (moved) or its right-bottom corner (resized)
        std::vector<Guide> guides;
    };

    // How near, in units, an edge or centre must come to another's to meet it.
    static constexpr float kReach = 4;

    // `grid`: the grid's size, 0 for none; `others`: the frames of the components it meets.
    Snapping(float grid, std::vector<BRect> others);

    // `frame` where the pointer put it: its left-top on the grid, or one of its edges or its
    // centre on another's.
    Result move(BRect frame) const;
    // `frame` as the pointer resized it: its right and bottom edges on the grid or on another's.
    Result resize(BRect frame) const;

private:
    struct Axis {
        float offset;
        std::vector<float> met;  // where the guides go
    };
    // The smallest move within reach that puts one of `features` on one of `targets`; else
    // the one that puts `onGrid` on the grid.
    Axis snap(
        const std::vector<float>& features, const std::vector<float>& targets, float onGrid) const;
    static Result combine(const Axis& x, const Axis& y);

    float grid_;
    std::vector<float> xs_;  // the others' left edges, centres and right edges
    std::vector<float> ys_;  // their top edges, centres and bottom edges
};

#endif
