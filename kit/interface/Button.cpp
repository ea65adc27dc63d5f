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
    if (width != nullptr)
        *width = std::max(kMinimumWidth, std::ceil(StringWidth(Label())) + kLabelPadding);
    if (height != nullptr)
        *height = kHeight;
}

void BButton::Draw(BRect) {
    const BRect bounds = Bounds();
    const bool pressedLook = fPressed && fInside;
    SetHighColor(
        LookOf(ui_color(pressedLook ? B_CONTROL_HIGHLIGHT_COLOR : B_CONTROL_BACKGROUND_COLOR)));
    FillRect(bounds);
    SetHighColor(LookOf(ui_color(B_CONTROL_BORDER_COLOR)));
    StrokeRect(bounds);
    if (Label() == nullptr)
        return;
    // Centred in the bounds' pixels, which number one more than the width.
    const float left = std::round((bounds.Width() + 1 - StringWidth(Label())) / 2);
    SetHighColor(LookOf(ui_color(B_CONTROL_TEXT_COLOR)));
    DrawString(Label(), BPoint(left, BaselineIn(0, bounds.Height() + 1)));
}

void BButton::MouseDown(BPoint) {
    if (!IsEnabled())
        return;
    fPressed = true;
    SetPressedLook(true);
    SetMouseEventMask(B_POINTER_EVENTS);
}

void BButton::MouseMoved(BPoint where, uint32, const BMessage*) {
    if (fPressed)
        SetPressedLook(Bounds().Contains(where));
}

void BButton::MouseUp(BPoint where) {
    const bool clicked = fPressed && Bounds().Contains(where);
    fPressed = false;
    SetPressedLook(false);
    if (clicked)
        Invoke();
}

void BButton::KeyDown(const char* bytes, int32 numBytes) {
    if (IsEnabled() && numBytes == 1 && (bytes[0] == B_ENTER || bytes[0] == B_SPACE))
        Invoke();
    else
        BControl::KeyDown(bytes, numBytes);
}

void BButton::SetPressedLook(bool inside) {
    if (inside == fInside)
        return;
    fInside = inside;
    Invalidate();
}
