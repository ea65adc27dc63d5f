#ifndef KORVALINT_INTERFACE_DEFS_H
#define KORVALINT_INTERFACE_DEFS_H

// Constants and small types of the interface kit: colours, resizing modes, view and window flags.
#include <SupportDefs.h>

struct rgb_color {
    uint8 red = 0;
    uint8 green = 0;
    uint8 blue = 0;
    uint8 alpha = 255;

    bool operator==(const rgb_color& other) const {
        return red == other.red && green == other.green && blue == other.blue &&
               alpha == other.alpha;
    }
    bool operator!=(const rgb_color& other) const { return !(*this == other); }
};

// A colour that is not drawn: a view with it as its view colour leaves its parent showing.
const rgb_color B_TRANSPARENT_COLOR = {119, 119, 119, 0};

// The kit's user-interface colours, by role (ui_color).
enum color_which {
    B_PANEL_BACKGROUND_COLOR = 1,
    B_MENU_BACKGROUND_COLOR = 2,
    B_KEYBOARD_NAVIGATION_COLOR = 4,
    B_DESKTOP_COLOR = 5,
    B_MENU_SELECTED_BACKGROUND_COLOR = 6,
    B_MENU_ITEM_TEXT_COLOR = 7,
    B_MENU_SELECTED_ITEM_TEXT_COLOR = 8,
    B_MENU_SELECTED_BORDER_COLOR = 9,
    B_PANEL_TEXT_COLOR = 10,
    B_DOCUMENT_BACKGROUND_COLOR = 11,
    B_CONTROL_TEXT_COLOR = 14,
    B_CONTROL_BACKGROUND_COLOR = 15,
    B_CONTROL_BORDER_COLOR = 16,
    B_CONTROL_HIGHLIGHT_COLOR = 17,
    B_LIST_BACKGROUND_COLOR = 40,
    B_LIST_SELECTED_BACKGROUND_COLOR = 41,
    B_LIST_ITEM_TEXT_COLOR = 42,
    B_LIST_SELECTED_ITEM_TEXT_COLOR = 43,
};

// The colour of a role: the focus mark is drawn in B_KEYBOARD_NAVIGATION_COLOR, screenshots show
// B_DESKTOP_COLOR behind the windows. An unknown role gives black.
rgb_color ui_color(color_which which);

// A font's extent above and below the baseline, and the gap between lines, in view units.
struct font_height {
    float ascent = 0;
    float descent = 0;
    float leading = 0;
};

// Resizing modes: four 4-bit fields, from the top nibble down, for the top, left, bottom and
// right edges; each says what that edge follows in the parent (1 top, 2 left, 3 bottom, 4 right,
// 5 centre). 0 in a field keeps the edge at its distance from the parent's left or top.
enum : uint32 {
    B_FOLLOW_NONE = 0,
    B_FOLLOW_LEFT = 0x0202,
    B_FOLLOW_RIGHT = 0x0404,
    B_FOLLOW_LEFT_RIGHT = 0x0204,
    B_FOLLOW_H_CENTER = 0x0505,
    B_FOLLOW_TOP = 0x1010,
    B_FOLLOW_BOTTOM = 0x3030,
    B_FOLLOW_TOP_BOTTOM = 0x1030,
    B_FOLLOW_V_CENTER = 0x5050,
    B_FOLLOW_ALL_SIDES = 0x1234,
    B_FOLLOW_ALL = B_FOLLOW_ALL_SIDES,
};

// View flags.
enum : uint32 {
    B_FULL_UPDATE_ON_RESIZE = 0x80000000,
    B_WILL_DRAW = 0x20000000,
    B_PULSE_NEEDED = 0x10000000,
    B_NAVIGABLE_JUMP = 0x08000000,
    B_FRAME_EVENTS = 0x04000000,
    B_NAVIGABLE = 0x02000000,
    B_SUBPIXEL_PRECISE = 0x01000000,
    B_DRAW_ON_CHILDREN = 0x00800000,
    B_INPUT_METHOD_AWARE = 0x00400000,
};

enum window_type {
    B_UNTYPED_WINDOW = 0,
    B_TITLED_WINDOW = 1,
    B_MODAL_WINDOW = 3,
    B_DOCUMENT_WINDOW = 11,
    B_BORDERED_WINDOW = 20,
    B_FLOATING_WINDOW = 21,
};

// Window flags; 0 is a movable, resizable, closable, zoomable, minimisable window.
enum : uint32 {
    B_NOT_MOVABLE = 0x00000001,
    B_NOT_RESIZABLE = 0x00000002,
    B_NOT_H_RESIZABLE = 0x00000004,
    B_NOT_V_RESIZABLE = 0x00000008,
    B_NOT_CLOSABLE = 0x00000020,
    B_NOT_ZOOMABLE = 0x00000040,
    B_NOT_MINIMIZABLE = 0x00004000,
    B_ASYNCHRONOUS_CONTROLS = 0x00080000,
    // The application is asked to quit when the window quits.
    B_QUIT_ON_WINDOW_CLOSE = 0x00100000,
};

#define B_CURRENT_WORKSPACE 0
#define B_ALL_WORKSPACES 0xffffffff

enum thumb_style {
    B_BLOCK_THUMB = 0,
    B_TRIANGLE_THUMB = 1,
};

// How a box draws its frame.
enum border_style {
    B_PLAIN_BORDER = 0,
    B_FANCY_BORDER,
    B_NO_BORDER,
};

// Where a text stands across its view.
enum alignment {
    B_ALIGN_LEFT = 0,
    B_ALIGN_RIGHT,
    B_ALIGN_CENTER,
};

enum orientation {
    B_HORIZONTAL = 0,
    B_VERTICAL,
};

enum alert_type {
    B_EMPTY_ALERT = 0,
    B_INFO_ALERT,
    B_IDEA_ALERT,
    B_WARNING_ALERT,
    B_STOP_ALERT,
};

enum button_width {
    B_WIDTH_AS_USUAL = 0,
    B_WIDTH_FIXED,
    B_WIDTH_FROM_WIDEST,
    B_WIDTH_FROM_LABEL,
};

// Key codes that KeyDown receives as its single byte for keys that type no character.
enum {
    B_BACKSPACE = 0x08,
    B_RETURN = 0x0a,
    B_ENTER = 0x0a,
    B_SPACE = 0x20,
    B_TAB = 0x09,
    B_ESCAPE = 0x1b,
    B_LEFT_ARROW = 0x1c,
    B_RIGHT_ARROW = 0x1d,
    B_UP_ARROW = 0x1e,
    B_DOWN_ARROW = 0x1f,
    B_INSERT = 0x05,
    B_DELETE = 0x7f,
    B_HOME = 0x01,
    B_END = 0x04,
    B_PAGE_UP = 0x0b,
    B_PAGE_DOWN = 0x0c,
};

// Modifier keys held, as modifiers() and a key or mouse message's "modifiers" give them.
enum {
    B_SHIFT_KEY = 0x00000001,
    B_COMMAND_KEY = 0x00000002,
    B_CONTROL_KEY = 0x00000004,
    B_CAPS_LOCK = 0x00000010,
    B_OPTION_KEY = 0x00000040,
};

// The modifier keys held now, as the desktop last saw them.
uint32 modifiers();

// Values of a two-state control, and the third one of a check box that allows it.
enum {
    B_CONTROL_OFF = 0,
    B_CONTROL_ON = 1,
    B_CONTROL_PARTIALLY_ON = 2,
};

#endif
