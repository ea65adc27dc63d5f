/*
 * Keeps done and undone changes on two stacks, and undo() and redo() move the top entry across. An
 * entry keeps its state number on the way, so state() returns to an earlier value after an undo.
 */
#include "EditHistory.h"

// Numbers are not reused: if change 5 is the latest and is undone, the next change gets 6, so
// state 5 cannot come to mean something else.
void EditHistory::done(Change change) {
    redoable_.clear();
    undoable_.push_back(Entry{std::move(change), ++lastState_});
}

bool EditHistory::undo() {
    if (undoable_.empty())
        return false;
    Entry entry = std::move(undoable_.back());
    undoable_.pop_back();
    entry.change.undo();
    redoable_.push_back(std::move(entry));
    return true;
}

bool EditHistory::redo() {
    if (redoable_.empty())
        return false;
    Entry entry = std::move(redoable_.back());
    redoable_.pop_back();
    entry.change.redo();
    undoable_.push_back(std::move(entry));
    return true;
}

std::uint64_t EditHistory::state() const {
    return undoable_.empty() ? 0 : undoable_.back().state;
}
