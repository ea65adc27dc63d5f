/*
 * A push button that acts on release: a press arms it only while it is enabled, and a release
 * invokes it only if it is armed and the pointer is still inside.
 */
#include <Button.h>

#include <algorithm>

namespace {

// The kit's button metrics: the font's 12 units plus a 6-unit frame above and below.
constexpr float kHeight = 24;
constexpr float kMinimumWidth = 75;
constexpr float kLabelPadding = 20;

} // namespace

BButton::BButton(BRect frame, const char* name, const char* label, BMessage* message,
    uint32 resizingMode, uint32 flags)
    : BControl(frame, name, label, message, resizingMode, flags) {
    EnsureHeight(kHeight);
}

BButton::~BButton() = default;

void BButton::GetPreferredSize(float* width, float* height) {
    // A 90-unit label gives 110; a 40-unit one gives 60, raised to 75.
    if (width != NULL)
        *width = std::max(kMinimumWidth, StringWidth(Label()) + kLabelPadding);
    if (height != NULL)
        *height = kHeight;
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
