#ifndef KORVALINT_BUILDER_ARRANGE_MENU_H
#define KORVALINT_BUILDER_ARRANGE_MENU_H

// The design window's "Arrange" menu: aligning and distributing the selected components, and
// the grid, marked while it is on.
#include <Menu.h>

class BMenuItem;

class TArrangeMenu : public BMenu {
public:
    TArrangeMenu();

    void SetGridMarked(bool on);

private:
    BMenuItem* fGrid;  // owned by the menu, as every item in it
};

#endif
