/*
 * Stacks one row for each palette entry in a tool window, widening the window first if the entries
 * need it. The width has to be settled before the content view and rows are made, since both take
 * theirs from Bounds().
 */
#include "BuilderPaletteWindow.h"

#include "PaletteEntryView.h"

#include <View.h>

#include <algorithm>

namespace {

const float kMargin = 6;

}  // namespace

TBuilderPaletteWindow::TBuilderPaletteWindow(
    BRect frame, const std::vector<Entry>& entries, const BMessenger& designWindow)
    : TBuilderToolWindow(kTitle, frame, designWindow) {
    const float width = WidthFor(entries);
    if (Bounds().Width() < width)
        ResizeTo(width, Bounds().Height());
    BView* content = new BView(Bounds(), "palette", B_FOLLOW_ALL_SIDES, B_WILL_DRAW);
    content->SetViewColor(219, 219, 219);
    AddChild(content);
    float top = kMargin;
    for (const Entry& entry : entries) {
        BRect row(kMargin, top, Bounds().right - kMargin, top + TPaletteEntryView::kHeight);
        content->AddChild(new TPaletteEntryView(
            row, entry.kind.c_str(), entry.label.c_str(), entry.version.c_str()));
        top = row.bottom + kMargin;
    }
}

// Measures each entry with a temporary view that is never added to a window. A widest entry of 88
// gives 100, with a margin of 6 on both sides.
float TBuilderPaletteWindow::WidthFor(const std::vector<Entry>& entries) {
    float widest = 0;
    for (const Entry& entry : entries) {
        TPaletteEntryView measured(
            BRect(), entry.kind.c_str(), entry.label.c_str(), entry.version.c_str());
        float width = 0;
        measured.GetPreferredSize(&width, nullptr);
        widest = std::max(widest, width);
    }
    return widest + 2 * kMargin;
}
