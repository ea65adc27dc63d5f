#ifndef KORVALINT_EDITOR_PLACEMENT_H
#define KORVALINT_EDITOR_PLACEMENT_H

// Where the builder opens a property editor that remembers no frame of its own: just under
// what it edits (or above, near the screen's bottom), wide enough for the whole of its title.
#include <Rect.h>

class TPropertyEditorWindow;

class EditorPlacement {
public:
    // The room a window manager's title bar takes beside the title: its icon and buttons.
    static constexpr float kTitleBarRoom = 120;
    static constexpr float kSmallestWidth = 300;

    // `anchor`: what the editor edits, in screen coordinates (a row of the properties). An
    // editor that opened at a frame it had stored stays there. Null: nothing.
    static void beside(TPropertyEditorWindow* editor, BRect anchor);
};

#endif
