#ifndef KORVALINT_APP_DEFS_H
#define KORVALINT_APP_DEFS_H

// System message codes.
#include <SupportDefs.h>

enum : uint32 {
    B_ABOUT_REQUESTED = '_ABR',
    B_ARGV_RECEIVED = '_ARG',
    B_CANCEL = '_CNC',
    B_KEY_UP = '_KYU',
    B_MODIFIERS_CHANGED = '_MCH',
    B_MOUSE_WHEEL_CHANGED = '_MWC',
    B_PULSE = '_PUL',
    B_REFS_RECEIVED = '_RRC',
    B_VALUE_CHANGED = '_VCH',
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
    B_MINIMIZE = '_WMZ',
    B_ZOOM = '_WZM',
    B_CONTROL_INVOKED = '_CIV',
};

// Commands of the applications' own, without the underscore of the system's.
enum : uint32 {
    B_ARCHIVED_OBJECT = 'ARCV',
    B_COPY = 'COPY',
    B_CUT = 'CCUT',
    B_MESSAGE_NOT_UNDERSTOOD = 'MNOT',
    B_MIME_DATA = 'MIME',
    // The reply a synchronous sender gets when its message is deleted unanswered.
    B_NO_REPLY = 'NONE',
    B_PASTE = 'PSTE',
    B_REPLY = 'RPLY',
    B_SAVE_REQUESTED = 'SAVE',
    B_SELECT_ALL = 'SALL',
    B_SIMPLE_DATA = 'DATA',
    B_UNDO = 'UNDO',
};

// Mouse buttons, as GetMouse reports them.
enum {
    B_PRIMARY_MOUSE_BUTTON = 0x01,
    B_SECONDARY_MOUSE_BUTTON = 0x02,
    B_TERTIARY_MOUSE_BUTTON = 0x04,
};

#endif
