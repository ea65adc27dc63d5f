/*
 * Turns a click, Enter or Space into an Invoke. The mouse hooks hand the pointer to the
 * PressTracker; MouseUp invokes when Release returns true, and Draw asks the same tracker which
 * fill to use. The default state is held in fIsDefault and registered with the window, by
 * MakeDefault when there is one, else by AttachedToWindow.
 */
#include <Button.h>

#include <PressTracker.h>
#include <Window.h>

#include <algorithm>
#include <cmath>

namespace {

// The kit's button metrics: the font's 12 units plus a 6-unit frame above and below.
constexpr float kHeight = 24;
constexpr float kMinimumWidth = 75;
// For both sides together: a label 60.2 wide asks for 61 + 20 = 81, while one 40 wide gets the
// minimum of 75.
constexpr float kLabelPadding = 20;

}  // namespace

BButton::BButton(BRect frame, const char* name, const char* label, BMessage* message,
    uint32 resizingMode, uint32 flags)
    : BControl(frame, name, label, message, resizingMode, flags),
      fPress(std::make_unique<PressTracker>()) {
    EnsureHeight(kHeight);
}

BButton::~BButton() = default;

void BButton::MakeDefault(bool flag) {
    if (flag == fIsDefault)
        return;
    // Set before the window is told, so a nested call with the same flag returns at once.
    fIsDefault = flag;
    Invalidate();
    BWindow* window = Window();
    if (window == nullptr)
        return;
    // Clearing touches the window only while this button is still its default, so another button
    // that has taken the place keeps it.
    if (flag)
        window->SetDefaultButton(this);
    else if (window->DefaultButton() == this)
        window->SetDefaultButton(nullptr);
}

bool BButton::IsDefault() const {
    return fIsDefault;
}

void BButton::GetPreferredSize(float* width, float* height) {
    if (width != nullptr)
        *width = std::max(kMinimumWidth, std::ceil(StringWidth(Label())) + kLabelPadding);
    if (height != nullptr)
        *height = kHeight;
}

void BButton::Draw(BRect) {
    const BRect bounds = Bounds();
    SetHighColor(LookOf(ui_color(
        fPress->ShowsPressed() ? B_CONTROL_HIGHLIGHT_COLOR : B_CONTROL_BACKGROUND_COLOR)));
    FillRect(bounds);
    SetHighColor(LookOf(ui_color(B_CONTROL_BORDER_COLOR)));
    StrokeRect(bounds);
    if (fIsDefault)
        StrokeRect(bounds.InsetByCopy(1, 1));
    if (Label() == nullptr)
        return;
    // Centred in the bounds' pixels, which number one more than the width.
    const float left = std::round((bounds.Width() + 1 - StringWidth(Label())) / 2);
    SetHighColor(LookOf(ui_color(B_CONTROL_TEXT_COLOR)));
    DrawString(Label(), BPoint(left, BaselineIn(0, bounds.Height() + 1)));
}

void BButton::MouseDown(BPoint) {
    fPress->Press(this);
}

void BButton::MouseMoved(BPoint where, uint32, const BMessage*) {
    fPress->Follow(this, where);
}

void BButton::MouseUp(BPoint where) {
    if (fPress->Release(this, where))
        Invoke();
}

void BButton::KeyDown(const char* bytes, int32 numBytes) {
    if (IsEnabled() && numBytes == 1 && (bytes[0] == B_ENTER || bytes[0] == B_SPACE))
        Invoke();
    else
        BControl::KeyDown(bytes, numBytes);
}

void BButton::AttachedToWindow() {
    BControl::AttachedToWindow();
    if (fIsDefault)
        Window()->SetDefaultButton(this);
}
