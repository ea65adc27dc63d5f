#include <PopUpMenu.h>

#include <MenuSession.h>
#include <OS.h>
#include <Window.h>

namespace {

// How often a synchronous Go looks at the pointer.
constexpr bigtime_t kPollInterval = 10000;

}  // namespace

BPopUpMenu::BPopUpMenu(const char* name, bool radioMode, bool labelFromMarked, menu_layout layout)
    : BMenu(name, layout) {
    SetRadioMode(radioMode);
    SetLabelFromMarked(labelFromMarked);
}

BPopUpMenu::~BPopUpMenu() = default;

BMenuItem* BPopUpMenu::Go(BPoint where, bool deliversMessage, bool openAnyway, bool asynchronous) {
    return Go(where, deliversMessage, openAnyway, BRect(), asynchronous);
}

BMenuItem* BPopUpMenu::Go(BPoint where, bool deliversMessage, bool, BRect, bool asynchronous) {
    auto choose = [deliversMessage](BMenuItem* chosen) {
        if (chosen->Menu() != nullptr && chosen->Menu()->IsRadioMode())
            chosen->SetMarked(true);
        if (deliversMessage)
            chosen->Invoke();
    };
    if (asynchronous) {
        MenuSession::Open(nullptr, this, where, choose);
        MenuSession::SetSticky(true);
        return nullptr;
    }
    MenuSession::Open(nullptr, this, where, nullptr);
    // Tracks the pointer here, as the platform's Go does in the caller's thread: the button let
    // go of over an item chooses it; let go of elsewhere the menu stays open for a click, and a
    // press outside the menus closes it.
    BPoint pointer;
    uint32 buttons = 0;
    GetMouse(&pointer, &buttons);
    bool held = buttons != 0;
    while (MenuSession::IsOpen()) {
        GetMouse(&pointer, &buttons);
        const BPoint screen = ConvertToScreen(pointer);
        const bool overMenu = MenuSession::PointerAt(screen);
        if (held && buttons == 0)
            MenuSession::ReleasedAt(screen);
        else if (!held && buttons != 0 && !overMenu)
            MenuSession::Close();
        held = buttons != 0;
        if (MenuSession::IsOpen())
            snooze(kPollInterval);
    }
    BMenuItem* chosen = MenuSession::LastChosen();
    MenuSession::TakeBack(this);
    if (chosen != nullptr)
        choose(chosen);
    return chosen;
}

void BPopUpMenu::SetAsyncAutoDestruct(bool on) {
    fAutoDestruct = on;
}

bool BPopUpMenu::AsyncAutoDestruct() const {
    return fAutoDestruct;
}
