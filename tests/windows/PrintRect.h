#ifndef KORVALINT_PRINT_RECT_H
#define KORVALINT_PRINT_RECT_H

// Lets failed comparisons of rectangles show their edges.
#include <Rect.h>

#include <ostream>

inline void PrintTo(const BRect& rect, std::ostream* out) {
    *out << "BRect(" << rect.left << ", " << rect.top << ", " << rect.right << ", " << rect.bottom
         << ")";
}

#endif
