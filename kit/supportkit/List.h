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

    bool AddItem(void* item);
    bool AddItem(void* item, int32 index);
    bool RemoveItem(void* item);
    void* RemoveItem(int32 index);
    void MakeEmpty();

    void* ItemAt(int32 index) const;
    void* FirstItem() const;
    void* LastItem() const;
    int32 IndexOf(void* item) const;
    bool HasItem(void* item) const;
    int32 CountItems() const;
    bool IsEmpty() const;

    int32 BlockSize() const { return fBlockSize; }

private:
    int32 fBlockSize;
    std::vector<void*> fItems;
};

#endif
