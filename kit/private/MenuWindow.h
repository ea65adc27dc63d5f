#ifndef KORVALINT_MENU_WINDOW_H
#define KORVALINT_MENU_WINDOW_H

// Kit-private: source files outside the kit should not include this header.
// The borderless window an open menu is shown in, sized to the menu, in front of the others. It
// holds the menu view while open and gives it back (removes it, unowned) when it closes.
#include <Window.h>

class BMenu;

class MenuWindow : public BWindow {
public:
    // A window flag of the kit's own: the display shows the window as a pop-up menu, without
    // borders, taking no keyboard focus.
    static constexpr uint32 kPopUpFlag = 0x40000000;

    // `menu` is laid out and shown with its left-top at `where` (screen), kept on the screen.
    MenuWindow(BMenu* menu, BPoint where);
    ~MenuWindow() override;

    // The menu's size and where it lands for a given left-top: on the screen.
    static BRect FrameFor(BMenu* menu, BPoint where);

    void MessageReceived(BMessage* message) override;

private:
    BMenu* fMenu;  // not owned: its item owns it; NULL once given back
};

#endif
