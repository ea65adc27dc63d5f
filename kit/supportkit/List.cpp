#include <List.h>

#include <algorithm>

BList::BList(int32 blockSize) : fBlockSize(blockSize > 0 ? blockSize : 20) {
    fItems.reserve(fBlockSize);
}

bool BList::AddItem(void* item) {
    if (fItems.size() == fItems.capacity())
        fItems.reserve(fItems.size() + fBlockSize);
    fItems.push_back(item);
    return true;
}

bool BList::AddItem(void* item, int32 index) {
    if (index < 0 || index > CountItems())
        return false;
    fItems.insert(fItems.begin() + index, item);
    return true;
}

bool BList::RemoveItem(void* item) {
    auto it = std::find(fItems.begin(), fItems.end(), item);
    if (it == fItems.end())
        return false;
    fItems.erase(it);
    return true;
}

void* BList::RemoveItem(int32 index) {
    if (index < 0 || index >= CountItems())
        return nullptr;
    void* item = fItems[index];
    fItems.erase(fItems.begin() + index);
    return item;
}

void BList::MakeEmpty() {
    fItems.clear();
}

void* BList::ItemAt(int32 index) const {
    if (index < 0 || index >= CountItems())
        return nullptr;
    return fItems[index];
}

void* BList::FirstItem() const {
    return ItemAt(0);
}

void* BList::LastItem() const {
    return ItemAt(CountItems() - 1);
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
