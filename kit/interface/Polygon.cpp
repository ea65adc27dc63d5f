/*
 * Keeps a polygon's points in the order they were added; the frame is worked out from them at each
 * call, and mapping rewrites them in place.
 */
#include <Polygon.h>

#include <cstdio>

BPolygon::BPolygon(const BPoint* pointArray, int32 numPoints) {
    AddPoints(pointArray, numPoints);
}

BPolygon::BPolygon(const BPolygon* polygon) {
    if (polygon != nullptr)
        fPoints = polygon->fPoints;
}

void BPolygon::AddPoints(const BPoint* pointArray, int32 numPoints) {
    if (pointArray != nullptr && numPoints > 0)
        fPoints.insert(fPoints.end(), pointArray, pointArray + numPoints);
}

int32 BPolygon::CountPoints() const {
    return static_cast<int32>(fPoints.size());
}

BRect BPolygon::Frame() const {
    BRect frame;
    for (const BPoint& point : fPoints) {
        const BRect dot(point, point);
        // The default frame is invalid, so the first point replaces it; joining with it would
        // stretch the frame to (0, 0).
        frame = frame.IsValid() ? frame | dot : dot;
    }
    return frame;
}

void BPolygon::MapTo(BRect source, BRect destination) {
    // A source without width or height gets scale 1, which avoids dividing by zero. From 0..10 to
    // 20..40 the scale is 2, so x = 5 becomes 20 + 5 * 2 = 30.
    const float scaleX = source.Width() != 0 ? destination.Width() / source.Width() : 1;
    const float scaleY = source.Height() != 0 ? destination.Height() / source.Height() : 1;
    for (BPoint& point : fPoints) {
        point.x = destination.left + (point.x - source.left) * scaleX;
        point.y = destination.top + (point.y - source.top) * scaleY;
    }
}

void BPolygon::PrintToStream() const {
    printf("BPolygon(%d points)\n", static_cast<int>(fPoints.size()));
    for (const BPoint& point : fPoints)
        point.PrintToStream();
}

// The pointer holds only until the points are next added to or assigned.
const BPoint* BPolygon::Points() const {
    return fPoints.data();
}
