/*
 * Prints a point to standard output with its coordinates rounded to whole numbers.
 */
#include <Point.h>

#include <cstdio>

void BPoint::PrintToStream() const {
    printf("BPoint(x:%.0f, y:%.0f)\n", x, y);
}
