#include <Slider.h>

#include <Message.h>

#include <algorithm>
#include <cmath>
#include <utility>

namespace {

// The kit's slider metrics: a label row above a bar with its thumb.
constexpr float kMinimumWidth = 150;
constexpr float kLabelHeight = 12;
constexpr float kBarHeight = 18;
constexpr float kLabelMargin = 10;  // beside the label, in the width it asks for
constexpr float kBarInset = 8;      // half the thumb: the bar's ends lie this far inside
constexpr float kLabelLeft = 2;     // clear of the focus mark on the left edge
constexpr float kThumbHalfWidth = 6;
constexpr float kTrackHalfHeight = 3;
constexpr rgb_color kTrackColor = {200, 200, 200, 255};

}  // namespace

BSlider::BSlider(BRect frame, const char* name, const char* label, BMessage* message,
    int32 minValue, int32 maxValue, thumb_style thumbType, uint32 resizingMode, uint32 flags)
    : BControl(frame, name, label, message, resizingMode, flags),
      fMinValue(std::min(minValue, maxValue)), fMaxValue(std::max(minValue, maxValue)),
      fStyle(thumbType) {
    SetValue(Value());
}

BSlider::~BSlider() = default;

void BSlider::SetValue(int32 value) {
    BControl::SetValue(std::clamp(value, fMinValue, fMaxValue));
}

void BSlider::SetLimits(int32 minimum, int32 maximum) {
    if (minimum > maximum)
        std::swap(minimum, maximum);
    fMinValue = minimum;
    fMaxValue = maximum;
    SetValue(Value());
}

void BSlider::GetLimits(int32* minimum, int32* maximum) const {
    if (minimum != nullptr)
        *minimum = fMinValue;
    if (maximum != nullptr)
        *maximum = fMaxValue;
}

thumb_style BSlider::Style() const {
    return fStyle;
}

void BSlider::SetStyle(thumb_style style) {
    fStyle = style;
    Invalidate();
}

void BSlider::GetPreferredSize(float* width, float* height) {
    const bool labelled = Label() != nullptr;
    if (width != nullptr)
        *width =
            std::max(kMinimumWidth, labelled ? std::ceil(StringWidth(Label())) + kLabelMargin : 0);
    if (height != nullptr)
        *height = labelled ? kLabelHeight + kBarHeight : kBarHeight;
}

void BSlider::Draw(BRect) {
    float barTop = 0;
    if (Label() != nullptr) {
        SetHighColor(LookOf(ui_color(B_CONTROL_TEXT_COLOR)));
        DrawString(Label(), BPoint(kLabelLeft, BaselineIn(0, kLabelHeight)));
        barTop = kLabelHeight;
    }
    const float middle = barTop + kBarHeight / 2;
    const BRect track(kBarInset, middle - kTrackHalfHeight, Bounds().right - kBarInset,
        middle + kTrackHalfHeight - 1);
    const float thumb = ThumbPosition();
    SetHighColor(LookOf(kTrackColor));
    FillRect(track);
    SetHighColor(LookOf(ui_color(B_CONTROL_HIGHLIGHT_COLOR)));
    FillRect(BRect(track.left, track.top, thumb, track.bottom));
    SetHighColor(LookOf(ui_color(B_CONTROL_BORDER_COLOR)));
    StrokeRect(track);
    if (fStyle == B_TRIANGLE_THUMB) {
        // Points up at the bar from below it.
        FillTriangle(BPoint(thumb, middle - 2), BPoint(thumb - kThumbHalfWidth, barTop + 15),
            BPoint(thumb + kThumbHalfWidth, barTop + 15));
        return;
    }
    const BRect block(thumb - kThumbHalfWidth, barTop + 2, thumb + kThumbHalfWidth, barTop + 15);
    SetHighColor(LookOf(ui_color(B_CONTROL_BACKGROUND_COLOR)));
    FillRect(block);
    SetHighColor(LookOf(ui_color(B_CONTROL_BORDER_COLOR)));
    StrokeRect(block);
}

void BSlider::SetModificationMessage(BMessage* message) {
    fModificationMessage.reset(message);
}

BMessage* BSlider::ModificationMessage() const {
    return fModificationMessage.get();
}

void BSlider::MouseDown(BPoint where) {
    if (!IsEnabled())
        return;
    MakeFocus(true);
    SetValue(ValueForPoint(where));
    Invoke();
    fInvokedValue = Value();
    fTracking = true;
    SetMouseEventMask(B_POINTER_EVENTS);
}

void BSlider::MouseMoved(BPoint where, uint32, const BMessage*) {
    if (!fTracking)
        return;
    const int32 value = ValueForPoint(where);
    if (value == Value())
        return;
    SetValue(value);
    SendModification();
}

void BSlider::MouseUp(BPoint) {
    if (!fTracking)
        return;
    fTracking = false;
    if (Value() != fInvokedValue) {
        Invoke();
        fInvokedValue = Value();
    }
}

void BSlider::KeyDown(const char* bytes, int32 numBytes) {
    if (!IsEnabled() || numBytes != 1) {
        BControl::KeyDown(bytes, numBytes);
        return;
    }
    int32 value = Value();
    switch (bytes[0]) {
        case B_LEFT_ARROW:
        case B_DOWN_ARROW:
            value = value > fMinValue ? value - 1 : value;
            break;
        case B_RIGHT_ARROW:
        case B_UP_ARROW:
            value = value < fMaxValue ? value + 1 : value;
            break;
        case B_HOME:
            value = fMinValue;
            break;
        case B_END:
            value = fMaxValue;
            break;
        default:
            BControl::KeyDown(bytes, numBytes);
            return;
    }
    if (value == Value())
        return;
    SetValue(value);
    Invoke();
    fInvokedValue = Value();
}

void BSlider::SendModification() {
    if (fModificationMessage == nullptr)
        return;
    BMessage modification(*fModificationMessage);
    modification.AddInt32("be:value", Value());
    Invoke(&modification);
}

int32 BSlider::ValueForPoint(BPoint where) const {
    const float length = Bounds().Width() - 2 * kBarInset;
    if (length <= 0)
        return fMinValue;
    const float fraction = std::clamp((where.x - kBarInset) / length, 0.0f, 1.0f);
    const double range = static_cast<double>(fMaxValue) - fMinValue;
    return static_cast<int32>(fMinValue + std::lround(fraction * range));
}

float BSlider::ThumbPosition() const {
    const float length = std::max(0.0f, Bounds().Width() - 2 * kBarInset);
    const double range = static_cast<double>(fMaxValue) - fMinValue;
    const double fraction = range > 0 ? (Value() - static_cast<double>(fMinValue)) / range : 0;
    return kBarInset + std::round(static_cast<float>(fraction * length));
}
