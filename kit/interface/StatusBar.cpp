/*
 * Keeps a progress value between 0 and a maximum and draws it as a partly filled bar under one row
 * of text. Update and SetTo both end in SetTo, where the value is clamped, and MessageReceived
 * turns the two status messages into calls of Update and Reset, so a sender needs only a message.
 * Each setter stores its value and invalidates, leaving Draw to work out the texts and the fill
 * afresh. TextRow gives the height of the texts, from which BarFrame, and so Draw, places the bar.
 */
#include <StatusBar.h>

#include <Message.h>

#include <algorithm>
#include <cmath>

namespace {

constexpr float kTextLeft = 2;

std::string Copied(const char* text) {
    return text != nullptr ? text : "";
}

}  // namespace

BStatusBar::BStatusBar(BRect frame, const char* name, const char* label, const char* trailingLabel)
    : BView(frame, name, B_FOLLOW_LEFT | B_FOLLOW_TOP, B_WILL_DRAW), fLabel(Copied(label)),
      fTrailingLabel(Copied(trailingLabel)) {}

BStatusBar::~BStatusBar() = default;

void BStatusBar::SetBarColor(rgb_color color) {
    fBarColor = color;
    Invalidate();
}

rgb_color BStatusBar::BarColor() const {
    return fBarColor;
}

void BStatusBar::SetBarHeight(float height) {
    fBarHeight = std::max(1.0f, height);
    Invalidate();
}

float BStatusBar::BarHeight() const {
    return fBarHeight;
}

void BStatusBar::SetText(const char* string) {
    fText = Copied(string);
    Invalidate();
}

void BStatusBar::SetTrailingText(const char* string) {
    fTrailingText = Copied(string);
    Invalidate();
}

// A negative maximum becomes 0, which keeps the range that SetTo clamps to in order. The value is
// only pulled down: at 80, a maximum of 50 makes it 50, and raising the maximum again leaves it
// there.
void BStatusBar::SetMaxValue(float max) {
    fMax = std::max(0.0f, max);
    fValue = std::min(fValue, fMax);
    Invalidate();
}

void BStatusBar::Update(float delta, const char* text, const char* trailingText) {
    SetTo(fValue + delta, text, trailingText);
}

void BStatusBar::Reset(const char* label, const char* trailingLabel) {
    fLabel = Copied(label);
    fTrailingLabel = Copied(trailingLabel);
    fText.clear();
    fTrailingText.clear();
    fValue = 0;
    Invalidate();
}

// Here nullptr keeps a text and an empty string clears it, while SetText and SetTrailingText clear
// on nullptr too.
void BStatusBar::SetTo(float value, const char* text, const char* trailingText) {
    fValue = std::clamp(value, 0.0f, fMax);
    if (text != nullptr)
        fText = text;
    if (trailingText != nullptr)
        fTrailingText = trailingText;
    Invalidate();
}

float BStatusBar::CurrentValue() const {
    return fValue;
}

float BStatusBar::MaxValue() const {
    return fMax;
}

const char* BStatusBar::Label() const {
    return fLabel.c_str();
}

const char* BStatusBar::TrailingLabel() const {
    return fTrailingLabel.c_str();
}

const char* BStatusBar::Text() const {
    return fText.c_str();
}

const char* BStatusBar::TrailingText() const {
    return fTrailingText.c_str();
}

void BStatusBar::AttachedToWindow() {
    if (Parent() != nullptr)
        SetViewColor(Parent()->ViewColor());
}

void BStatusBar::Draw(BRect) {
    // The texts' baseline row, one unit below the view's top as the other controls have it.
    font_height metrics;
    GetFontHeight(&metrics);
    const float baseline = std::round(metrics.ascent);
    SetHighColor(ui_color(B_PANEL_TEXT_COLOR));
    const std::string left = fLabel + fText;
    DrawString(left.c_str(), BPoint(kTextLeft, baseline));
    const std::string right = fTrailingText + fTrailingLabel;
    DrawString(
        right.c_str(), BPoint(Bounds().right - kTextLeft - StringWidth(right.c_str()), baseline));
    const BRect bar = BarFrame();
    SetHighColor(ui_color(B_CONTROL_BACKGROUND_COLOR));
    FillRect(bar);
    // The test of fMax also guards the division below.
    if (fMax > 0 && fValue > 0) {
        const float inside = bar.Width() - 2;
        BRect filled = bar.InsetByCopy(1, 1);
        filled.right = filled.left + std::round(inside * fValue / fMax) - 1;
        SetHighColor(fBarColor);
        FillRect(filled);
    }
    SetHighColor(ui_color(B_CONTROL_BORDER_COLOR));
    StrokeRect(bar);
}

// The height is a distance between coordinates, hence the minus 1: a text row of 14 and a bar of
// 16 give 29, the bar's bottom edge.
void BStatusBar::GetPreferredSize(float* width, float* height) {
    if (width != nullptr)
        *width = Bounds().Width();
    if (height != nullptr)
        *height = TextRow() + fBarHeight - 1;
}

void BStatusBar::MessageReceived(BMessage* message) {
    const char* text = nullptr;
    const char* trailing = nullptr;
    message->FindString("text", &text);
    message->FindString("trailing_text", &trailing);
    switch (message->what) {
        case B_UPDATE_STATUS_BAR: {
            float delta = 0;
            message->FindFloat("delta", &delta);
            Update(delta, text, trailing);
            return;
        }
        // On a reset the two strings become the new labels, not the texts, and a missing one
        // empties its label.
        case B_RESET_STATUS_BAR:
            Reset(text, trailing);
            return;
    }
    BView::MessageReceived(message);
}

BRect BStatusBar::BarFrame() const {
    const float top = TextRow();
    return BRect(0, top, Bounds().right, top + fBarHeight - 1);
}

// Ascent 9.3 and descent 2.5 round up to 12, and 2 units of space make the bar start at 14.
float BStatusBar::TextRow() const {
    font_height metrics;
    GetFontHeight(&metrics);
    return std::ceil(metrics.ascent + metrics.descent) + 2;
}
