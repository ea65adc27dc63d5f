/*
 * Gives the left offset of an aligned text, rounded down: room 10 and width 5 centred give 2.
 */
#include <TextAlignment.h>

#include <cmath>

float TextAlignment::Offset(alignment where, float room, float width) {
    switch (where) {
        case B_ALIGN_RIGHT:
            return std::floor(room - width);
        case B_ALIGN_CENTER:
            return std::floor((room - width) / 2);
        case B_ALIGN_LEFT:
            break;
    }
    return 0;
}
