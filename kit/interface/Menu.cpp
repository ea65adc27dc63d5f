/*
 * Holds a menu's items, lays them out and links menus into a tree: an item points to its menu
 * through fMenu, and a submenu points back to its item through fSuperitem. Adding and removing
 * keep these links in step, since deletion follows them. Changed items only mark the layout stale;
 * LayoutItems works out the frames when the menu is attached, drawn or measured. Searches and
 * targets go down the tree, while the enabled state and RootOwner look up it. Pointer events are
 * passed to MenuSession in screen coordinates.
 */
#include <Menu.h>

#include <MenuBar.h>
#include <MenuSession.h>
#include <SeparatorItem.h>
#include <Window.h>

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstring>

namespace {

// Room around an item's content: above and below it, and, in a column, for the mark on the
// left, the shortcut and the submenu arrow on the right.
constexpr float kItemPadding = 6;
constexpr float kColumnLeft = 20;
constexpr float kColumnRight = 12;
constexpr float kShortcutGap = 20;
constexpr float kSubmenuRoom = 14;
// Added to the width of each item in a row: content 40 wide gets a frame 56 wide.
constexpr float kRowPadding = 16;

}  // namespace

BMenu::BMenu(const char* name, menu_layout layout)
    : BView(BRect(0, 0, 0, 0), name, B_FOLLOW_LEFT | B_FOLLOW_TOP, B_WILL_DRAW), fLayout(layout) {
    SetViewColor(ui_color(B_MENU_BACKGROUND_COLOR));
}

// The given sizes replace the fitted ones in GetPreferredSize; a negative one leaves that side
// fitted.
BMenu::BMenu(const char* name, float width, float height) : BMenu(name, B_ITEMS_IN_MATRIX) {
    fFixedWidth = width;
    fFixedHeight = height;
}

BMenu::~BMenu() {
    // Each item is unlinked before it is deleted, so it no longer points to this menu. Going from
    // the end spares shifting the rest.
    while (!fItems.empty())
        delete RemoveItem(CountItems() - 1);
    // The superitem outlives this menu here and must not keep a pointer to it.
    if (fSuperitem != nullptr)
        fSuperitem->fSubmenu = nullptr;
}

bool BMenu::AddItem(BMenuItem* item) {
    return AddItem(item, CountItems());
}

bool BMenu::AddItem(BMenuItem* item, int32 index) {
    // An item with a menu is refused because two owners would both delete it.
    if (item == nullptr || item->fMenu != nullptr || index < 0 || index > CountItems())
        return false;
    fItems.insert(fItems.begin() + index, item);
    item->fMenu = this;
    // An item that arrives marked goes through the same steps as one marked later, so radio mode
    // still leaves one mark.
    if (item->fMarked)
        ItemMarked(item);
    InvalidateLayout();
    return true;
}

bool BMenu::AddItem(BMenu* menu) {
    return AddItem(menu, CountItems());
}

bool BMenu::AddItem(BMenu* menu, int32 index) {
    if (menu == nullptr || menu->fSuperitem != nullptr)
        return false;
    auto* item = new BMenuItem(menu);
    if (AddItem(item, index))
        return true;
    // The new item would take the submenu with it when deleted. Both links are cut first, so after
    // a failure the caller still has the menu, unattached.
    item->fSubmenu = nullptr;
    menu->fSuperitem = nullptr;
    delete item;
    return false;
}

bool BMenu::AddSeparatorItem() {
    return AddItem(new BSeparatorItem);
}

// Looks only in this menu, not in submenus, and deletes nothing. The item's selected state is
// cleared so that it does not show as highlighted if added again.
bool BMenu::RemoveItem(BMenuItem* item) {
    auto found = std::find(fItems.begin(), fItems.end(), item);
    if (found == fItems.end())
        return false;
    fItems.erase(found);
    item->fMenu = nullptr;
    item->fSelected = false;
    InvalidateLayout();
    return true;
}

BMenuItem* BMenu::RemoveItem(int32 index) {
    BMenuItem* item = ItemAt(index);
    if (item != nullptr)
        RemoveItem(item);
    return item;
}

// Works only for a direct submenu: the superitem of a deeper one is not found among the items
// here, and the call returns false.
bool BMenu::RemoveItem(BMenu* menu) {
    BMenuItem* item = menu != nullptr ? menu->fSuperitem : nullptr;
    if (item == nullptr || !RemoveItem(item))
        return false;
    // The submenu goes with its item: the caller's again.
    item->fSubmenu = nullptr;
    menu->fSuperitem = nullptr;
    delete item;
    return true;
}

bool BMenu::RemoveItems(int32 index, int32 count, bool deleteItems) {
    if (index < 0 || count < 0 || index + count > CountItems())
        return false;
    for (int32 removed = 0; removed < count; removed++) {
        // The index stays the same because the rest move up after each removal. Without
        // deleteItems the pointers are not handed back, so the caller needs its own.
        BMenuItem* item = RemoveItem(index);
        if (deleteItems)
            delete item;
    }
    return true;
}

BMenuItem* BMenu::ItemAt(int32 index) const {
    return index >= 0 && index < CountItems() ? fItems[index] : nullptr;
}

BMenu* BMenu::SubmenuAt(int32 index) const {
    BMenuItem* item = ItemAt(index);
    return item != nullptr ? item->Submenu() : nullptr;
}

int32 BMenu::CountItems() const {
    return static_cast<int32>(fItems.size());
}

int32 BMenu::IndexOf(BMenuItem* item) const {
    auto found = std::find(fItems.begin(), fItems.end(), item);
    return found != fItems.end() ? static_cast<int32>(found - fItems.begin()) : -1;
}

int32 BMenu::IndexOf(BMenu* menu) const {
    return menu != nullptr ? IndexOf(menu->fSuperitem) : -1;
}

// Goes depth first, an item before its submenu and a submenu before the next item, so the first
// match in that order wins. Items without a message are passed over, whatever the command.
BMenuItem* BMenu::FindItem(uint32 command) const {
    for (BMenuItem* item : fItems) {
        if (item->Message() != nullptr && item->Command() == command)
            return item;
        if (BMenuItem* found =
                item->Submenu() != nullptr ? item->Submenu()->FindItem(command) : nullptr)
            return found;
    }
    return nullptr;
}

// The label has to match exactly, upper and lower case included. A null label finds nothing.
BMenuItem* BMenu::FindItem(const char* label) const {
    if (label == nullptr)
        return nullptr;
    for (BMenuItem* item : fItems) {
        if (strcmp(item->Label(), label) == 0)
            return item;
        if (BMenuItem* found =
                item->Submenu() != nullptr ? item->Submenu()->FindItem(label) : nullptr)
            return found;
    }
    return nullptr;
}

BMenuItem* BMenu::FindMarked() {
    for (BMenuItem* item : fItems) {
        if (item->IsMarked())
            return item;
    }
    return nullptr;
}

status_t BMenu::SetTargetForItems(BHandler* target) {
    return SetTargetForItems(BMessenger(target));
}

status_t BMenu::SetTargetForItems(BMessenger messenger) {
    for (BMenuItem* item : fItems) {
        item->SetTarget(messenger);
        if (item->Submenu() != nullptr)
            item->Submenu()->SetTargetForItems(messenger);
    }
    return B_OK;
}

void BMenu::SetEnabled(bool enabled) {
    fEnabled = enabled;
    Invalidate();
    if (fSuperitem != nullptr && fSuperitem->fMenu != nullptr)
        fSuperitem->fMenu->Invalidate(fSuperitem->Frame());
}

// One disabled menu anywhere above is enough to disable this one.
bool BMenu::IsEnabled() const {
    const BMenu* super = Supermenu();
    return fEnabled && (super == nullptr || super->IsEnabled());
}

// Sets the flag only: marks already there stay until the next item is marked.
void BMenu::SetRadioMode(bool on) {
    fRadioMode = on;
}

bool BMenu::IsRadioMode() const {
    return fRadioMode;
}

void BMenu::SetLabelFromMarked(bool on) {
    fLabelFromMarked = on;
}

bool BMenu::IsLabelFromMarked() {
    return fLabelFromMarked;
}

BMenuItem* BMenu::Superitem() const {
    return fSuperitem;
}

BMenu* BMenu::Supermenu() const {
    return fSuperitem != nullptr ? fSuperitem->Menu() : nullptr;
}

menu_layout BMenu::Layout() const {
    return fLayout;
}

void BMenu::AttachedToWindow() {
    LayoutItems();
}

void BMenu::Draw(BRect updateRect) {
    // Frames may be stale after a change to the items, and both the test below and the items'
    // drawing use them.
    LayoutItems();
    for (BMenuItem* item : fItems) {
        if (item->Frame().Intersects(updateRect))
            item->Draw();
    }
    if (fLayout != B_ITEMS_IN_ROW) {
        SetHighColor(ui_color(B_MENU_SELECTED_BORDER_COLOR));
        StrokeRect(Bounds());
    }
}

// Either pointer may be null. The layout is brought up to date first, as the size is read from the
// items' frames.
void BMenu::GetPreferredSize(float* width, float* height) {
    LayoutItems();
    float right = 0;
    float bottom = 0;
    for (BMenuItem* item : fItems) {
        right = std::max(right, item->Frame().right);
        bottom = std::max(bottom, item->Frame().bottom);
    }
    // A column's border runs around its items.
    const float border = fLayout == B_ITEMS_IN_ROW ? 0 : 1;
    if (width != nullptr)
        *width = fFixedWidth >= 0 ? fFixedWidth : right + border;
    if (height != nullptr)
        *height = fFixedHeight >= 0 ? fFixedHeight : bottom + border;
}

void BMenu::MouseMoved(BPoint where, uint32, const BMessage*) {
    MenuSession::PointerAt(ConvertToScreen(where));
}

void BMenu::MouseUp(BPoint where) {
    MenuSession::ReleasedAt(ConvertToScreen(where));
}

void BMenu::MessageReceived(BMessage* message) {
    if (message->what == MenuSession::kChoose) {
        MenuSession::Deliver(message);
        return;
    }
    BView::MessageReceived(message);
}

void BMenu::InvalidateLayout() {
    fLayoutValid = false;
    Invalidate();
}

void BMenu::LayoutItems() {
    if (fLayoutValid)
        return;
    fLayoutValid = true;
    if (fLayout == B_ITEMS_IN_ROW) {
        // Side by side, each as tall as the row.
        const float bottom = Bounds().Height();
        float left = 0;
        for (BMenuItem* item : fItems) {
            float width = 0;
            float height = 0;
            item->GetContentSize(&width, &height);
            const float right = left + width + kRowPadding;
            // The right edge is inclusive, so the frame ends one before the next item's left: 0 to
            // 55, then from 56.
            item->fFrame = BRect(left, 0, right - 1, std::max(bottom, height + kItemPadding - 1));
            left = right;
        }
        return;
    }
    // One under the other, each as wide as the widest with its shortcut and arrow.
    float widest = 0;
    for (BMenuItem* item : fItems) {
        float width = 0;
        item->GetContentSize(&width, nullptr);
        if (item->fShortcut != 0)
            width += kShortcutGap + std::ceil(StringWidth(item->ShortcutText().c_str()));
        if (item->Submenu() != nullptr)
            width += kSubmenuRoom;
        widest = std::max(widest, width);
    }
    const float right = kColumnLeft + widest + kColumnRight;
    // Starts at 1 to leave the border's line free. With content 14 high, the first item runs from
    // 1 to 20 and the next begins at 21.
    float top = 1;
    for (BMenuItem* item : fItems) {
        float height = 0;
        item->GetContentSize(nullptr, &height);
        const float bottom = top + height + kItemPadding - 1;
        item->fFrame = BRect(1, top, right, bottom);
        top = bottom + 1;
    }
}

// Goes by the frames of the last layout and does not renew them.
BMenuItem* BMenu::ItemAt(BPoint where) const {
    for (BMenuItem* item : fItems) {
        if (item->Frame().Contains(where))
            return item;
    }
    return nullptr;
}

// Calls Highlight only where the state changes, so moving within one item redraws nothing. A null
// item matches none and clears the highlight.
void BMenu::SelectItem(BMenuItem* item) {
    for (BMenuItem* each : fItems) {
        const bool selected = each == item;
        if (each->fSelected != selected)
            each->Highlight(selected);
    }
}

// Expects the item's own mark to be set by the caller. The others are cleared by writing the field
// directly, which does not lead back here.
void BMenu::ItemMarked(BMenuItem* item) {
    if (fRadioMode) {
        for (BMenuItem* each : fItems) {
            if (each != item && each->fMarked) {
                each->fMarked = false;
                Invalidate(each->Frame());
            }
        }
    }
    if (fLabelFromMarked && fSuperitem != nullptr)
        fSuperitem->SetLabel(item->Label());
}

// The key must already be lower case, as only the item's shortcut is converted: an item with S and
// Shift matches s with B_SHIFT_KEY, but not s with 0. Any bit in modifiers other than shift and
// option prevents a match.
BMenuItem* BMenu::FindShortcut(uint32 key, uint32 modifiers) const {
    if (!IsEnabled())
        return nullptr;
    for (BMenuItem* item : fItems) {
        // The cast to unsigned char is needed because tolower is undefined for negative values
        // other than EOF.
        const uint32 shortcut =
            static_cast<uint32>(std::tolower(static_cast<unsigned char>(item->fShortcut)));
        if (item->fShortcut != 0 && shortcut == key && item->IsEnabled() &&
            (item->fModifiers & (B_SHIFT_KEY | B_OPTION_KEY)) == modifiers)
            return item;
        if (BMenuItem* found = item->Submenu() != nullptr
                                   ? item->Submenu()->FindShortcut(key, modifiers)
                                   : nullptr)
            return found;
    }
    return nullptr;
}

// Climbs to the topmost menu and returns it only if it is a BMenuBar in a window.
BView* BMenu::RootOwner() const {
    const BMenu* menu = this;
    while (menu->Supermenu() != nullptr)
        menu = menu->Supermenu();
    // A menu bar (and a menu field's bar) is attached to the program's window; a pop-up menu
    // opened on its own has no owner.
    return menu->fSuperitem == nullptr && menu->Window() != nullptr &&
                   dynamic_cast<const BMenuBar*>(menu) != nullptr
               ? const_cast<BMenu*>(menu)
               : nullptr;
}
