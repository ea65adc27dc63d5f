#include <Button.h>

#include <algorithm>
#include <cmath>

namespace {

// The kit's button metrics: the font's 12 units plus a 6-unit frame above and below.
constexpr float kHeight = 24;
constexpr float kMinimumWidth = 75;
constexpr float kLabelPadding = 20;

}  // namespace

BButton::BButton(BRect frame, const char* name, const char* label, BMessage* message,
    uint32 resizingMode, uint32 flags)
    : BControl(frame, name, label, message, resizingMode, flags) {
    EnsureHeight(kHeight);
}

BButton::~BButton() = default;

void BButton::GetPreferredSize(float* width, float* height) {
    if (width != NULL)
        *width = std::max(kMinimumWidth, std::ceil(StringWidth(Label())) + kLabelPadding);
    if (height != NULL)
        *height = kHeight;
}

void BButton::Draw(BRect) {
    const BRect bounds = Bounds();
    SetHighColor(ui_color(B_CONTROL_BACKGROUND_COLOR));
    FillRect(bounds);
    SetHighColor(ui_color(B_CONTROL_BORDER_COLOR));
    StrokeRect(bounds);
    if (Label() == NULL)
        return;
    // Centred in the bounds' pixels, which number one more than the width.
    const float left = std::round((bounds.Width() + 1 - StringWidth(Label())) / 2);
    SetHighColor(ui_color(B_CONTROL_TEXT_COLOR));
    DrawString(Label(), BPoint(left, BaselineIn(0, bounds.Height() + 1)));
}

void BButton::MouseDown(BPoint) {
    fPressed = IsEnabled();
}

void BButton::MouseUp(BPoint where) {
    const bool clicked = fPressed && Bounds().Contains(where);
    fPressed = false;
    if (clicked)
        Invoke();
}
