/*
 * Draws one row of a file list: background, then icon, then name, each painted over the last.
 * Update sets the row's height from the font with a lower limit, and DrawItem uses that height to
 * place the text. The icon's shape comes from the stored entry, while colours follow the item's
 * selected and enabled state.
 */
#include <FilePanelItem.h>

#include <InterfaceDefs.h>
#include <View.h>

#include <algorithm>
#include <cmath>

namespace {

constexpr float kIconLeft = 4;
// BRect edges are inclusive, so a side of 12 covers 13 pixels.
constexpr float kIconSize = 12;
constexpr float kTextLeft = 22;
constexpr float kMinimumHeight = 18;

const rgb_color kFolder = {238, 194, 84, 255};
const rgb_color kFolderEdge = {150, 110, 30, 255};
const rgb_color kPage = {255, 255, 255, 255};
const rgb_color kPageEdge = {110, 110, 110, 255};

}  // namespace

// The entry is copied into the item, so the item does not depend on the list the entry was read
// from.
FilePanelItem::FilePanelItem(const PanelDirectory::Entry& entry)
    : BStringItem(entry.name.c_str()), fEntry(entry) {}

void FilePanelItem::Update(BView* owner, const BFont* font) {
    BStringItem::Update(owner, font);
    // The base class sets the height from the font first; the limit must come after it or it would
    // be overwritten.
    SetHeight(std::max(Height(), kMinimumHeight));
}

void FilePanelItem::DrawItem(BView* owner, BRect itemRect, bool) {
    if (owner == nullptr)
        return;
    owner->SetHighColor(
        ui_color(IsSelected() ? B_LIST_SELECTED_BACKGROUND_COLOR : B_LIST_BACKGROUND_COLOR));
    owner->FillRect(itemRect);
    // Centres the icon on a whole pixel: a row from 0 to 17 gives (0 + 17 - 12) / 2 = 2.5, so the
    // icon starts at 2.
    const float top = std::floor((itemRect.top + itemRect.bottom - kIconSize) / 2);
    DrawIcon(owner, BRect(itemRect.left + kIconLeft, top, itemRect.left + kIconLeft + kIconSize,
                        top + kIconSize));
    const rgb_color text =
        ui_color(IsSelected() ? B_LIST_SELECTED_ITEM_TEXT_COLOR : B_LIST_ITEM_TEXT_COLOR);
    // Disabled wins over selected: a greyed item keeps its grey text on the selection background.
    owner->SetHighColor(IsEnabled() ? text : ui_color(B_CONTROL_BORDER_COLOR));
    // Half of the height above 16 goes over the text: a row 18 high moves it down by 1.
    const float baseline =
        itemRect.top + BaselineOffset() + std::floor((Height() - 16) / 2);
    owner->DrawString(Text(), BPoint(itemRect.left + kTextLeft, baseline));
}

void FilePanelItem::DrawIcon(BView* owner, BRect icon) const {
    // Folders return early, so the link arrow below is drawn on pages only.
    if (IsDirectory()) {
        // A folder: a tab over the left of a wide body.
        const BRect tab(icon.left, icon.top + 1, icon.left + 5, icon.top + 3);
        const BRect body(icon.left, icon.top + 3, icon.right, icon.bottom - 1);
        owner->SetHighColor(kFolder);
        owner->FillRect(tab);
        owner->FillRect(body);
        owner->SetHighColor(kFolderEdge);
        owner->StrokeRect(body);
        return;
    }
    // A page, its top right corner folded down.
    const BRect page(icon.left + 2, icon.top, icon.right - 2, icon.bottom);
    owner->SetHighColor(kPage);
    owner->FillRect(page);
    owner->SetHighColor(kPageEdge);
    owner->StrokeRect(page);
    owner->StrokeLine(BPoint(page.right - 3, page.top), BPoint(page.right - 3, page.top + 3));
    owner->StrokeLine(BPoint(page.right - 3, page.top + 3), BPoint(page.right, page.top + 3));
    if (fEntry.link) {
        // A link's arrow in the corner of its page.
        owner->StrokeLine(BPoint(page.left + 2, page.bottom - 2), BPoint(page.left + 5,
                                                                     page.bottom - 5));
        owner->StrokeLine(BPoint(page.left + 3, page.bottom - 5), BPoint(page.left + 5,
                                                                     page.bottom - 5));
    }
}
