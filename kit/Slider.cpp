/*
 * Keeps an integer between two ordered limits and turns the x coordinate of a click into such an
 * integer. The constructor, SetLimits and MouseDown all go through SetValue, which clamps, so the
 * limits must be in order before it runs. A click sets the value first and invokes afterwards.
 */
#include <Slider.h>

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

} // namespace

BSlider::BSlider(BRect frame, const char* name, const char* label, BMessage* message,
    int32 minValue, int32 maxValue, thumb_style thumbType, uint32 resizingMode, uint32 flags)
    : BControl(frame, name, label, message, resizingMode, flags),
      fMinValue(std::min(minValue, maxValue)), fMaxValue(std::max(minValue, maxValue)),
      fStyle(thumbType) {
    // Pulls the value already held into the limits: with limits 5 to 10, a 0 becomes 5.
    SetValue(Value());
}

BSlider::~BSlider() = default;

void BSlider::SetValue(int32 value) {
    BControl::SetValue(std::clamp(value, fMinValue, fMaxValue));
}

void BSlider::SetLimits(int32 minimum, int32 maximum) {
    // std::clamp is undefined when its low bound exceeds its high one.
    if (minimum > maximum)
        std::swap(minimum, maximum);
    fMinValue = minimum;
    fMaxValue = maximum;
    SetValue(Value());
}

void BSlider::GetLimits(int32* minimum, int32* maximum) const {
    if (minimum != NULL)
        *minimum = fMinValue;
    if (maximum != NULL)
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
    const bool labelled = Label() != NULL;
    if (width != NULL)
        *width = std::max(kMinimumWidth, labelled ? StringWidth(Label()) + kLabelMargin : 0);
    if (height != NULL)
        *height = labelled ? kLabelHeight + kBarHeight : kBarHeight;
}

void BSlider::MouseDown(BPoint where) {
    if (!IsEnabled())
        return;
    SetValue(ValueForPoint(where));
    Invoke();
}

int32 BSlider::ValueForPoint(BPoint where) const {
    const float length = Bounds().Width() - 2 * kBarInset;
    // A view no wider than the two insets, 16 units, has no bar to measure along, and the division
    // below needs a positive length.
    if (length <= 0)
        return fMinValue;
    const float fraction = std::clamp((where.x - kBarInset) / length, 0.0f, 1.0f);
    // A double, since the difference of two int32 limits can overflow int32. With limits 0 to 100
    // and a width of 216, length is 200, so x = 58 gives 50 / 200 = 0.25 and the value 25.
    const double range = static_cast<double>(fMaxValue) - fMinValue;
    return static_cast<int32>(fMinValue + std::lround(fraction * range));
}
