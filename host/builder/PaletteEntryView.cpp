/*
 * Draws a framed line of text and, on a press, starts a drag whose message carries the kind, not
 * the text shown.
 */
#include "PaletteEntryView.h"

#include "BuilderMessages.h"

#include <InterfaceDefs.h>
#include <Message.h>

namespace {

const float kTextLeft = 8;

}  // namespace

TPaletteEntryView::TPaletteEntryView(
    BRect frame, const char* kind, const char* label, const char* version)
    : BView(frame, kind, B_FOLLOW_LEFT_RIGHT | B_FOLLOW_TOP, B_WILL_DRAW), fKind(kind),
      fText(std::string(label) + "  " + version) {
    SetViewColor(255, 255, 255);
}

void TPaletteEntryView::GetPreferredSize(float* width, float* height) {
    // The margin counts twice, left and right of the text. Either pointer may be null, and that
    // measure is then left out.
    if (width != nullptr)
        *width = StringWidth(fText.c_str()) + 2 * kTextLeft;
    if (height != nullptr)
        *height = kHeight;
}

void TPaletteEntryView::Draw(BRect) {
    SetHighColor(ui_color(B_CONTROL_BORDER_COLOR));
    StrokeRect(Bounds());
    SetHighColor(ui_color(B_CONTROL_TEXT_COLOR));
    DrawString(fText.c_str(), BPoint(kTextLeft, 16));
}

void TPaletteEntryView::MouseDown(BPoint) {
    BPoint where;
    uint32 buttons = 0;
    GetMouse(&where, &buttons);
    // A button let go before this runs leaves nothing to drag with, so no drag starts.
    if (buttons == 0)
        return;
    BMessage drag(builder::kPlaceComponent);
    drag.AddString("kind", fKind.c_str());
    DragMessage(&drag, Bounds());
}
