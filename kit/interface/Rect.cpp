/*
 * Does the arithmetic on a rectangle's four edges. The plain methods change the rectangle and
 * return it for chaining, and the Copy forms run the same method on a copy. Intersects() relies on
 * operator& giving an invalid rectangle when the two do not meet.
 */
#include <Rect.h>

#include <algorithm>
#include <cmath>
#include <cstdio>

void BRect::PrintToStream() const {
    printf("BRect(l:%.1f, t:%.1f, r:%.1f, b:%.1f)\n", left, top, right, bottom);
}

int32 BRect::IntegerWidth() const {
    // Rounds up, so a width of 10.2 gives 11; a default rectangle gives -1.
    return static_cast<int32>(std::ceil(right - left));
}

int32 BRect::IntegerHeight() const {
    return static_cast<int32>(std::ceil(bottom - top));
}

BRect& BRect::OffsetBy(float dx, float dy) {
    left += dx;
    right += dx;
    top += dy;
    bottom += dy;
    return *this;
}

BRect& BRect::OffsetTo(float x, float y) {
    return OffsetBy(x - left, y - top);
}

BRect& BRect::InsetBy(float dx, float dy) {
    // Negative amounts grow the rectangle. Too large an inset crosses the edges: 0..4 inset by 3
    // becomes 3..1, which is invalid.
    left += dx;
    right -= dx;
    top += dy;
    bottom -= dy;
    return *this;
}

BRect BRect::OffsetByCopy(float dx, float dy) const {
    return BRect(*this).OffsetBy(dx, dy);
}

BRect BRect::OffsetToCopy(float x, float y) const {
    return BRect(*this).OffsetTo(x, y);
}

BRect BRect::InsetByCopy(float dx, float dy) const {
    return BRect(*this).InsetBy(dx, dy);
}

bool BRect::Contains(BPoint p) const {
    return p.x >= left && p.x <= right && p.y >= top && p.y <= bottom;
}

bool BRect::Contains(BRect r) const {
    return r.left >= left && r.right <= right && r.top >= top && r.bottom <= bottom;
}

bool BRect::Intersects(BRect r) const {
    // Touching edges count: 0..10 and 10..20 share 10..10, which is valid.
    return (*this & r).IsValid();
}

BRect BRect::operator&(BRect r) const {
    return BRect(std::max(left, r.left), std::max(top, r.top), std::min(right, r.right),
        std::min(bottom, r.bottom));
}

BRect BRect::operator|(BRect r) const {
    // An invalid operand is not skipped, its edges count too, so gathering a union has to start
    // from a valid rectangle.
    return BRect(std::min(left, r.left), std::min(top, r.top), std::max(right, r.right),
        std::max(bottom, r.bottom));
}

bool BRect::operator==(BRect r) const {
    return left == r.left && top == r.top && right == r.right && bottom == r.bottom;
}
