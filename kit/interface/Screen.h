#ifndef KORVALINT_SCREEN_H
#define KORVALINT_SCREEN_H

// The screen the windows stand on: the display's, or the headless desktop's 1024 x 768. There is
// one screen, B_MAIN_SCREEN_ID.
#include <GraphicsDefs.h>
#include <InterfaceDefs.h>
#include <Rect.h>

class BWindow;

struct screen_id {
    int32 id;
};

extern const screen_id B_MAIN_SCREEN_ID;

class BScreen {
public:
    explicit BScreen(screen_id id = B_MAIN_SCREEN_ID);
    // The screen the window stands on.
    explicit BScreen(BWindow* window);
    ~BScreen();

    // False for any screen but the main one.
    bool IsValid();
    // There is no next screen: B_ERROR, and the screen is no longer valid.
    status_t SetToNext();
    screen_id ID();
    BRect Frame();
    // B_RGB32: what the kit draws windows in.
    color_space ColorSpace();
    // B_DESKTOP_COLOR, behind the windows in a screenshot of the screen.
    rgb_color DesktopColor();
    rgb_color DesktopColor(uint32 workspace);
    // Returns at once: the kit's pictures do not tear.
    status_t WaitForRetrace();
    status_t WaitForRetrace(bigtime_t timeout);

private:
    bool fValid;
};

#endif
