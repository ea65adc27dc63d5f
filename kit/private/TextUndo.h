#ifndef KORVALINT_TEXT_UNDO_H
#define KORVALINT_TEXT_UNDO_H

// Kit-private: source files outside the kit should not include this header.
// A text view's one step of undo, as the platform keeps it: what the last edit took out at an
// offset and what it put in. Taking the step back gives the edit that undoes it, and the step
// then redoes. Typing grows the step while it goes on where it stopped (Backspace and Delete at
// its end included).
#include <TextView.h>

#include <string>

class TextUndo {
public:
    struct Edit {
        int32 offset = 0;
        std::string removed;
        std::string inserted;
    };

    undo_state State(bool* isRedo) const;
    void Forget();
    // An edit of `kind` replaced `removed` at `offset` with `inserted`.
    void Record(undo_state kind, const Edit& edit);
    // The edit that undoes (or redoes) the step: at `offset`, `inserted` gives way to `removed`.
    // False when there is no step.
    bool Take(Edit* edit);

private:
    // Folds a typing edit into the typing step; false when it does not go on from it.
    bool GoOnTyping(const Edit& edit);

    undo_state fKind = B_UNDO_UNAVAILABLE;
    Edit fStep;
    bool fRedo = false;
};

#endif
