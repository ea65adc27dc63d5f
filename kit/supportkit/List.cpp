/*
 * Keeps untyped pointers in a vector and checks indexes before touching it. Items are compared by
 * address and never freed, so removing or clearing leaves the objects to the caller. The searching
 * methods rest on IndexOf or the same linear search, and the readers by position go through
 * ItemAt, which gives NULL outside the list.
 */
#include <List.h>

#include <algorithm>

BList::BList(int32 blockSize) : fBlockSize(blockSize > 0 ? blockSize : 20) {
    fItems.reserve(fBlockSize);
}

bool BList::AddItem(void* item) {
    // Room is added a block at a time: with a block size of 20, a full list of 20 asks for 40.
    // Inserting at an index leaves growth to the vector.
    if (fItems.size() == fItems.capacity())
        fItems.reserve(fItems.size() + fBlockSize);
    fItems.push_back(item);
    return true;
}

bool BList::AddItem(void* item, int32 index) {
    // An index equal to the count is allowed and appends.
    if (index < 0 || index > CountItems())
        return false;
    fItems.insert(fItems.begin() + index, item);
    return true;
}

bool BList::AddList(const BList* list) {
    return list != nullptr && AddList(list, CountItems());
}

bool BList::AddList(const BList* list, int32 index) {
    if (list == nullptr || index < 0 || index > CountItems())
        return false;
    // A copy first: the list may be this one.
    std::vector<void*> added = list->fItems;
    fItems.insert(fItems.begin() + index, added.begin(), added.end());
    return true;
}

bool BList::RemoveItem(void* item) {
    // Only the first match goes; later duplicates stay.
    auto it = std::find(fItems.begin(), fItems.end(), item);
    if (it == fItems.end())
        return false;
    fItems.erase(it);
    return true;
}

void* BList::RemoveItem(int32 index) {
    if (index < 0 || index >= CountItems())
        return nullptr;
    // A stored NULL gives the same result as a bad index.
    void* item = fItems[index];
    fItems.erase(fItems.begin() + index);
    return item;
}

bool BList::RemoveItems(int32 index, int32 count) {
    if (!IsIndex(index) || count < 0)
        return false;
    auto first = fItems.begin() + index;
    // The count is cut to what remains, without adding index and count, which could overflow: with
    // 5 items, index 3 and count 10 remove 2.
    fItems.erase(first, first + std::min(count, CountItems() - index));
    return true;
}

bool BList::ReplaceItem(int32 index, void* item) {
    if (!IsIndex(index))
        return false;
    fItems[index] = item;
    return true;
}

void BList::MakeEmpty() {
    fItems.clear();
}

void BList::SortItems(int (*compareFunc)(const void*, const void*)) {
    if (compareFunc == nullptr)
        return;
    // The comparison gets the addresses of the list's slots, so it must dereference once to reach
    // an item.
    std::stable_sort(fItems.begin(), fItems.end(),
        [compareFunc](void* const& a, void* const& b) { return compareFunc(&a, &b) < 0; });
}

bool BList::SwapItems(int32 indexA, int32 indexB) {
    if (!IsIndex(indexA) || !IsIndex(indexB))
        return false;
    std::swap(fItems[indexA], fItems[indexB]);
    return true;
}

bool BList::MoveItem(int32 fromIndex, int32 toIndex) {
    if (!IsIndex(fromIndex) || !IsIndex(toIndex))
        return false;
    auto from = fItems.begin() + fromIndex;
    auto to = fItems.begin() + toIndex;
    // Items between the two places shift by one to close the gap. Moving 0 to 2 turns A B C D into
    // B C A D; moving 3 to 1 turns it into A D B C. Equal indexes change nothing.
    if (fromIndex < toIndex)
        std::rotate(from, from + 1, to + 1);
    else
        std::rotate(to, from, from + 1);
    return true;
}

void* BList::ItemAt(int32 index) const {
    return IsIndex(index) ? fItems[index] : nullptr;
}

void* BList::FirstItem() const {
    return ItemAt(0);
}

void* BList::LastItem() const {
    // On an empty list this asks for -1, which ItemAt answers with NULL.
    return ItemAt(CountItems() - 1);
}

void* BList::Items() const {
    return fItems.empty() ? nullptr : const_cast<void**>(fItems.data());
}

int32 BList::IndexOf(void* item) const {
    auto it = std::find(fItems.begin(), fItems.end(), item);
    return it == fItems.end() ? -1 : static_cast<int32>(it - fItems.begin());
}

bool BList::HasItem(void* item) const {
    return IndexOf(item) >= 0;
}

int32 BList::CountItems() const {
    return static_cast<int32>(fItems.size());
}

bool BList::IsEmpty() const {
    return fItems.empty();
}

void BList::DoForEach(bool (*function)(void* item)) {
    if (function == nullptr)
        return;
    // The function must not add or remove items, since that can invalidate the loop's iterators.
    for (void* item : fItems) {
        if (function(item))
            return;
    }
}

void BList::DoForEach(bool (*function)(void* item, void* argument), void* argument) {
    if (function == nullptr)
        return;
    for (void* item : fItems) {
        if (function(item, argument))
            return;
    }
}
