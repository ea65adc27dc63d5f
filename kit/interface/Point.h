/*
 * Holds a pair of float coordinates, (0, 0) by default, with componentwise arithmetic: + and -
 * return a new point, the compound forms change this one.
 */
#ifndef KORVALINT_POINT_H
#define KORVALINT_POINT_H

// A point in a view's or the screen's coordinate system.
class BPoint {
public:
    float x = 0;
    float y = 0;

    BPoint() = default;
    BPoint(float X, float Y) : x(X), y(Y) {}

    void Set(float X, float Y) {
        x = X;
        y = Y;
    }
    void PrintToStream() const;

    BPoint operator+(const BPoint& p) const { return BPoint(x + p.x, y + p.y); }
    BPoint operator-(const BPoint& p) const { return BPoint(x - p.x, y - p.y); }
    BPoint& operator+=(const BPoint& p) {
        x += p.x;
        y += p.y;
        return *this;
    }
    BPoint& operator-=(const BPoint& p) {
        x -= p.x;
        y -= p.y;
        return *this;
    }
    // Compares exactly, with no tolerance, so coordinates that differ by a rounding error make two
    // points unequal.
    bool operator==(const BPoint& p) const { return x == p.x && y == p.y; }
    bool operator!=(const BPoint& p) const { return !(*this == p); }
};

#endif
