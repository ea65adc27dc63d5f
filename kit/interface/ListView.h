#ifndef KORVALINT_LIST_VIEW_H
#define KORVALINT_LIST_VIEW_H

// A column of items that a person selects: a click selects one, Shift extends and the command
// key toggles in a multiple-selection list, arrows move the selection, a double click or Enter
// invokes. Each change of the selection sends the selection message, and Invoke the invocation
// message, with an "index" for every selected item. Only the items in the update rectangle are
// drawn, found by their tops, so a long list draws as fast as a short one.
#include <Invoker.h>
#include <ListItem.h>
#include <View.h>

#include <memory>
#include <vector>

class BList;
class BScrollView;

enum list_view_type {
    B_SINGLE_SELECTION_LIST,
    B_MULTIPLE_SELECTION_LIST,
};

class BListView : public BView, public BInvoker {
public:
    BListView(BRect frame, const char* name, list_view_type type = B_SINGLE_SELECTION_LIST,
        uint32 resizingMode = B_FOLLOW_LEFT | B_FOLLOW_TOP,
        uint32 flags = B_WILL_DRAW | B_FRAME_EVENTS | B_NAVIGABLE);
    // The items are the caller's: the list does not delete them.
    ~BListView() override;

    virtual bool AddItem(BListItem* item);
    virtual bool AddItem(BListItem* item, int32 atIndex);
    // The items of a BList of BListItem pointers.
    virtual bool AddList(BList* newItems);
    virtual bool AddList(BList* newItems, int32 atIndex);
    virtual bool RemoveItem(BListItem* item);
    virtual BListItem* RemoveItem(int32 index);
    virtual bool RemoveItems(int32 index, int32 count);
    virtual void MakeEmpty();

    BListItem* ItemAt(int32 index) const;
    BListItem* FirstItem() const;
    BListItem* LastItem() const;
    int32 IndexOf(BListItem* item) const;
    // The item under a point of the view, -1 when none.
    int32 IndexOf(BPoint point) const;
    bool HasItem(BListItem* item) const;
    int32 CountItems() const;
    bool IsEmpty() const;
    // Calls `func` for each item until it returns true.
    void DoForEach(bool (*func)(BListItem* item));
    void DoForEach(bool (*func)(BListItem* item, void* arg), void* arg);
    const BListItem** Items() const;
    void InvalidateItem(int32 index);
    // Where an item stands in the view; invalid for an index out of range.
    BRect ItemFrame(int32 index);

    // Takes ownership; NULL: none.
    virtual void SetSelectionMessage(BMessage* message);
    virtual void SetInvocationMessage(BMessage* message);
    BMessage* SelectionMessage() const;
    uint32 SelectionCommand() const;
    BMessage* InvocationMessage() const;
    uint32 InvocationCommand() const;
    virtual void SetListType(list_view_type type);
    list_view_type ListType() const;

    // `extend` keeps the selection there is (in a multiple-selection list).
    void Select(int32 index, bool extend = false);
    void Select(int32 from, int32 to, bool extend = false);
    bool IsItemSelected(int32 index) const;
    // The index-th selected item's index, in the list's order; -1 past the last.
    int32 CurrentSelection(int32 index = 0) const;
    void DeselectAll();
    void DeselectExcept(int32 exceptFrom, int32 exceptTo);
    void Deselect(int32 index);
    // Scrolls so that the first selected item is in view.
    void ScrollToSelection();

    bool SwapItems(int32 a, int32 b);
    bool MoveItem(int32 from, int32 to);
    bool ReplaceItem(int32 index, BListItem* item);
    void SortItems(int (*compare)(const void*, const void*));

    // Sends the invocation message (or `message`) with "index" for each selected item, to the
    // target or the window.
    status_t Invoke(BMessage* message = nullptr) override;
    // Called after the selection changed, before the selection message is sent.
    virtual void SelectionChanged();

    void AttachedToWindow() override;
    void Draw(BRect updateRect) override;
    void FrameResized(float newWidth, float newHeight) override;
    void MouseDown(BPoint where) override;
    void KeyDown(const char* bytes, int32 numBytes) override;
    void TargetedByScrollView(BScrollView* scrollView) override;
    void GetPreferredSize(float* width, float* height) override;

private:
    friend class BOutlineListView;

    // Shows `items` instead (an outline list's expanded part), their selection as it is; `hid`
    // tells whether a selected item went out of view, which sends the selection message.
    void ShowItems(std::vector<BListItem*> items, bool hid);
    // The items' tops, worked out again when items come or go.
    void UpdateTops() const;
    float DataHeight() const;
    // The range, proportion and steps of the vertical scroll bar, as the items and the bounds
    // are now.
    void FixupScrollBar();
    void ItemsChanged();
    void SetSelected(int32 index, bool selected);
    // Sends the selection message when `changed`.
    void SelectionDone(bool changed);
    void ClickAt(int32 index, uint32 modifiers, int32 clicks);
    void MoveSelection(int32 delta, bool extend);
    void SendWithIndices(BMessage* message);

    std::vector<BListItem*> fItems;    // not owned
    mutable std::vector<float> fTops;  // each item's top, then the bottom of the last
    mutable bool fTopsValid = false;
    list_view_type fListType;
    std::unique_ptr<BMessage> fSelectionMessage;
    int32 fAnchor = -1;        // where Shift extends a selection from
    int32 fLastSelected = -1;  // the selection's moving end, for the arrows
};

#endif
