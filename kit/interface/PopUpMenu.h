#ifndef KORVALINT_POP_UP_MENU_H
#define KORVALINT_POP_UP_MENU_H

// A menu that opens where a program asks, as a menu field's or a context menu: in radio mode
// with its label from the marked item at first.
#include <Menu.h>

class BPopUpMenu : public BMenu {
public:
    explicit BPopUpMenu(const char* name, bool radioMode = true, bool labelFromMarked = true,
        menu_layout layout = B_ITEMS_IN_COLUMN);
    ~BPopUpMenu() override;

    // Opens the menu with its left-top at `where` (screen) and tracks the pointer in the
    // calling thread until an item is chosen or the menu is closed; returns the item (NULL:
    // none), having invoked it when `deliversMessage`. With `asynchronous` it returns NULL at
    // once and the item chosen later is invoked. `openAnyway` and `clickToOpen` are accepted
    // for the platform's shape: the menu stays open after a click either way.
    BMenuItem* Go(BPoint where, bool deliversMessage = false, bool openAnyway = false,
        bool asynchronous = false);
    BMenuItem* Go(BPoint where, bool deliversMessage, bool openAnyway, BRect clickToOpen,
        bool asynchronous = false);

    // Whether an asynchronous Go deletes the menu once it closes.
    void SetAsyncAutoDestruct(bool on);
    bool AsyncAutoDestruct() const;

private:
    bool fAutoDestruct = false;
};

#endif
