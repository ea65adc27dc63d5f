/*
 * Gives the kit's fixed colour for each user-interface role, and passes the question of which
 * modifier keys are held on to the default desktop.
 */
#include <InterfaceDefs.h>

#include <Desktop.h>

rgb_color ui_color(color_which which) {
    switch (which) {
        case B_PANEL_BACKGROUND_COLOR:
        case B_MENU_BACKGROUND_COLOR:
            return {216, 216, 216, 255};
        case B_MENU_SELECTED_BACKGROUND_COLOR:
        case B_LIST_SELECTED_BACKGROUND_COLOR:
            return {168, 168, 168, 255};
        case B_MENU_SELECTED_BORDER_COLOR:
            return {96, 96, 96, 255};
        case B_KEYBOARD_NAVIGATION_COLOR:
            return {0, 0, 229, 255};
        case B_DESKTOP_COLOR:
            return {51, 102, 152, 255};
        case B_DOCUMENT_BACKGROUND_COLOR:
        case B_LIST_BACKGROUND_COLOR:
            return {255, 255, 255, 255};
        case B_CONTROL_BACKGROUND_COLOR:
            return {245, 245, 245, 255};
        case B_CONTROL_BORDER_COLOR:
            return {96, 96, 96, 255};
        case B_CONTROL_HIGHLIGHT_COLOR:
            return {102, 152, 203, 255};
        case B_PANEL_TEXT_COLOR:
        case B_CONTROL_TEXT_COLOR:
        case B_MENU_ITEM_TEXT_COLOR:
        case B_MENU_SELECTED_ITEM_TEXT_COLOR:
        case B_LIST_ITEM_TEXT_COLOR:
        case B_LIST_SELECTED_ITEM_TEXT_COLOR:
            // Text roles share the black below with values that are no known role. With no default
            // label, a compiler can warn when a role added to color_which is missing from this
            // switch.
            break;
    }
    return {0, 0, 0, 255};
}

// The answer is the desktop's state at the time of the call, which may differ from the modifiers
// stored in a message still being handled.
uint32 modifiers() {
    return BDesktop::Default().Modifiers();
}
