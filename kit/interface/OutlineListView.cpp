/*
 * Keeps a tree of items as one flat vector, fFullList, in which an item's subitems follow it with
 * higher outline levels; there are no parent or child pointers. The base list view holds just the
 * rows on show. Changes made here to the full list or to an item's expansion end in Rebuild, which
 * works out those rows and hands them over. Indexes are therefore of two kinds: the FullList
 * methods, SubtreeEnd and HasSubitems count in the full list, while ItemAt, ItemFrame and
 * LatchFrame count shown rows.
 */
#include <OutlineListView.h>

#include <Window.h>

#include <algorithm>
#include <cmath>

namespace {

// Each level moves an item this far right; the latch stands in the room before its text.
constexpr float kIndent = 12;
constexpr float kLatchSize = 8;

}  // namespace

BOutlineListView::BOutlineListView(
    BRect frame, const char* name, list_view_type type, uint32 resizingMode, uint32 flags)
    : BListView(frame, name, type, resizingMode, flags) {}

BOutlineListView::~BOutlineListView() = default;

bool BOutlineListView::AddItem(BListItem* item) {
    return AddItem(item, FullListCountItems());
}

bool BOutlineListView::AddItem(BListItem* item, int32 fullListIndex) {
    if (item == nullptr || fullListIndex < 0 || fullListIndex > FullListCountItems())
        return false;
    // An index equal to the count appends. The item's level is left as it is, so level and
    // position together decide whose subitem it becomes.
    fFullList.insert(fFullList.begin() + fullListIndex, item);
    Rebuild();
    return true;
}

bool BOutlineListView::AddUnder(BListItem* item, BListItem* superitem) {
    const int32 super = FullListIndexOf(superitem);
    if (item == nullptr || super < 0)
        return false;
    // The level must be set before the insertion, because Rebuild reads it to find subtrees.
    // SubtreeEnd places the item after everything already under the superitem, so it becomes the
    // last subitem.
    item->fOutlineLevel = superitem->OutlineLevel() + 1;
    return AddItem(item, SubtreeEnd(super));
}

bool BOutlineListView::RemoveItem(BListItem* item) {
    // An unknown item has index -1, for which the other overload returns null.
    return RemoveItem(FullListIndexOf(item)) != nullptr;
}

BListItem* BOutlineListView::RemoveItem(int32 fullListIndex) {
    BListItem* item = FullListItemAt(fullListIndex);
    if (item == nullptr)
        return nullptr;
    // Subitems leave with their superitem: with levels 0, 1, 2, 0, removing index 0 takes out
    // three entries. None is deleted and just the top one is returned, so a caller that needs the
    // others must fetch them with ItemUnderAt beforehand.
    const int32 end = SubtreeEnd(fullListIndex);
    bool selected = false;
    for (int32 index = fullListIndex; index < end; index++) {
        selected = selected || fFullList[index]->IsSelected();
        // Rebuild will not reach these items once they are erased, so their selection is cleared
        // here and remembered for SelectionDone.
        fFullList[index]->Deselect();
    }
    fFullList.erase(fFullList.begin() + fullListIndex, fFullList.begin() + end);
    Rebuild();
    SelectionDone(selected);
    return item;
}

void BOutlineListView::MakeEmpty() {
    bool selected = false;
    for (BListItem* item : fFullList) {
        selected = selected || item->IsSelected();
        item->Deselect();
    }
    // The vector holds plain pointers, so clearing it deletes no item.
    fFullList.clear();
    Rebuild();
    SelectionDone(selected);
}

BListItem* BOutlineListView::FullListItemAt(int32 fullListIndex) const {
    return fullListIndex >= 0 && fullListIndex < FullListCountItems() ? fFullList[fullListIndex]
                                                                      : nullptr;
}

int32 BOutlineListView::FullListIndexOf(BListItem* item) const {
    auto found = std::find(fFullList.begin(), fFullList.end(), item);
    return found != fFullList.end() ? static_cast<int32>(found - fFullList.begin()) : -1;
}

int32 BOutlineListView::FullListCountItems() const {
    return static_cast<int32>(fFullList.size());
}

bool BOutlineListView::FullListHasItem(BListItem* item) const {
    return FullListIndexOf(item) >= 0;
}

bool BOutlineListView::FullListIsEmpty() const {
    return fFullList.empty();
}

BListItem* BOutlineListView::FullListFirstItem() const {
    return FullListItemAt(0);
}

BListItem* BOutlineListView::FullListLastItem() const {
    return FullListItemAt(FullListCountItems() - 1);
}

int32 BOutlineListView::FullListCurrentSelection(int32 index) const {
    for (int32 at = 0; at < FullListCountItems(); at++) {
        // The && skips the decrement for unselected items, so index counts selected ones: with
        // entries 2 and 5 selected, index 1 passes over 2 and returns 5.
        if (fFullList[at]->IsSelected() && index-- == 0)
            return at;
    }
    return -1;
}

void BOutlineListView::Expand(BListItem* item) {
    if (item == nullptr || item->IsExpanded() || !FullListHasItem(item))
        return;
    // The flag has to change before Rebuild, which reads it. An item without subitems can be
    // expanded too; that shows once it gets some.
    item->SetExpanded(true);
    Rebuild();
}

void BOutlineListView::Collapse(BListItem* item) {
    if (item == nullptr || !item->IsExpanded() || !FullListHasItem(item))
        return;
    item->SetExpanded(false);
    Rebuild();
}

bool BOutlineListView::IsExpanded(int32 fullListIndex) {
    BListItem* item = FullListItemAt(fullListIndex);
    return item != nullptr && item->IsExpanded();
}

BListItem* BOutlineListView::Superitem(const BListItem* item) {
    int32 index = FullListIndexOf(const_cast<BListItem*>(item));
    // A null item is not found and gives -1, and testing that first keeps it from being
    // dereferenced.
    if (index < 0 || item->OutlineLevel() == 0)
        return nullptr;
    while (--index >= 0) {
        // The nearest earlier entry with a lower level is the superitem, even where levels are
        // skipped: after levels 0 and 1, an item at level 3 belongs to the one at 1.
        if (fFullList[index]->OutlineLevel() < item->OutlineLevel())
            return fFullList[index];
    }
    return nullptr;
}

int32 BOutlineListView::CountItemsUnder(BListItem* under, bool oneLevelOnly) const {
    const int32 super = FullListIndexOf(under);
    if (super < 0)
        return 0;
    int32 count = 0;
    // Hidden subitems count too, since the full list is walked. Under the first of levels 0, 1, 2,
    // 1 there are 3 items in all and 2 on one level.
    for (int32 index = super + 1; index < SubtreeEnd(super); index++)
        count += !oneLevelOnly || fFullList[index]->OutlineLevel() == under->OutlineLevel() + 1;
    return count;
}

BListItem* BOutlineListView::ItemUnderAt(
    BListItem* underItem, bool oneLevelOnly, int32 index) const {
    const int32 super = FullListIndexOf(underItem);
    if (super < 0)
        return nullptr;
    for (int32 at = super + 1; at < SubtreeEnd(super); at++) {
        // Here too index drops just for entries that qualify, so it numbers the matches and not
        // the positions.
        if ((!oneLevelOnly || fFullList[at]->OutlineLevel() == underItem->OutlineLevel() + 1) &&
            index-- == 0)
            return fFullList[at];
    }
    return nullptr;
}

void BOutlineListView::Draw(BRect updateRect) {
    // A negative index, for no row at that height, is raised to 0 so that drawing starts at the
    // first row.
    for (int32 index = std::max<int32>(0, IndexOf(BPoint(0, updateRect.top))); index < CountItems();
         index++) {
        const BRect frame = ItemFrame(index);
        if (frame.top > updateRect.bottom)
            break;
        BListItem* item = ItemAt(index);
        if (item->IsSelected()) {
            SetHighColor(ui_color(B_LIST_SELECTED_BACKGROUND_COLOR));
            FillRect(frame);
        }
        BRect indented = frame;
        // Level 0 starts its content at 12 and level 2 at 36, which leaves room for the latch on
        // the left. The selection above fills the whole row, indent included.
        indented.left += (item->OutlineLevel() + 1) * kIndent;
        item->DrawItem(this, indented, false);
        if (!HasSubitems(FullListIndexOf(item)))
            continue;
        const BRect latch = LatchFrame(index);
        SetHighColor(ui_color(B_LIST_ITEM_TEXT_COLOR));
        if (item->IsExpanded()) {
            FillTriangle(latch.LeftTop(), latch.RightTop(),
                BPoint((latch.left + latch.right) / 2, latch.bottom));
        } else {
            FillTriangle(latch.LeftTop(), latch.LeftBottom(),
                BPoint(latch.right, (latch.top + latch.bottom) / 2));
        }
    }
}

void BOutlineListView::MouseDown(BPoint where) {
    const int32 index = IndexOf(where);
    BListItem* item = ItemAt(index);
    // The latch takes presses up to 2 units outside its edges. The null test has to come first,
    // because LatchFrame dereferences the row's item. A press on the latch does not reach the base
    // class, so it selects nothing.
    if (item != nullptr && HasSubitems(FullListIndexOf(item)) &&
        LatchFrame(index).InsetByCopy(-2, -2).Contains(where)) {
        if (item->IsExpanded())
            Collapse(item);
        else
            Expand(item);
        return;
    }
    BListView::MouseDown(where);
}

void BOutlineListView::KeyDown(const char* bytes, int32 numBytes) {
    BListItem* selected = ItemAt(CurrentSelection());
    if (numBytes == 1 && selected != nullptr &&
        (bytes[0] == B_RIGHT_ARROW || bytes[0] == B_LEFT_ARROW)) {
        if (bytes[0] == B_RIGHT_ARROW)
            Expand(selected);
        else
            Collapse(selected);
        // Both arrows are used up here even when the item is already in the wanted state.
        return;
    }
    BListView::KeyDown(bytes, numBytes);
}

int32 BOutlineListView::SubtreeEnd(int32 index) const {
    // A subtree is the run of higher levels right after the item, ended by the first level that is
    // not higher. Levels 0, 1, 2, 1, 0 give 4 for index 0 and 3 for index 1. The index must be a
    // valid one.
    const uint32 level = fFullList[index]->OutlineLevel();
    int32 end = index + 1;
    while (end < FullListCountItems() && fFullList[end]->OutlineLevel() > level)
        end++;
    return end;
}

bool BOutlineListView::HasSubitems(int32 fullListIndex) const {
    // Accepting a negative index lets callers pass the result of FullListIndexOf straight in.
    return fullListIndex >= 0 && SubtreeEnd(fullListIndex) > fullListIndex + 1;
}

void BOutlineListView::Rebuild() {
    std::vector<BListItem*> shown;
    bool hid = false;
    for (int32 index = 0; index < FullListCountItems();) {
        BListItem* item = fFullList[index];
        shown.push_back(item);
        // An expanded item is followed by the next entry, a collapsed one by whatever comes after
        // its subtree. With levels 0, 1, 2, 1, 0, the first item expanded and the second
        // collapsed, entries 0, 1, 3 and 4 are shown. Hidden items keep their own expanded flags,
        // so a branch opens again as it was.
        const int32 next = item->IsExpanded() ? index + 1 : SubtreeEnd(index);
        // What a collapsed item hides is no longer selected.
        for (int32 hidden = index + 1; hidden < next && !item->IsExpanded(); hidden++) {
            hid = hid || fFullList[hidden]->IsSelected();
            fFullList[hidden]->Deselect();
        }
        index = next;
    }
    // The second argument says whether hiding rows took away a selection.
    ShowItems(std::move(shown), hid);
}

BRect BOutlineListView::LatchFrame(int32 index) {
    const BRect frame = ItemFrame(index);
    // At level 1 the latch covers 14 to 21, just left of the content at 24. In a row of 18 units
    // it starts (18 - 8) / 2 = 5 below the top.
    const float left = ItemAt(index)->OutlineLevel() * kIndent + 2;
    const float top = frame.top + std::floor((frame.Height() + 1 - kLatchSize) / 2);
    return BRect(frame.left + left, top, frame.left + left + kLatchSize - 1, top + kLatchSize - 1);
}
