#ifndef KORVALINT_BUILDER_SELECTION_H
#define KORVALINT_BUILDER_SELECTION_H

// The components the builder's user has selected, by the builder's ids, in the order they
// were selected.
#include <cstddef>
#include <vector>

class Selection {
public:
    void clear();
    // Just `id`.
    void only(int id);
    // Adds `id` when it is not selected, takes it out when it is.
    void toggle(int id);
    void add(int id);
    void remove(int id);

    bool contains(int id) const;
    bool empty() const { return ids_.empty(); }
    std::size_t size() const { return ids_.size(); }
    // The one selected first; 0 when none is.
    int first() const;
    const std::vector<int>& ids() const { return ids_; }

private:
    std::vector<int> ids_;
};

#endif
