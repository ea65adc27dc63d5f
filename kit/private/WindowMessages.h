#ifndef KORVALINT_WINDOW_MESSAGES_H
#define KORVALINT_WINDOW_MESSAGES_H

// Kit-private: source files outside the kit should not include this header.
// Codes of the messages the kit sends its own windows. Each is handled in the window's thread,
// by the window itself, and never reaches a user's handler.
#include <SupportDefs.h>

enum : uint32 {
    // A view's Invalidate, to the view: redraw it.
    kUpdate = '_UPD',
    // The desktop's idle probe; "probe" (int32) names it when the window answers.
    kIdleProbe = '_kIP',
    // The desktop's "run this in the window's thread"; "task" (int32) names the job it holds.
    kRunTask = '_kRT',
};

#endif
