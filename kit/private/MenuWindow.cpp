/*
 * Shows a menu view in a window of the menu's preferred size and acts on two messages: one selects
 * an item, the other closes. The close message and the destructor both detach the menu first,
 * because a window deletes the views still attached to it.
 */
#include <MenuWindow.h>

#include <Desktop.h>
#include <Menu.h>
#include <MenuSession.h>

#include <algorithm>

MenuWindow::MenuWindow(BMenu* menu, BPoint where)
    : BWindow(FrameFor(menu, where), menu->Name(), B_BORDERED_WINDOW,
          B_NOT_MOVABLE | B_NOT_CLOSABLE | B_NOT_RESIZABLE | B_NOT_ZOOMABLE | kPopUpFlag),
      fMenu(menu) {
    menu->MoveTo(0, 0);
    menu->ResizeTo(Bounds().Width(), Bounds().Height());
    AddChild(menu);
}

MenuWindow::~MenuWindow() {
    // The menu goes back to its item, which deletes it.
    if (fMenu != nullptr && fMenu->Window() == this)
        RemoveChild(fMenu);
}

// On a screen whose right edge is 1023, a menu 200 wide asked for at x 900 lands at 823. The outer
// max wins for a menu wider than the screen, so its left edge stays visible.
BRect MenuWindow::FrameFor(BMenu* menu, BPoint where) {
    float width = 0;
    float height = 0;
    menu->GetPreferredSize(&width, &height);
    const BRect screen = BDesktop::Default().Frame();
    // Kept on the screen: a menu that would run off the right or the bottom moves back.
    where.x = std::max(screen.left, std::min(where.x, screen.right - width));
    where.y = std::max(screen.top, std::min(where.y, screen.bottom - height));
    return BRect(where.x, where.y, where.x + width, where.y + height);
}

void MenuWindow::MessageReceived(BMessage* message) {
    switch (message->what) {
        case MenuSession::kHighlight: {
            int32 index = -1;
            message->FindInt32("index", &index);
            if (fMenu != nullptr)
                fMenu->SelectItem(fMenu->ItemAt(index));
            return;
        }
        case MenuSession::kCloseMenu:
            if (fMenu != nullptr && fMenu->Window() == this) {
                fMenu->SelectItem(nullptr);
                RemoveChild(fMenu);
            }
            fMenu = nullptr;
            Quit();
            return;
    }
    BWindow::MessageReceived(message);
}
