#ifndef KORVALINT_TEXT_ALIGNMENT_H
#define KORVALINT_TEXT_ALIGNMENT_H

// Kit-private: source files outside the kit should not include this header.
// Where an aligned text stands in the room it has.
#include <InterfaceDefs.h>

class TextAlignment {
public:
    // How far a text `width` wide stands into `room` by its alignment, on whole units that keep
    // it within the room.
    static float Offset(alignment where, float room, float width);
};

#endif
