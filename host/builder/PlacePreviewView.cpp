/*
 * Strokes two nested outlines and leaves the inside unpainted.
 */
#include "PlacePreviewView.h"

#include <InterfaceDefs.h>

namespace {

const rgb_color kOutline = {0, 0, 200, 255};

}  // namespace

TPlacePreviewView::TPlacePreviewView(BRect frame)
    : BView(frame, "preview", B_FOLLOW_NONE, B_WILL_DRAW) {
    // With no background colour, nothing is filled in before Draw, so what lies beneath stays
    // visible.
    SetViewColor(B_TRANSPARENT_COLOR);
}

void TPlacePreviewView::Draw(BRect) {
    SetHighColor(kOutline);
    StrokeRect(Bounds());
    StrokeRect(Bounds().InsetByCopy(1, 1), B_MIXED_COLORS);
}
