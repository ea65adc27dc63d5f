/*
 * Draws one line of text as a list row, in colours chosen by the item's selected and enabled
 * state. Update measures the font and stores the baseline that DrawItem uses, so it has to run
 * before the first drawing and again when the font changes.
 */
#include <StringItem.h>

#include <Font.h>
#include <View.h>

#include <cmath>

namespace {

constexpr float kTextLeft = 4;
constexpr float kVerticalRoom = 4;

}  // namespace

BStringItem::BStringItem(const char* text, uint32 outlineLevel, bool expanded)
    : BListItem(outlineLevel, expanded) {
    BStringItem::SetText(text);
}

BStringItem::~BStringItem() = default;

void BStringItem::SetText(const char* text) {
    // Kept apart from fText so that Text can tell an item without text from one with an empty
    // text.
    fHasText = text != nullptr;
    fText = fHasText ? text : "";
}

const char* BStringItem::Text() const {
    return fHasText ? fText.c_str() : nullptr;
}

void BStringItem::DrawItem(BView* owner, BRect itemRect, bool drawEverything) {
    if (owner == nullptr)
        return;
    if (IsSelected() || drawEverything) {
        owner->SetHighColor(
            ui_color(IsSelected() ? B_LIST_SELECTED_BACKGROUND_COLOR : B_LIST_BACKGROUND_COLOR));
        owner->FillRect(itemRect);
    }
    if (!fHasText)
        return;
    const rgb_color text =
        ui_color(IsSelected() ? B_LIST_SELECTED_ITEM_TEXT_COLOR : B_LIST_ITEM_TEXT_COLOR);
    owner->SetHighColor(IsEnabled() ? text : ui_color(B_CONTROL_BORDER_COLOR));
    const float left = itemRect.left + kTextLeft;
    owner->DrawString(fText.c_str(), BPoint(left, itemRect.top + fBaselineOffset));
}

// Ascent 9.4 and descent 2.3 give a height of 12 + 4 = 16 and a baseline offset of 2 + 9 - 1 = 10.
void BStringItem::Update(BView* owner, const BFont* font) {
    BFont measured = font != nullptr ? BFont(font) : BFont();
    font_height metrics;
    measured.GetHeight(&metrics);
    const float text = std::ceil(metrics.ascent + metrics.descent);
    SetHeight(text + kVerticalRoom);
    SetWidth(owner != nullptr ? owner->Bounds().Width() : measured.StringWidth(fText.c_str()));
    fBaselineOffset = kVerticalRoom / 2 + std::round(metrics.ascent) - 1;
}

float BStringItem::BaselineOffset() const {
    return fBaselineOffset;
}
