// Clicks the generated form's check boxes with the desktop's pointer, as a user would, and checks
// that each click toggles its box and reaches its own case in TFormView::MessageReceived, once.
#include "TFormView.h"

#include <Application.h>
#include <CheckBox.h>
#include <Desktop.h>
#include <Messenger.h>
#include <Window.h>

#include <cstdio>

// Counted by the handler code the test wrote into each box's case.
int gAgreeHandled = 0;
int gNewsHandled = 0;

namespace {

void Click(BWindow* window, BCheckBox* box) {
    BDesktop& desktop = BDesktop::Default();
    BMessenger messenger(window);
    window->Lock();
    const BPoint centre = box->ConvertToScreen(BPoint(6, box->Bounds().Height() / 2));
    window->Unlock();
    desktop.MoveMouse(centre);
    desktop.PressMouse(B_PRIMARY_MOUSE_BUTTON);
    desktop.WaitUntilHandled(messenger);
    desktop.ReleaseMouse();
    // The release, then the message the box sent its target in the same window.
    desktop.WaitUntilIdle(messenger);
}

bool Holds(BWindow* window, TFormView* form, int agree, int news) {
    window->Lock();
    printf("MSG_AGREE handled %d (value %d), MSG_NEWS handled %d (value %d)\n", gAgreeHandled,
        static_cast<int>(form->Agree->Value()), gNewsHandled, static_cast<int>(form->News->Value()));
    // Agree starts off and News on, as the design sets them.
    const bool same = gAgreeHandled == agree && gNewsHandled == news &&
                      form->Agree->Value() == (agree % 2 == 1 ? B_CONTROL_ON : B_CONTROL_OFF) &&
                      form->News->Value() == (news % 2 == 1 ? B_CONTROL_OFF : B_CONTROL_ON);
    window->Unlock();
    return same;
}

}  // namespace

int main() {
    BApplication application("application/x-vnd.Korvalint-PressBoxes");
    BWindow* window = new BWindow(
        BRect(100, 100, 400, 200), "Form", B_TITLED_WINDOW, B_NOT_RESIZABLE | B_NOT_ZOOMABLE);
    TFormView* form = new TFormView(BRect(0, 0, 300, 100));
    window->Lock();
    window->AddChild(form);
    window->Unlock();
    window->Show();

    const bool before = Holds(window, form, 0, 0);
    Click(window, form->Agree);
    const bool agreed = Holds(window, form, 1, 0);
    Click(window, form->News);
    const bool news = Holds(window, form, 1, 1);
    window->Lock();
    window->Quit();
    return before && agreed && news ? 0 : 1;
}
