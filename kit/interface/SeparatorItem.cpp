/*
 * Draws a thin line across a menu as an item that stays disabled and asks for no width.
 */
#include <SeparatorItem.h>

#include <Menu.h>

#include <cmath>

BSeparatorItem::BSeparatorItem() : BMenuItem("", nullptr) {
    // Names the base class because this class's own SetEnabled does nothing, so a plain call would
    // not disable the item.
    BMenuItem::SetEnabled(false);
}

BSeparatorItem::~BSeparatorItem() = default;

void BSeparatorItem::SetEnabled(bool) {}

void BSeparatorItem::GetContentSize(float* width, float* height) {
    if (width != nullptr)
        *width = 0;
    if (height != nullptr)
        *height = 2;
}

void BSeparatorItem::Draw() {
    BMenu* menu = Menu();
    const BRect frame = Frame();
    menu->SetHighColor(ui_color(B_MENU_BACKGROUND_COLOR));
    menu->FillRect(frame);
    const float middle = frame.top + std::floor(frame.Height() / 2);
    menu->SetHighColor(ui_color(B_MENU_SELECTED_BORDER_COLOR));
    menu->StrokeLine(BPoint(frame.left + 4, middle), BPoint(frame.right - 4, middle));
}
