/*
 * Describes a rectangle by four public float edges, with the short accessors inline. Nothing here
 * sorts the edges: the constructors, Set() and the arithmetic store what they are given, and
 * IsValid() tells whether the result holds any point.
 */
#ifndef KORVALINT_RECT_H
#define KORVALINT_RECT_H

// A rectangle given by its four edges; edges are inclusive, so Width() is right - left.
#include <Point.h>
#include <SupportDefs.h>

class BRect {
public:
    float left = 0;
    float top = 0;
    // With left and top at 0, these make a default rectangle invalid, its width and height both
    // -1.
    float right = -1;
    float bottom = -1;

    BRect() = default;
    BRect(float l, float t, float r, float b) : left(l), top(t), right(r), bottom(b) {}
    BRect(BPoint leftTop, BPoint rightBottom)
        : left(leftTop.x), top(leftTop.y), right(rightBottom.x), bottom(rightBottom.y) {}

    void Set(float l, float t, float r, float b) {
        left = l;
        top = t;
        right = r;
        bottom = b;
    }
    void PrintToStream() const;

    BPoint LeftTop() const { return BPoint(left, top); }
    BPoint RightBottom() const { return BPoint(right, bottom); }
    BPoint LeftBottom() const { return BPoint(left, bottom); }
    BPoint RightTop() const { return BPoint(right, top); }

    // From 0 to 9 the width is 9, though 10 whole-number positions lie within, since both edges
    // belong to the rectangle.
    float Width() const { return right - left; }
    float Height() const { return bottom - top; }
    int32 IntegerWidth() const;
    int32 IntegerHeight() const;
    // Equal edges are valid: a rectangle of width and height 0 holds a single point.
    bool IsValid() const { return left <= right && top <= bottom; }

    BRect& OffsetBy(float dx, float dy);
    BRect& OffsetBy(BPoint delta) { return OffsetBy(delta.x, delta.y); }
    BRect& OffsetTo(float x, float y);
    BRect& OffsetTo(BPoint where) { return OffsetTo(where.x, where.y); }
    BRect& InsetBy(float dx, float dy);
    BRect OffsetByCopy(float dx, float dy) const;
    BRect OffsetToCopy(float x, float y) const;
    BRect InsetByCopy(float dx, float dy) const;

    bool Contains(BPoint p) const;
    bool Contains(BRect r) const;
    bool Intersects(BRect r) const;

    BRect operator&(BRect r) const;  // intersection
    BRect operator|(BRect r) const;  // union
    // Compares the edges exactly, so two invalid rectangles with different edges are unequal.
    bool operator==(BRect r) const;
    bool operator!=(BRect r) const { return !(*this == r); }
};

#endif
