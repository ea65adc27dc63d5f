#ifndef KORVALINT_EDIT_HISTORY_H
#define KORVALINT_EDIT_HISTORY_H

// The builder's undo and redo: each change done is kept with the two steps that take it back
// and do it again. A state number names where the history stands, so a document can tell
// whether it is where it was saved.
#include <cstdint>
#include <functional>
#include <vector>

class EditHistory {
public:
    struct Change {
        std::function<void()> undo;
        std::function<void()> redo;
    };

    // A change just done: it can be undone; what was undone before can no longer be redone.
    void done(Change change);
    // The last change done, still going on (a window resized further), now does `redo`
    // when done again; false when there is no change to undo.
    bool redoLastAs(std::function<void()> redo);
    // False when there is nothing to undo or redo.
    bool undo();
    bool redo();

    // Differs for every distinct state the history has stood in; 0 before any change.
    std::uint64_t state() const;

private:
    struct Entry {
        Change change;
        std::uint64_t state;
    };

    // Takes the last entry of `from`, runs its `action` and puts it at the end of `to`.
    static bool step(
        std::vector<Entry>& from, std::vector<Entry>& to, std::function<void()> Change::*action);

    std::vector<Entry> undoable_;
    std::vector<Entry> redoable_;  // the last undone at the back
    std::uint64_t lastState_ = 0;
};

#endif
