#ifndef KORVALINT_APP_DEFS_H
#define KORVALINT_APP_DEFS_H

// System message codes.
#include <SupportDefs.h>

enum : uint32 {
    B_QUIT_REQUESTED = '_QRQ',
    B_READY_TO_RUN = '_RTR',
    B_MOUSE_DOWN = '_MDN',
    B_MOUSE_UP = '_MUP',
    B_MOUSE_MOVED = '_MMV',
    B_KEY_DOWN = '_KYD',
    B_VIEW_MOVED = '_VMV',
    B_VIEW_RESIZED = '_VRS',
    B_WINDOW_MOVED = '_WMV',
    B_WINDOW_RESIZED = '_WRS',
    B_WINDOW_ACTIVATED = '_ACT',
    B_CONTROL_INVOKED = '_CIV',
};

// Mouse buttons, as GetMouse reports them.
enum {
    B_PRIMARY_MOUSE_BUTTON = 0x01,
    B_SECONDARY_MOUSE_BUTTON = 0x02,
    B_TERTIARY_MOUSE_BUTTON = 0x04,
};

#endif
