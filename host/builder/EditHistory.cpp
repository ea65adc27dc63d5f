/*
 * Keeps two stacks of entries, and each undo or redo moves one entry from the back of one to the
 * back of the other; the number on the undo stack's last entry is the state.
 */
#include "EditHistory.h"

void EditHistory::done(Change change) {
    redoable_.clear();
    // lastState_ never goes back: with changes 1 and 2 done and 2 undone, state() is 1 again, and
    // a new change gets 3.
    undoable_.push_back(Entry{std::move(change), ++lastState_});
}

bool EditHistory::redoLastAs(std::function<void()> redo) {
    if (undoable_.empty())
        return false;
    undoable_.back().change.redo = std::move(redo);
    return true;
}

bool EditHistory::undo() {
    return step(undoable_, redoable_, &Change::undo);
}

bool EditHistory::redo() {
    return step(redoable_, undoable_, &Change::redo);
}

bool EditHistory::step(
    std::vector<Entry>& from, std::vector<Entry>& to, std::function<void()> Change::*action) {
    if (from.empty())
        return false;
    Entry entry = std::move(from.back());
    from.pop_back();
    (entry.change.*action)();
    to.push_back(std::move(entry));
    return true;
}

std::uint64_t EditHistory::state() const {
    return undoable_.empty() ? 0 : undoable_.back().state;
}
