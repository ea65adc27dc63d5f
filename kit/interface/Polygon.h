#ifndef KORVALINT_POLYGON_H
#define KORVALINT_POLYGON_H

// A list of points that StrokePolygon and FillPolygon draw, with the rectangle that encloses
// them.
#include <Rect.h>

#include <vector>

class BPolygon {
public:
    BPolygon() = default;
    BPolygon(const BPoint* pointArray, int32 numPoints);
    BPolygon(const BPolygon& polygon) = default;
    explicit BPolygon(const BPolygon* polygon);
    ~BPolygon() = default;

    BPolygon& operator=(const BPolygon& polygon) = default;

    // Appends; a NULL array adds nothing.
    void AddPoints(const BPoint* pointArray, int32 numPoints);
    int32 CountPoints() const;
    // The smallest rectangle holding every point; invalid when there is none.
    BRect Frame() const;
    // Maps every point from `source` onto `destination`, scaling as they differ.
    void MapTo(BRect source, BRect destination);
    void PrintToStream() const;

private:
    friend class BView;

    const BPoint* Points() const;

    std::vector<BPoint> fPoints;
};

#endif
