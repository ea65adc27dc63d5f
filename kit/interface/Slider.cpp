/*
 * Turns an integer between two limits into a thumb's place on a track, and pointer or key input
 * back into the integer. Value changes go through SetValue, which clamps them; Position and
 * ThumbPosition lead from the value to the screen, ValueForPoint leads back. The layout is worked
 * out anew from the bounds, the labels and the orientation: the text and limit rows give BarFrame,
 * and that gives the track. A press invokes the control and starts tracking, moves send the
 * modification message, and the release invokes again if the value differs from the one last
 * invoked.
 */
#include <Slider.h>

#include <Message.h>

#include <algorithm>
#include <cmath>
#include <utility>

namespace {

// The kit's slider metrics: a text row above a bar area holding the track and the thumb, and a
// row of limit labels under it.
constexpr float kLength = 150;   // across: the least width; upright: the bar area's height
constexpr float kTextRow = 12;   // the plain font's line
constexpr float kBarArea = 18;   // across the bar
constexpr float kTextMargin = 10;
constexpr float kBarInset = 8;   // half the thumb: the track's ends lie this far inside
constexpr float kTextInset = 2;  // clear of the focus mark on the edges
// Smaller than kBarInset, so a thumb at either end of the track stays 2 units inside the bar.
constexpr float kThumbHalf = 6;
constexpr float kMinimumUprightWidth = 30;
// At 14 the track covers units 2 to 15 of the 18 across the bar, as the thumb does.
constexpr float kMaximumThickness = 14;

float RoundedUp(float width) {
    return std::ceil(width);
}

}  // namespace

BSlider::BSlider(BRect frame, const char* name, const char* label, BMessage* message,
    int32 minValue, int32 maxValue, thumb_style thumbType, uint32 resizingMode, uint32 flags)
    : BSlider(frame, name, label, message, minValue, maxValue, B_HORIZONTAL, thumbType,
          resizingMode, flags) {}

BSlider::BSlider(BRect frame, const char* name, const char* label, BMessage* message,
    int32 minValue, int32 maxValue, orientation posture, thumb_style thumbType,
    uint32 resizingMode, uint32 flags)
    : BControl(frame, name, label, message, resizingMode, flags),
      fMinValue(std::min(minValue, maxValue)), fMaxValue(std::max(minValue, maxValue)),
      fStyle(thumbType), fOrientation(posture) {
    // Brings the control's first value within the limits, which need not include it.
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
    // The old value may lie outside the new limits, so it is clamped again.
    SetValue(Value());
}

void BSlider::GetLimits(int32* minimum, int32* maximum) const {
    if (minimum != nullptr)
        *minimum = fMinValue;
    if (maximum != nullptr)
        *maximum = fMaxValue;
}

void BSlider::SetPosition(float position) {
    // In double, because the distance between two int32 limits can overflow an int32. A position
    // of 0.25 between 10 and 50 gives 10 + 10 = 20.
    const double range = static_cast<double>(fMaxValue) - fMinValue;
    const double fraction = std::clamp(static_cast<double>(position), 0.0, 1.0);
    SetValue(static_cast<int32>(fMinValue + std::llround(fraction * range)));
}

float BSlider::Position() const {
    const double range = static_cast<double>(fMaxValue) - fMinValue;
    // Equal limits give 0 rather than a division by zero.
    return range > 0 ? static_cast<float>((Value() - static_cast<double>(fMinValue)) / range) : 0;
}

thumb_style BSlider::Style() const {
    return fStyle;
}

void BSlider::SetStyle(thumb_style style) {
    fStyle = style;
    Invalidate();
}

void BSlider::SetLimitLabels(const char* minLabel, const char* maxLabel) {
    // The flags tell a missing label from an empty one: a label that is not null reserves the
    // limit row, and the getters return null for a missing one.
    fHasMinLabel = minLabel != nullptr;
    fMinLabel = fHasMinLabel ? minLabel : "";
    fHasMaxLabel = maxLabel != nullptr;
    fMaxLabel = fHasMaxLabel ? maxLabel : "";
    Invalidate();
}

const char* BSlider::MinLimitLabel() const {
    return fHasMinLabel ? fMinLabel.c_str() : nullptr;
}

const char* BSlider::MaxLimitLabel() const {
    return fHasMaxLabel ? fMaxLabel.c_str() : nullptr;
}

void BSlider::SetHashMarks(hash_mark_location where) {
    fHashMarks = where;
    Invalidate();
}

hash_mark_location BSlider::HashMarks() const {
    return fHashMarks;
}

void BSlider::SetHashMarkCount(int32 count) {
    fHashMarkCount = std::max(count, 0);
    Invalidate();
}

int32 BSlider::HashMarkCount() const {
    return fHashMarkCount;
}

void BSlider::SetBarColor(rgb_color color) {
    fBarColor = color;
    Invalidate();
}

rgb_color BSlider::BarColor() const {
    return fBarColor;
}

void BSlider::UseFillColor(bool useFill, const rgb_color* color) {
    fUseFillColor = useFill;
    // A null colour keeps the former fill colour, so the fill can be switched on and off without
    // naming it.
    if (color != nullptr)
        fFillColor = *color;
    Invalidate();
}

bool BSlider::FillColor(rgb_color* color) const {
    if (color != nullptr)
        *color = fFillColor;
    return fUseFillColor;
}

void BSlider::SetKeyIncrementValue(int32 value) {
    // A smaller step would leave the arrow keys dead or turn them round.
    fKeyIncrement = std::max(value, 1);
}

int32 BSlider::KeyIncrementValue() const {
    return fKeyIncrement;
}

void BSlider::SetBarThickness(float thickness) {
    // Whole units from 1 to 14: 0.2 becomes 1 and 5.6 becomes 6.
    fBarThickness = std::clamp(std::round(thickness), 1.0f, kMaximumThickness);
    Invalidate();
}

float BSlider::BarThickness() const {
    return fBarThickness;
}

void BSlider::SetOrientation(orientation posture) {
    fOrientation = posture;
    Invalidate();
}

orientation BSlider::Orientation() const {
    return fOrientation;
}

void BSlider::SetSnoozeAmount(int32 microSeconds) {
    fSnoozeAmount = microSeconds;
}

int32 BSlider::SnoozeAmount() const {
    return fSnoozeAmount;
}

const char* BSlider::UpdateText() const {
    return nullptr;
}

// The track, the thumb, the hash marks and the limit labels are placed from this frame. A
// horizontal bar takes the full width under the text row; an upright one is centred and leaves a
// limit row free above and below. In bounds 50 units wide it covers 16 to 33.
BRect BSlider::BarFrame() const {
    const BRect bounds = Bounds();
    const float top = TextRowHeight();
    if (!IsVertical())
        return BRect(0, top, bounds.right, top + kBarArea - 1);
    const float left = std::floor((bounds.Width() + 1 - kBarArea) / 2);
    return BRect(left, top + LimitRowHeight(), left + kBarArea - 1,
        bounds.bottom - LimitRowHeight());
}

BRect BSlider::HashMarksFrame() const {
    return BarFrame();
}

BRect BSlider::ThumbFrame() const {
    const BRect bar = BarFrame();
    const float thumb = ThumbPosition();
    if (IsVertical())
        return BRect(bar.left + 2, thumb - kThumbHalf, bar.left + 15, thumb + kThumbHalf);
    return BRect(thumb - kThumbHalf, bar.top + 2, thumb + kThumbHalf, bar.top + 15);
}

// The inverse of ThumbPosition, up to rounding. In bounds from 0 to 216 the track starts at 8 and
// is 200 long, so x = 58 is a quarter of the way and gives 25 between 0 and 100. Upright, the
// distance is taken from the track's bottom end, since y grows downwards while the value grows
// upwards.
int32 BSlider::ValueForPoint(BPoint where) const {
    const float length = TrackLength();
    if (length <= 0)
        return fMinValue;
    const float along = IsVertical() ? TrackStart() + length - where.y : where.x - TrackStart();
    const float fraction = std::clamp(along / length, 0.0f, 1.0f);
    const double range = static_cast<double>(fMaxValue) - fMinValue;
    return static_cast<int32>(fMinValue + std::llround(fraction * range));
}

void BSlider::GetPreferredSize(float* width, float* height) {
    const float label = Label() != nullptr ? RoundedUp(StringWidth(Label())) + kTextMargin : 0;
    const char* update = UpdateText();
    // Each text brings its own margin, which keeps the label and the update text apart.
    const float text = label + (update != nullptr ? RoundedUp(StringWidth(update)) + kTextMargin : 0);
    const float minLabel = RoundedUp(StringWidth(fMinLabel.c_str()));
    const float maxLabel = RoundedUp(StringWidth(fMaxLabel.c_str()));
    if (IsVertical()) {
        if (width != nullptr) {
            *width = std::max({kMinimumUprightWidth, text, minLabel + kTextMargin,
                maxLabel + kTextMargin});
        }
        // Upright, the limit labels take a row above the bar and one below it; in a horizontal
        // slider they share one.
        if (height != nullptr)
            *height = TextRowHeight() + 2 * LimitRowHeight() + kLength;
        return;
    }
    if (width != nullptr) {
        const float limits = LimitRowHeight() > 0 ? minLabel + maxLabel + 2 * kTextMargin : 0;
        *width = std::max({kLength, text, limits});
    }
    if (height != nullptr)
        *height = TextRowHeight() + kBarArea + LimitRowHeight();
}

void BSlider::Draw(BRect) {
    DrawSlider();
}

void BSlider::DrawSlider() {
    // Drawn from back to front: the thumb must cover the track and the hash marks.
    DrawBar();
    DrawHashMarks();
    DrawThumb();
    DrawFocusMark();
    DrawText();
}

void BSlider::DrawBar() {
    const BRect bar = BarFrame();
    const float thumb = ThumbPosition();
    const float start = TrackStart();
    const float end = start + TrackLength();
    // Centred across the bar area, as thick as asked.
    const float across = std::floor(kBarArea / 2 - fBarThickness / 2);
    BRect track;
    BRect fill;
    if (IsVertical()) {
        track = BRect(bar.left + across, start, bar.left + across + fBarThickness - 1, end);
        // The fill runs from the minimum's end to the thumb, and upright that end is the bottom.
        fill = BRect(track.left, thumb, track.right, track.bottom);
    } else {
        track = BRect(start, bar.top + across, end, bar.top + across + fBarThickness - 1);
        fill = BRect(track.left, track.top, thumb, track.bottom);
    }
    SetHighColor(LookOf(fBarColor));
    FillRect(track);
    if (fUseFillColor) {
        SetHighColor(LookOf(fFillColor));
        FillRect(fill);
    }
    SetHighColor(LookOf(ui_color(B_CONTROL_BORDER_COLOR)));
    StrokeRect(track);
}

void BSlider::DrawHashMarks() {
    // Fewer than two marks have no spacing, and the division below by the count less one needs at
    // least 2.
    if (fHashMarks == B_HASH_MARKS_NONE || fHashMarkCount < 2)
        return;
    const BRect bar = BarFrame();
    const float across = std::floor(kBarArea / 2 - fBarThickness / 2);
    // The short lines stand 2 units off the track on either side, 3 units long.
    const float before = across - 2;
    const float after = across + fBarThickness + 1;
    SetHighColor(LookOf(ui_color(B_CONTROL_BORDER_COLOR)));
    // The first and last marks stand on the track's ends: 5 marks on a track of 200 lie 50 apart.
    for (int32 mark = 0; mark < fHashMarkCount; mark++) {
        const float along =
            TrackStart() + std::round(mark * TrackLength() / (fHashMarkCount - 1));
        for (const auto& [side, from] : {std::pair{B_HASH_MARKS_TOP, before - 2},
                 std::pair{B_HASH_MARKS_BOTTOM, after}}) {
            // The location is a set of bits, so both sides may be drawn in turn; upright, top
            // means left and bottom means right.
            if ((fHashMarks & side) == 0)
                continue;
            if (IsVertical()) {
                StrokeLine(BPoint(bar.left + from, along), BPoint(bar.left + from + 2, along));
            } else {
                StrokeLine(BPoint(along, bar.top + from), BPoint(along, bar.top + from + 2));
            }
        }
    }
}

void BSlider::DrawThumb() {
    const BRect bar = BarFrame();
    const float thumb = ThumbPosition();
    SetHighColor(LookOf(ui_color(B_CONTROL_BORDER_COLOR)));
    if (fStyle == B_TRIANGLE_THUMB) {
        // Points at the bar from below it (from its right when upright).
        if (IsVertical()) {
            FillTriangle(BPoint(bar.left + kBarArea / 2 - 2, thumb),
                BPoint(bar.left + 15, thumb - kThumbHalf), BPoint(bar.left + 15, thumb + kThumbHalf));
        } else {
            FillTriangle(BPoint(thumb, bar.top + kBarArea / 2 - 2),
                BPoint(thumb - kThumbHalf, bar.top + 15), BPoint(thumb + kThumbHalf, bar.top + 15));
        }
        return;
    }
    const BRect block = ThumbFrame();
    SetHighColor(LookOf(ui_color(B_CONTROL_BACKGROUND_COLOR)));
    FillRect(block);
    SetHighColor(LookOf(ui_color(B_CONTROL_BORDER_COLOR)));
    StrokeRect(block);
}

void BSlider::DrawFocusMark() {}

void BSlider::DrawText() {
    const BRect bounds = Bounds();
    SetHighColor(LookOf(ui_color(B_CONTROL_TEXT_COLOR)));
    const float textBaseline = BaselineIn(0, kTextRow);
    if (Label() != nullptr)
        DrawString(Label(), BPoint(kTextInset, textBaseline));
    if (const char* update = UpdateText()) {
        // Right-aligned: with bounds ending at 149 and a text 30 wide it starts at 118 and stops 2
        // units short of the edge.
        DrawString(update,
            BPoint(std::floor(bounds.right + 1 - kTextInset - StringWidth(update)), textBaseline));
    }
    if (LimitRowHeight() == 0)
        return;
    const BRect bar = BarFrame();
    if (IsVertical()) {
        // The maximum above the bar, the minimum under it, each centred.
        auto centred = [&](const std::string& text) {
            return std::floor((bounds.Width() + 1 - StringWidth(text.c_str())) / 2);
        };
        DrawString(fMaxLabel.c_str(),
            BPoint(centred(fMaxLabel), BaselineIn(bar.top - kTextRow, kTextRow)));
        DrawString(fMinLabel.c_str(), BPoint(centred(fMinLabel), BaselineIn(bar.bottom + 1, kTextRow)));
        return;
    }
    const float baseline = BaselineIn(bar.bottom + 1, kTextRow);
    DrawString(fMinLabel.c_str(), BPoint(kTextInset, baseline));
    DrawString(fMaxLabel.c_str(),
        BPoint(std::floor(bounds.right + 1 - kTextInset - StringWidth(fMaxLabel.c_str())),
            baseline));
}

void BSlider::SetModificationMessage(BMessage* message) {
    // The slider owns the message from here on and frees the one it held.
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
    // Remembered for MouseUp: a press at 25 dragged to 40 invokes twice, one dragged back to 25
    // invokes once.
    fInvokedValue = Value();
    fTracking = true;
    SetMouseEventMask(B_POINTER_EVENTS);
}

void BSlider::MouseMoved(BPoint where, uint32, const BMessage*) {
    if (!fTracking)
        return;
    const int32 value = ValueForPoint(where);
    // Moves too small to change the value send no modification message.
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
    // 64 bits wide, so that a step near an int32 limit cannot overflow before it is clamped.
    int64 value = Value();
    switch (bytes[0]) {
        case B_LEFT_ARROW:
        case B_DOWN_ARROW:
            value -= fKeyIncrement;
            break;
        case B_RIGHT_ARROW:
        case B_UP_ARROW:
            value += fKeyIncrement;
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
    const int32 clamped = static_cast<int32>(std::clamp<int64>(value, fMinValue, fMaxValue));
    // At a limit a further step changes nothing and does not invoke.
    if (clamped == Value())
        return;
    SetValue(clamped);
    Invoke();
    fInvokedValue = Value();
}

float BSlider::ThumbPosition() const {
    const float along = std::round(Position() * TrackLength());
    return IsVertical() ? TrackStart() + TrackLength() - along : TrackStart() + along;
}

float BSlider::TextRowHeight() const {
    return Label() != nullptr || UpdateText() != nullptr ? kTextRow : 0;
}

float BSlider::LimitRowHeight() const {
    return fHasMinLabel || fHasMaxLabel ? kTextRow : 0;
}

float BSlider::TrackStart() const {
    return IsVertical() ? BarFrame().top + kBarInset : kBarInset;
}

float BSlider::TrackLength() const {
    const BRect bar = BarFrame();
    // A bar shorter than its two insets has a track of 0, which ValueForPoint must catch before
    // dividing.
    return std::max(0.0f, (IsVertical() ? bar.Height() : bar.Width()) - 2 * kBarInset);
}

bool BSlider::IsVertical() const {
    return fOrientation == B_VERTICAL;
}

void BSlider::SendModification() {
    if (fModificationMessage == nullptr)
        return;
    // A copy, because AddInt32 on the stored message would add one more be:value with each change.
    BMessage modification(*fModificationMessage);
    modification.AddInt32("be:value", Value());
    Invoke(&modification);
}
