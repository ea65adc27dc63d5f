/*
 * Keeps a column of item pointers, turns clicks and keys into selection changes, and reports those
 * by message. Whether an item is selected is stored in the item itself; fAnchor and fLastSelected
 * only remember the ends that Shift and the arrows work from. Input passes through ClickAt or
 * MoveSelection to Select and SetSelected and ends in SelectionDone. Changes to the items end in
 * ItemsChanged, which drops the cached tops, refits the scroll bar and redraws. It runs before
 * SelectionDone, so that the indices sent fit the new list.
 */
#include <ListView.h>

#include <List.h>
#include <Message.h>
#include <ScrollBar.h>
#include <Window.h>

#include <algorithm>

namespace {

// A scroll bar's small step when the list has no item to measure.
constexpr float kDefaultStep = 16;

}  // namespace

BListView::BListView(
    BRect frame, const char* name, list_view_type type, uint32 resizingMode, uint32 flags)
    : BView(frame, name, resizingMode, flags), fListType(type) {
    SetViewColor(ui_color(B_LIST_BACKGROUND_COLOR));
}

BListView::~BListView() = default;

bool BListView::AddItem(BListItem* item) {
    return AddItem(item, CountItems());
}

// Inserts before the item now at atIndex; CountItems() itself is allowed and appends. A null item
// or an index outside that range changes nothing and returns false.
bool BListView::AddItem(BListItem* item, int32 atIndex) {
    if (item == nullptr || atIndex < 0 || atIndex > CountItems())
        return false;
    fItems.insert(fItems.begin() + atIndex, item);
    BFont font;
    GetFont(&font);
    // The item gets the view's font before ItemsChanged, because refitting the scroll bar reads
    // the items' heights.
    item->Update(this, &font);
    // The remembered ends are indices, so they follow their items down: inserting at 2 turns an
    // anchor of 5 into 6. The -1 for none is below any valid atIndex and stays.
    if (fAnchor >= atIndex)
        fAnchor++;
    if (fLastSelected >= atIndex)
        fLastSelected++;
    ItemsChanged();
    return true;
}

bool BListView::AddList(BList* newItems) {
    return AddList(newItems, CountItems());
}

bool BListView::AddList(BList* newItems, int32 atIndex) {
    if (newItems == nullptr || atIndex < 0 || atIndex > CountItems())
        return false;
    BFont font;
    GetFont(&font);
    // Gathered first, so that the items behind atIndex are shifted once and not for each new one.
    // Null entries are skipped without failing the call.
    std::vector<BListItem*> added;
    for (int32 index = 0; index < newItems->CountItems(); index++) {
        auto* item = static_cast<BListItem*>(newItems->ItemAt(index));
        if (item == nullptr)
            continue;
        item->Update(this, &font);
        added.push_back(item);
    }
    fItems.insert(fItems.begin() + atIndex, added.begin(), added.end());
    ItemsChanged();
    return true;
}

bool BListView::RemoveItem(BListItem* item) {
    return RemoveItem(IndexOf(item)) != nullptr;
}

// Hands the item back unselected, or returns nullptr for an index out of range.
BListItem* BListView::RemoveItem(int32 index) {
    BListItem* item = ItemAt(index);
    if (item == nullptr)
        return nullptr;
    const bool wasSelected = item->IsSelected();
    item->Deselect();
    fItems.erase(fItems.begin() + index);
    // An end on the removed item is forgotten and one further down moves up: removing 2 turns an
    // anchor of 2 into -1 and one of 5 into 4, while 1 stays.
    if (fAnchor >= index)
        fAnchor = fAnchor == index ? -1 : fAnchor - 1;
    if (fLastSelected >= index)
        fLastSelected = fLastSelected == index ? -1 : fLastSelected - 1;
    ItemsChanged();
    SelectionDone(wasSelected);
    return item;
}

// A run that does not fit is refused whole. However many selected items leave, the selection
// change is reported once.
bool BListView::RemoveItems(int32 index, int32 count) {
    if (index < 0 || count < 0 || index + count > CountItems())
        return false;
    bool wasSelected = false;
    for (int32 at = index; at < index + count; at++) {
        wasSelected = wasSelected || fItems[at]->IsSelected();
        fItems[at]->Deselect();
    }
    fItems.erase(fItems.begin() + index, fItems.begin() + index + count);
    fAnchor = -1;
    fLastSelected = -1;
    ItemsChanged();
    SelectionDone(wasSelected);
    return true;
}

void BListView::MakeEmpty() {
    RemoveItems(0, CountItems());
}

BListItem* BListView::ItemAt(int32 index) const {
    return index >= 0 && index < CountItems() ? fItems[index] : nullptr;
}

BListItem* BListView::FirstItem() const {
    return ItemAt(0);
}

BListItem* BListView::LastItem() const {
    return ItemAt(CountItems() - 1);
}

int32 BListView::IndexOf(BListItem* item) const {
    auto found = std::find(fItems.begin(), fItems.end(), item);
    return found != fItems.end() ? static_cast<int32>(found - fItems.begin()) : -1;
}

int32 BListView::IndexOf(BPoint point) const {
    UpdateTops();
    // The last entry of fTops is the bottom of the last item, so with tops 0, 20, 40 and 60 a y of
    // 60 is already below the list. Only y counts; x is not tested.
    if (fItems.empty() || point.y < 0 || point.y >= fTops.back())
        return -1;
    // The last item whose top is at or above the point.
    auto after = std::upper_bound(fTops.begin(), fTops.end() - 1, point.y);
    // The search stops at the first top past the point, so the item is the one before: y = 20
    // stops at 40, position 2, and gives 1.
    return static_cast<int32>(after - fTops.begin()) - 1;
}

bool BListView::HasItem(BListItem* item) const {
    return IndexOf(item) >= 0;
}

int32 BListView::CountItems() const {
    return static_cast<int32>(fItems.size());
}

bool BListView::IsEmpty() const {
    return fItems.empty();
}

// Walks a copy of the pointers, so func may add or remove items without upsetting the loop.
// Removed items are still visited, so func must not delete one that is yet to come.
void BListView::DoForEach(bool (*func)(BListItem* item)) {
    for (BListItem* item : std::vector<BListItem*>(fItems)) {
        if (func(item))
            return;
    }
}

void BListView::DoForEach(bool (*func)(BListItem* item, void* arg), void* arg) {
    for (BListItem* item : std::vector<BListItem*>(fItems)) {
        if (func(item, arg))
            return;
    }
}

// Points into the list's own storage; adding or removing items can move it, so the pointer should
// not be kept across such calls.
const BListItem** BListView::Items() const {
    return const_cast<const BListItem**>(fItems.data());
}

void BListView::InvalidateItem(int32 index) {
    const BRect frame = ItemFrame(index);
    if (frame.IsValid())
        Invalidate(frame);
}

BRect BListView::ItemFrame(int32 index) {
    if (index < 0 || index >= CountItems())
        return BRect();
    UpdateTops();
    // A BRect includes its edges, so the bottom is one less than the next top: tops 20 and 40 give
    // 20 to 39.
    return BRect(0, fTops[index], Bounds().Width(), fTops[index + 1] - 1)
        .OffsetByCopy(Bounds().left, 0);
}

void BListView::SetSelectionMessage(BMessage* message) {
    fSelectionMessage.reset(message);
}

void BListView::SetInvocationMessage(BMessage* message) {
    SetMessage(message);
}

BMessage* BListView::SelectionMessage() const {
    return fSelectionMessage.get();
}

uint32 BListView::SelectionCommand() const {
    return fSelectionMessage != nullptr ? fSelectionMessage->what : 0;
}

BMessage* BListView::InvocationMessage() const {
    return Message();
}

uint32 BListView::InvocationCommand() const {
    return Command();
}

void BListView::SetListType(list_view_type type) {
    fListType = type;
    // Narrowing keeps the first selected item: with 2 and 5 selected, CurrentSelection(1) is 5, so
    // Select(2) runs and drops 5.
    if (type == B_SINGLE_SELECTION_LIST && CurrentSelection(1) >= 0)
        Select(CurrentSelection(0));
}

list_view_type BListView::ListType() const {
    return fListType;
}

void BListView::Select(int32 index, bool extend) {
    Select(index, index, extend);
}

// Selects from and to inclusive in one pass over the list. A range that is reversed or reaches
// outside the list is ignored and leaves the selection alone.
void BListView::Select(int32 from, int32 to, bool extend) {
    if (from < 0 || to < from || to >= CountItems())
        return;
    if (fListType == B_SINGLE_SELECTION_LIST) {
        // Only the range's end counts here: Select(2, 5) selects 5.
        from = to;
        extend = false;
    }
    bool changed = false;
    for (int32 index = 0; index < CountItems(); index++) {
        const bool inside = index >= from && index <= to;
        if (inside || !extend) {
            // Compared before SetSelected makes the two equal. Selecting what is already selected
            // leaves this false, and no message goes out.
            changed = changed || fItems[index]->IsSelected() != inside;
            SetSelected(index, inside);
        }
    }
    fLastSelected = to;
    // An extending selection keeps the anchor it started from, unless there was none.
    if (fAnchor < 0 || !extend)
        fAnchor = from;
    SelectionDone(changed);
}

bool BListView::IsItemSelected(int32 index) const {
    const BListItem* item = ItemAt(index);
    return item != nullptr && item->IsSelected();
}

int32 BListView::CurrentSelection(int32 index) const {
    for (int32 at = 0; at < CountItems(); at++) {
        // The && lets index count down on selected items only: with 1 and 4 selected, an index of
        // 1 drops to 0 at item 1 and matches at item 4.
        if (fItems[at]->IsSelected() && index-- == 0)
            return at;
    }
    return -1;
}

void BListView::DeselectAll() {
    // No index lies within -1 to -1, so no item is spared.
    DeselectExcept(-1, -1);
}

void BListView::DeselectExcept(int32 exceptFrom, int32 exceptTo) {
    bool changed = false;
    for (int32 index = 0; index < CountItems(); index++) {
        if ((index < exceptFrom || index > exceptTo) && fItems[index]->IsSelected()) {
            SetSelected(index, false);
            changed = true;
        }
    }
    SelectionDone(changed);
}

void BListView::Deselect(int32 index) {
    if (!IsItemSelected(index))
        return;
    SetSelected(index, false);
    SelectionDone(true);
}

// Scrolls no further than needed: an item above the view lands at its top, one below at its
// bottom. With nothing selected the frame is invalid and the view stays.
void BListView::ScrollToSelection() {
    const BRect item = ItemFrame(CurrentSelection());
    const BRect bounds = Bounds();
    if (!item.IsValid())
        return;
    if (item.top < bounds.top)
        ScrollTo(bounds.left, item.top);
    else if (item.bottom > bounds.bottom)
        ScrollTo(bounds.left, item.bottom - bounds.Height());
}

bool BListView::SwapItems(int32 a, int32 b) {
    if (ItemAt(a) == nullptr || ItemAt(b) == nullptr)
        return false;
    std::swap(fItems[a], fItems[b]);
    ItemsChanged();
    return true;
}

bool BListView::MoveItem(int32 from, int32 to) {
    if (ItemAt(from) == nullptr || ItemAt(to) == nullptr)
        return false;
    BListItem* item = fItems[from];
    // Erasing first makes the second argument the item's final index: moving 0 to 2 in A, B, C, D
    // gives B, C, A, D.
    fItems.erase(fItems.begin() + from);
    fItems.insert(fItems.begin() + to, item);
    ItemsChanged();
    return true;
}

// The old item is deselected and let go, neither deleted nor returned, so the caller needs its own
// pointer to it.
bool BListView::ReplaceItem(int32 index, BListItem* item) {
    if (ItemAt(index) == nullptr || item == nullptr)
        return false;
    const bool wasSelected = fItems[index]->IsSelected();
    fItems[index]->Deselect();
    fItems[index] = item;
    BFont font;
    GetFont(&font);
    item->Update(this, &font);
    ItemsChanged();
    SelectionDone(wasSelected);
    return true;
}

void BListView::SortItems(int (*compare)(const void*, const void*)) {
    // Stable, so items that compare equal keep their order. The selection moves along, being
    // stored in the items.
    std::stable_sort(fItems.begin(), fItems.end(), [compare](BListItem* a, BListItem* b) {
        // The platform's comparisons take pointers to the elements, as qsort passes them.
        return compare(&a, &b) < 0;
    });
    ItemsChanged();
}

status_t BListView::Invoke(BMessage* message) {
    BMessage* model = message != nullptr ? message : Message();
    if (model == nullptr)
        return B_BAD_VALUE;
    // The indices go into a copy, so neither the caller's message nor the stored one is changed.
    BMessage copy(*model);
    SendWithIndices(&copy);
    return B_OK;
}

void BListView::SelectionChanged() {}

void BListView::AttachedToWindow() {
    BFont font;
    GetFont(&font);
    // The view's font may not be the one the items were last updated with. Their heights can
    // change with it, hence the dropped tops.
    for (BListItem* item : fItems)
        item->Update(this, &font);
    fTopsValid = false;
    FixupScrollBar();
}

void BListView::Draw(BRect updateRect) {
    UpdateTops();
    // From the item holding the update's top: only what is in view is drawn.
    const auto after = std::upper_bound(fTops.begin(), fTops.end() - 1, updateRect.top);
    // The max covers an empty list and an update that starts above the first item, where the
    // search ends at position 0 and would give -1.
    const int32 first = std::max<int32>(0, static_cast<int32>(after - fTops.begin()) - 1);
    for (int32 index = first; index < CountItems() && fTops[index] <= updateRect.bottom; index++) {
        const BRect frame(Bounds().left, fTops[index], Bounds().right, fTops[index + 1] - 1);
        fItems[index]->DrawItem(this, frame, false);
    }
}

void BListView::FrameResized(float, float) {
    FixupScrollBar();
}

// Without a current message this counts as a plain single click. A click below the last item
// leaves the selection as it is.
void BListView::MouseDown(BPoint where) {
    MakeFocus(true);
    int32 modifiersHeld = 0;
    int32 clicks = 1;
    if (const BMessage* current = Window() != nullptr ? Window()->CurrentMessage() : nullptr) {
        current->FindInt32("modifiers", &modifiersHeld);
        current->FindInt32("clicks", &clicks);
    }
    const int32 index = IndexOf(where);
    if (index >= 0)
        ClickAt(index, static_cast<uint32>(modifiersHeld), clicks);
}

// List commands are single bytes; longer sequences, such as UTF-8 characters beyond ASCII, go to
// BView, as do bytes without a case here.
void BListView::KeyDown(const char* bytes, int32 numBytes) {
    if (numBytes != 1) {
        BView::KeyDown(bytes, numBytes);
        return;
    }
    int32 modifiersHeld = 0;
    if (const BMessage* current = Window() != nullptr ? Window()->CurrentMessage() : nullptr)
        current->FindInt32("modifiers", &modifiersHeld);
    const bool extend = (modifiersHeld & B_SHIFT_KEY) != 0;
    // A page is counted in default steps: a Height() of 160 moves 10 items, and a very low view
    // still moves 1.
    const int32 page = std::max<int32>(1, static_cast<int32>(Bounds().Height() / kDefaultStep));
    switch (bytes[0]) {
        case B_UP_ARROW:
            MoveSelection(-1, extend);
            return;
        case B_DOWN_ARROW:
            MoveSelection(1, extend);
            return;
        case B_PAGE_UP:
            MoveSelection(-page, extend);
            return;
        case B_PAGE_DOWN:
            MoveSelection(page, extend);
            return;
        case B_HOME:
            // The whole count is enough to reach the end from anywhere, as MoveSelection clamps
            // the result.
            MoveSelection(-CountItems(), extend);
            return;
        case B_END:
            MoveSelection(CountItems(), extend);
            return;
        case B_ENTER:
        case B_SPACE:
            // The key is used up even when nothing is selected.
            if (CurrentSelection() >= 0)
                Invoke();
            return;
    }
    BView::KeyDown(bytes, numBytes);
}

void BListView::TargetedByScrollView(BScrollView*) {
    FixupScrollBar();
}

// Either pointer may be null. A rectangle's height is bottom minus top, so items 100 high in all
// give 99.
void BListView::GetPreferredSize(float* width, float* height) {
    if (width != nullptr)
        *width = Bounds().Width();
    if (height != nullptr)
        *height = std::max(0.0f, DataHeight() - 1);
}

void BListView::ShowItems(std::vector<BListItem*> items, bool hid) {
    BFont font;
    GetFont(&font);
    for (BListItem* item : items)
        item->Update(this, &font);
    fItems = std::move(items);
    // Old indices mean nothing in the new list, so the anchor is forgotten and the arrows go on
    // from the first selected item, if there is one.
    fAnchor = -1;
    fLastSelected = CurrentSelection();
    ItemsChanged();
    SelectionDone(hid);
}

// Fills one entry more than there are items, so that the last item has a next top too. Heights 20,
// 0 and 30 give 0, 20, 21 and 51: the least height of 1 keeps the tops rising, which the binary
// searches and the frames rely on.
void BListView::UpdateTops() const {
    if (fTopsValid)
        return;
    fTops.resize(fItems.size() + 1);
    float top = 0;
    for (size_t index = 0; index < fItems.size(); index++) {
        fTops[index] = top;
        top += std::max(1.0f, fItems[index]->Height());
    }
    fTops[fItems.size()] = top;
    fTopsValid = true;
}

float BListView::DataHeight() const {
    UpdateTops();
    return fTops.back();
}

void BListView::FixupScrollBar() {
    BScrollBar* bar = ScrollBar(B_VERTICAL);
    if (bar == nullptr)
        return;
    const float visible = Bounds().Height() + 1;
    const float data = DataHeight();
    const float step = fItems.empty() ? kDefaultStep : std::max(1.0f, fItems[0]->Height());
    // The range is what does not fit: items 500 high in a view of 200 give 0 to 300 and a
    // proportion of 0.4.
    bar->SetRange(0, std::max(0.0f, data - visible));
    bar->SetProportion(data > 0 ? std::min(1.0f, visible / data) : 1);
    // The big step keeps one small step of the old page in view: 20 and 180 for items 20 high in a
    // view of 200.
    bar->SetSteps(step, std::max(step, visible - step));
}

void BListView::ItemsChanged() {
    fTopsValid = false;
    FixupScrollBar();
    Invalidate();
}

// Expects a valid index. It reports nothing, so a caller can change many items and then call
// SelectionDone once.
void BListView::SetSelected(int32 index, bool selected) {
    BListItem* item = fItems[index];
    if (item->IsSelected() == selected)
        return;
    if (selected)
        item->Select();
    else
        item->Deselect();
    InvalidateItem(index);
}

void BListView::SelectionDone(bool changed) {
    if (!changed)
        return;
    SelectionChanged();
    if (fSelectionMessage != nullptr) {
        // A copy, so that this selection's indices do not stay in the stored message.
        BMessage copy(*fSelectionMessage);
        SendWithIndices(&copy);
    }
}

void BListView::ClickAt(int32 index, uint32 modifiers, int32 clicks) {
    // The first click of a double click has normally selected the item, so the second finds it
    // selected and invokes.
    if (clicks >= 2 && IsItemSelected(index)) {
        Invoke();
        return;
    }
    const bool multiple = fListType == B_MULTIPLE_SELECTION_LIST;
    if (multiple && (modifiers & B_SHIFT_KEY) != 0 && fAnchor >= 0) {
        const int32 anchor = fAnchor;
        Select(std::min(anchor, index), std::max(anchor, index), false);
        // Select has put the anchor at the range's start and the moving end at its end, so both
        // are set again: with an anchor of 5, a Shift click on 3 selects 3 to 5 but keeps 5 as the
        // anchor and 3 as the moving end.
        fAnchor = anchor;
        fLastSelected = index;
        return;
    }
    if (multiple && (modifiers & B_COMMAND_KEY) != 0) {
        if (IsItemSelected(index)) {
            Deselect(index);
        } else {
            SetSelected(index, true);
            SelectionDone(true);
        }
        fAnchor = index;
        fLastSelected = index;
        return;
    }
    Select(index);
}

void BListView::MoveSelection(int32 delta, bool extend) {
    if (fItems.empty())
        return;
    // With no last selection the arrows come in from outside: down starts at -1 and reaches 0, up
    // starts at CountItems() and reaches the last item. The clamp stops at both ends without
    // wrapping.
    const int32 from = fLastSelected >= 0 ? fLastSelected : (delta > 0 ? -1 : CountItems());
    const int32 to = std::clamp(from + delta, 0, CountItems() - 1);
    if (extend && fListType == B_MULTIPLE_SELECTION_LIST && fAnchor >= 0) {
        const int32 anchor = fAnchor;
        Select(std::min(anchor, to), std::max(anchor, to), false);
        fAnchor = anchor;
        fLastSelected = to;
    } else {
        Select(to);
    }
    const BRect frame = ItemFrame(to);
    const BRect bounds = Bounds();
    if (frame.top < bounds.top)
        ScrollTo(bounds.left, frame.top);
    else if (frame.bottom > bounds.bottom)
        ScrollTo(bounds.left, frame.bottom - bounds.Height());
}

void BListView::SendWithIndices(BMessage* message) {
    // Indices already in the message would otherwise mix with the ones added below.
    message->RemoveName("index");
    for (int32 index = 0; index < CountItems(); index++) {
        if (fItems[index]->IsSelected())
            message->AddInt32("index", index);
    }
    const BMessenger target = IsTargetSet() ? Messenger() : BMessenger(Window());
    BMessage invocation;
    MakeInvocation(message, this, &invocation);
    SendInvocation(&invocation, target);
}
