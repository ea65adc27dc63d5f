/*
 * Keeps a duplicate-free list of ids in selection order, so an id toggled off and on again moves
 * to the end, which may change what first() returns.
 */
#include "Selection.h"

#include <algorithm>

void Selection::clear() {
    ids_.clear();
}

void Selection::only(int id) {
    ids_.assign(1, id);
}

void Selection::toggle(int id) {
    if (contains(id))
        remove(id);
    else
        add(id);
}

void Selection::add(int id) {
    if (!contains(id))
        ids_.push_back(id);
}

void Selection::remove(int id) {
    ids_.erase(std::remove(ids_.begin(), ids_.end(), id), ids_.end());
}

bool Selection::contains(int id) const {
    return std::find(ids_.begin(), ids_.end(), id) != ids_.end();
}

int Selection::first() const {
    return ids_.empty() ? 0 : ids_.front();
}
