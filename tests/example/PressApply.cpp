// Presses the generated panel's buttons with the desktop's pointer, as a user would, and checks
// that each press reaches its own case in TPanelView::MessageReceived, once.
#include "TPanelView.h"

#include <Application.h>
#include <Button.h>
#include <Desktop.h>
#include <Messenger.h>
#include <Window.h>

#include <cstdio>

// Counted by the handler code the test wrote into each button's case.
int gApplyHandled = 0;
int gResetHandled = 0;

namespace {

BPoint CentreOnScreen(BWindow* window, BButton* button) {
    window->Lock();
    const BRect bounds = button->Bounds();
    const BPoint centre = button->ConvertToScreen(
        BPoint((bounds.left + bounds.right) / 2, (bounds.top + bounds.bottom) / 2));
    window->Unlock();
    return centre;
}

void Click(BWindow* window, BButton* button) {
    BDesktop& desktop = BDesktop::Default();
    BMessenger messenger(window);
    desktop.MoveMouse(CentreOnScreen(window, button));
    desktop.PressMouse(B_PRIMARY_MOUSE_BUTTON);
    desktop.WaitUntilHandled(messenger);
    desktop.ReleaseMouse();
    // The release, then the message the button sent its target in the same window.
    desktop.WaitUntilIdle(messenger);
}

bool Counts(BWindow* window, int apply, int reset) {
    window->Lock();
    const bool same = gApplyHandled == apply && gResetHandled == reset;
    printf("MSG_APPLY handled %d, MSG_RESET handled %d\n", gApplyHandled, gResetHandled);
    window->Unlock();
    return same;
}

}  // namespace

int main() {
    BApplication application("application/x-vnd.Korvalint-PressApply");
    BWindow* window = new BWindow(
        BRect(100, 100, 400, 260), "Panel", B_TITLED_WINDOW, B_NOT_RESIZABLE | B_NOT_ZOOMABLE);
    TPanelView* panel = new TPanelView(BRect(0, 0, 300, 160));
    window->Lock();
    window->AddChild(panel);
    window->Unlock();
    window->Show();

    Click(window, panel->Apply);
    const bool applied = Counts(window, 1, 0);
    Click(window, panel->Reset);
    const bool reset = Counts(window, 1, 1);
    window->Lock();
    window->Quit();
    return applied && reset ? 0 : 1;
}
