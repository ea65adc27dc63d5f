#ifndef KORVALINT_OUTLINE_LIST_VIEW_H
#define KORVALINT_OUTLINE_LIST_VIEW_H

// A list of items in a tree by their outline levels: an item's subitems follow it one level
// deeper; a collapsed item hides them. The list shows the items whose superitems are all
// expanded, each indented by its level behind a latch (a triangle, pointing down when expanded)
// for an item with subitems; a click on the latch expands or collapses it. Indices of BListView
// calls count the items shown; the FullList calls count them all.
#include <ListView.h>

class BOutlineListView : public BListView {
public:
    BOutlineListView(BRect frame, const char* name, list_view_type type = B_SINGLE_SELECTION_LIST,
        uint32 resizingMode = B_FOLLOW_LEFT | B_FOLLOW_TOP,
        uint32 flags = B_WILL_DRAW | B_FRAME_EVENTS | B_NAVIGABLE);
    ~BOutlineListView() override;

    // At the end of the full list, or at a full-list index; an item keeps its outline level.
    bool AddItem(BListItem* item) override;
    bool AddItem(BListItem* item, int32 fullListIndex) override;
    // After `superitem`'s last subitem, one level deeper.
    bool AddUnder(BListItem* item, BListItem* superitem);
    // With its subitems, which go with it (and are not deleted).
    bool RemoveItem(BListItem* item) override;
    BListItem* RemoveItem(int32 fullListIndex) override;
    void MakeEmpty() override;

    BListItem* FullListItemAt(int32 fullListIndex) const;
    int32 FullListIndexOf(BListItem* item) const;
    int32 FullListCountItems() const;
    bool FullListHasItem(BListItem* item) const;
    bool FullListIsEmpty() const;
    BListItem* FullListFirstItem() const;
    BListItem* FullListLastItem() const;
    int32 FullListCurrentSelection(int32 index = 0) const;

    void Expand(BListItem* item);
    void Collapse(BListItem* item);
    bool IsExpanded(int32 fullListIndex);
    BListItem* Superitem(const BListItem* item);
    int32 CountItemsUnder(BListItem* under, bool oneLevelOnly) const;
    BListItem* ItemUnderAt(BListItem* underItem, bool oneLevelOnly, int32 index) const;

    void Draw(BRect updateRect) override;
    // A press on a latch expands or collapses its item; elsewhere it selects as in a list.
    void MouseDown(BPoint where) override;
    // Right expands the selected item, left collapses it.
    void KeyDown(const char* bytes, int32 numBytes) override;

private:
    // The full-list index after `index`'s last subitem.
    int32 SubtreeEnd(int32 index) const;
    bool HasSubitems(int32 fullListIndex) const;
    // Shows again the items whose superitems are all expanded, keeping the selection.
    void Rebuild();
    BRect LatchFrame(int32 index);

    std::vector<BListItem*> fFullList;  // not owned
};

#endif
