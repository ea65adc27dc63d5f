/*
 * Keeps one edit that can be undone and then redone. Record replaces the step or, for typing, lets
 * GoOnTyping extend it. Take hands out a copy and swaps the step's two texts, so the next Take
 * gives the reverse.
 */
#include <TextUndo.h>

namespace {

int32 Length(const std::string& text) {
    return static_cast<int32>(text.size());
}

}  // namespace

undo_state TextUndo::State(bool* isRedo) const {
    if (isRedo != nullptr)
        *isRedo = fRedo;
    return fKind;
}

void TextUndo::Forget() {
    fKind = B_UNDO_UNAVAILABLE;
    fStep = Edit();
    fRedo = false;
}

void TextUndo::Record(undo_state kind, const Edit& edit) {
    if (kind == B_UNDO_TYPING && GoOnTyping(edit))
        return;
    fKind = kind;
    fStep = edit;
    fRedo = false;
}

bool TextUndo::Take(Edit* edit) {
    if (fKind == B_UNDO_UNAVAILABLE)
        return false;
    *edit = fStep;
    std::swap(fStep.removed, fStep.inserted);
    fRedo = !fRedo;
    return true;
}

bool TextUndo::GoOnTyping(const Edit& edit) {
    // A step that was just undone does not grow; the next typing starts a new one.
    if (fKind != B_UNDO_TYPING || fRedo)
        return false;
    const int32 end = fStep.offset + Length(fStep.inserted);
    if (edit.removed.empty()) {
        if (edit.offset != end)
            return false;
        fStep.inserted += edit.inserted;
        return true;
    }
    if (!edit.inserted.empty())
        return false;
    if (edit.offset == end) {
        // Delete at the step's end: the bytes after it go too.
        fStep.removed += edit.removed;
        return true;
    }
    if (edit.offset + Length(edit.removed) != end)
        return false;
    // With "abc" typed at 5, end is 8: taking out "c" at 7 erases from index 2 and leaves "ab".
    if (edit.offset >= fStep.offset) {
        // Backspace over what was typed.
        fStep.inserted.erase(edit.offset - fStep.offset);
        return true;
    }
    // Backspace past the typed bytes: those before the step come out too.
    fStep.removed = edit.removed.substr(0, fStep.offset - edit.offset) + fStep.removed;
    // The other removed bytes were typed in this step, so undo must not bring them back: with "ab"
    // typed at 5 and 4 bytes taken out at 3, only the first 2 join `removed`.
    fStep.inserted.clear();
    fStep.offset = edit.offset;
    return true;
}
