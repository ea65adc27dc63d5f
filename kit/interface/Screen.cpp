/*
 * Answers for a single screen whose frame is that of the default BDesktop. The flag fValid, set by
 * the constructors, decides what the methods report, except for DesktopColor(), which does not
 * look at it.
 */
#include <Screen.h>

#include <Desktop.h>

const screen_id B_MAIN_SCREEN_ID = {0};

BScreen::BScreen(screen_id id) : fValid(id.id == B_MAIN_SCREEN_ID.id) {}

BScreen::BScreen(BWindow*) : fValid(true) {}

BScreen::~BScreen() = default;

bool BScreen::IsValid() {
    return fValid;
}

status_t BScreen::SetToNext() {
    // No screen follows the main one, so stepping on makes the object invalid: ID() then gives -1
    // and Frame() an invalid rectangle.
    fValid = false;
    return B_ERROR;
}

screen_id BScreen::ID() {
    return fValid ? B_MAIN_SCREEN_ID : screen_id{-1};
}

BRect BScreen::Frame() {
    return fValid ? BDesktop::Default().Frame() : BRect();
}

color_space BScreen::ColorSpace() {
    return fValid ? B_RGB32 : B_NO_COLOR_SPACE;
}

rgb_color BScreen::DesktopColor() {
    return ui_color(B_DESKTOP_COLOR);
}

rgb_color BScreen::DesktopColor(uint32) {
    return DesktopColor();
}

status_t BScreen::WaitForRetrace() {
    return fValid ? B_OK : B_ERROR;
}

status_t BScreen::WaitForRetrace(bigtime_t) {
    return WaitForRetrace();
}
