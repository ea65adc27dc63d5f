#ifndef KORVALINT_MENU_BAR_H
#define KORVALINT_MENU_BAR_H

// The row of menu titles along a window's top: a press on a title opens its menu below it; the
// first menu bar added to a window becomes its key menu bar, whose items' shortcuts the window
// runs.
#include <Menu.h>

enum menu_bar_border {
    B_BORDER_FRAME,
    B_BORDER_CONTENTS,
    B_BORDER_EACH_ITEM,
};

class BMenuBar : public BMenu {
public:
    // With `resizeToFit` the bar takes the height its font needs (20 units for the plain font),
    // keeping its top and width.
    BMenuBar(BRect frame, const char* name,
        uint32 resizingMode = B_FOLLOW_LEFT_RIGHT | B_FOLLOW_TOP,
        menu_layout layout = B_ITEMS_IN_ROW, bool resizeToFit = true);
    ~BMenuBar() override;

    virtual void SetBorder(menu_bar_border border);
    menu_bar_border Border() const;

    // Opens the menu of the menuIndex-th title as a click would (`sticky`: it stays open when
    // no button is held), its first item highlighted, for the keyboard. `showMenu` and
    // `special` are accepted for the platform's shape: the menu is shown either way. Call it
    // with the bar's window locked.
    void StartMenuBar(int32 menuIndex, bool sticky = true, bool showMenu = false,
        BRect* special = nullptr);

    void AttachedToWindow() override;
    void DetachedFromWindow() override;
    void Draw(BRect updateRect) override;
    // A press on a title opens its menu (or closes it, when it is the one open).
    void MouseDown(BPoint where) override;
    // While a menu is open, the pointer over another title opens that title's menu.
    void MouseMoved(BPoint where, uint32 transit, const BMessage* dragMessage) override;
    void MouseUp(BPoint where) override;
    void MessageReceived(BMessage* message) override;

private:
    void OpenTitle(BMenuItem* title);
    // The title under a point of the bar, or NULL.
    BMenuItem* TitleAt(BPoint where) const;
    // Opens the menu of the next enabled title after the open one (before it for -1), round,
    // with its first item highlighted: the arrow keys past the chain's ends.
    void StepTitle(int32 direction);

    menu_bar_border fBorder = B_BORDER_FRAME;
};

#endif
