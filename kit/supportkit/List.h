#ifndef KORVALINT_LIST_H
#define KORVALINT_LIST_H

// An ordered list of untyped pointers; it owns none of the items.
#include <SupportDefs.h>

#include <vector>

class BList {
public:
    explicit BList(int32 blockSize = 20);
    BList(const BList& other) = default;
    BList& operator=(const BList& other) = default;
    virtual ~BList() = default;

    bool operator==(const BList& other) const { return fItems == other.fItems; }
    bool operator!=(const BList& other) const { return fItems != other.fItems; }

    // Adding and removing; an index out of range changes nothing and gives false or NULL.
    bool AddItem(void* item);
    bool AddItem(void* item, int32 index);
    bool AddList(const BList* list);
    bool AddList(const BList* list, int32 index);
    bool RemoveItem(void* item);
    void* RemoveItem(int32 index);
    bool RemoveItems(int32 index, int32 count);
    bool ReplaceItem(int32 index, void* item);
    void MakeEmpty();

    // Reordering. SortItems hands the comparison pointers to two items (void** each, as
    // qsort does) and keeps equal items in their order.
    void SortItems(int (*compareFunc)(const void*, const void*));
    bool SwapItems(int32 indexA, int32 indexB);
    bool MoveItem(int32 fromIndex, int32 toIndex);

    // Reading.
    void* ItemAt(int32 index) const;
    void* ItemAtFast(int32 index) const { return fItems[index]; }
    void* FirstItem() const;
    void* LastItem() const;
    // The items in order, valid until the list changes; NULL when it is empty.
    void* Items() const;
    int32 IndexOf(void* item) const;
    bool HasItem(void* item) const;
    int32 CountItems() const;
    bool IsEmpty() const;

    // Calls `function` on each item in order until it returns true.
    void DoForEach(bool (*function)(void* item));
    void DoForEach(bool (*function)(void* item, void* argument), void* argument);

    int32 BlockSize() const { return fBlockSize; }

private:
    bool IsIndex(int32 index) const { return index >= 0 && index < CountItems(); }

    int32 fBlockSize;
    std::vector<void*> fItems;
};

#endif
