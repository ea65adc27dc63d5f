/*
 * Shows one line of text, centred in height and placed across by its alignment, on the parent's
 * view colour, which is read when the view is attached.
 */
#include <StringView.h>

#include <TextAlignment.h>

#include <cmath>

BStringView::BStringView(
    BRect frame, const char* name, const char* text, uint32 resizingMode, uint32 flags)
    : BView(frame, name, resizingMode, flags), fText(text != nullptr ? text : "") {}

BStringView::~BStringView() = default;

void BStringView::SetText(const char* text) {
    fText = text != nullptr ? text : "";
    Invalidate();
}

const char* BStringView::Text() const {
    return fText.c_str();
}

void BStringView::SetAlignment(alignment flag) {
    fAlignment = flag;
    Invalidate();
}

alignment BStringView::Alignment() const {
    return fAlignment;
}

void BStringView::Draw(BRect) {
    font_height height;
    GetFontHeight(&height);
    // Bounds().Height() is one less than the rows covered. With 20 rows, ascent 9 and descent 3,
    // the baseline is (20 - 12) / 2 + 9 - 1 = 12.
    const float rows = Bounds().Height() + 1;
    // The row above the pen's baseline edge holds the glyphs' bottom pixels.
    const float baseline =
        std::round((rows - height.ascent - height.descent) / 2 + height.ascent) - 1;
    SetHighColor(ui_color(B_PANEL_TEXT_COLOR));
    const float left = TextAlignment::Offset(
        fAlignment, Bounds().Width() + 1, StringWidth(fText.c_str()));
    DrawString(fText.c_str(), BPoint(left, baseline));
}

void BStringView::AttachedToWindow() {
    if (BView* parent = Parent())
        SetViewColor(parent->ViewColor());
}
