#ifndef KORVALINT_MESSAGE_DROP_H
#define KORVALINT_MESSAGE_DROP_H

// Kit-private: source files outside the kit should not include this header.
// The one door into a message's drop state, which only the desktop opens when it delivers a drop.
#include <Message.h>
#include <Point.h>

// Marks `message` as delivered by a drag and drop at `dropPoint` (screen coordinates), with the
// pointer at `offset` in the drag rectangle.
void mark_as_dropped(BMessage* message, BPoint dropPoint, BPoint offset);

#endif
