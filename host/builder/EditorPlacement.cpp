/*
 * Moves and widens a property editor that opened at the default frame, all under its window lock,
 * which both ways out after Lock() give back.
 */
#include "EditorPlacement.h"

#include <Desktop.h>
#include <PropertyEditorWindow.h>
#include <View.h>

#include <algorithm>
#include <string>

void EditorPlacement::beside(TPropertyEditorWindow* editor, BRect anchor) {
    if (editor == nullptr || !editor->Lock())
        return;
    // At any other frame, the editor took the one it had stored.
    const std::string title = editor->Title();
    BView* content = editor->ChildAt(0);
    if (editor->Frame() != TPropertyEditorWindow::DefaultFrame() || content == nullptr) {
        editor->Unlock();
        return;
    }
    const BRect screen = BDesktop::Default().Frame();
    const float width =
        std::max(kSmallestWidth, content->StringWidth(title.c_str()) + kTitleBarRoom);
    const float height = editor->Bounds().Height();
    const float left = std::max(screen.left, std::min(anchor.left, screen.right - width));
    // With a screen bottom of 767 and a height of 200, an anchor ending at 500 gives 501, as 701
    // fits; one from 580 to 600 would reach 801, so the editor goes above, at 580 - 1 - 200 = 379.
    const float top =
        anchor.bottom + 1 + height <= screen.bottom ? anchor.bottom + 1 : anchor.top - 1 - height;
    editor->MoveTo(left, std::max(screen.top, top));
    editor->ResizeTo(width, height);
    editor->Unlock();
}
