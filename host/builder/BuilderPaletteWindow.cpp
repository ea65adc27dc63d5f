#include "BuilderPaletteWindow.h"

#include "PaletteEntryView.h"

#include <View.h>

namespace {

const float kMargin = 6;

}  // namespace

TBuilderPaletteWindow::TBuilderPaletteWindow(
    BRect frame, const std::vector<Entry>& entries, const BMessenger& designWindow)
    : TBuilderToolWindow(kTitle, frame, designWindow) {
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
