/*
 * Edits one packed colour through four ramps and three text fields. A press or drag reaches
 * SetFromPointer and an entered number reaches MessageReceived; both change a copy of the colour
 * and pass it to Choose, which stores it and invokes only if it differs. SetValue then writes the
 * components back into the fields and redraws the ramps. The frame, the ramps and the fields'
 * places all come from fLayout and fCellSize, so a change to either has to resize the control and
 * place the fields again.
 */
#include <ColorControl.h>

#include <TextControl.h>

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <cstdlib>
#include <string>

namespace {

constexpr int32 kRamps = 4;
constexpr float kFieldGap = 10;
constexpr float kFieldWidth = 80;
constexpr float kFieldDivider = 38;
constexpr float kFieldHeight = 18;
// One unit more than a field's height, so the fields start at 0, 19 and 38.
constexpr float kFieldStep = kFieldHeight + 1;
const char* const kFieldNames[3] = {"_red", "_green", "_blue"};
const char* const kFieldLabels[3] = {"Red:", "Green:", "Blue:"};

// The ramps' size at (0, 0).
BRect RampsSize(color_control_layout layout, float cellSize) {
    const float columns = static_cast<float>(layout);
    const float rows = 256 / columns;
    // A BRect spans one pixel more than its width: 32 columns of 8 give a right edge of 256, which
    // is 257 pixels.
    return BRect(0, 0, columns * cellSize, rows * cellSize);
}

// The ramps and the column of fields right of them.
BRect ControlFrame(BPoint leftTop, color_control_layout layout, float cellSize) {
    const BRect ramps = RampsSize(layout, cellSize);
    // Low ramps do not cut the fields off: 64 columns of 4 make ramps 16 high, but three fields
    // need 3 * 19 - 1 = 56.
    const float height = std::max(ramps.bottom, 3 * kFieldStep - 1);
    return BRect(leftTop.x, leftTop.y, leftTop.x + ramps.right + kFieldGap + kFieldWidth,
        leftTop.y + height);
}

// The number a field holds, or -1 when it holds none.
int32 NumberIn(const char* text) {
    char* end = nullptr;
    errno = 0;
    const long number = strtol(text, &end, 10);
    // Rejects an empty text, trailing characters as in "12a", and numbers too large for a long.
    if (end == text || *end != '\0' || errno != 0)
        return -1;
    // "300" gives 255 and "-5" gives 0, so -1 can only mean that there is no number.
    return static_cast<int32>(std::clamp(number, 0L, 255L));
}

int32 Pack(rgb_color color) {
    // Built unsigned, since a red of 128 or more sets the top bit; the int32 is then negative. Red
    // 255, green 128, blue 0, alpha 255 pack to 0xFF8000FF.
    return static_cast<int32>((static_cast<uint32>(color.red) << 24) |
                              (static_cast<uint32>(color.green) << 16) |
                              (static_cast<uint32>(color.blue) << 8) | color.alpha);
}

// The ramp's colour at a level: grey, red, green or blue.
rgb_color RampColour(int32 ramp, uint8 level) {
    switch (ramp) {
        case 1:
            return {level, 0, 0, 255};
        case 2:
            return {0, level, 0, 255};
        case 3:
            return {0, 0, level, 255};
        default:
            return {level, level, level, 255};
    }
}

}  // namespace

BColorControl::BColorControl(BPoint leftTop, color_control_layout layout, float cellSize,
    const char* name, BMessage* message, bool)
    : BControl(ControlFrame(leftTop, layout, cellSize), name, nullptr, message,
          B_FOLLOW_LEFT | B_FOLLOW_TOP, B_WILL_DRAW | B_NAVIGABLE),
      fLayout(layout), fCellSize(cellSize) {
    for (int32 field = 0; field < 3; field++) {
        fFields[field] = new BTextControl(BRect(0, 0, kFieldWidth - 1, kFieldHeight - 1),
            kFieldNames[field], kFieldLabels[field], "0", new BMessage(kFieldEntered));
        fFields[field]->SetDivider(kFieldDivider);
        AddChild(fFields[field]);
    }
    PlaceFields();
    // Has to follow the loop: SetValue calls ShowComponents, which uses all three fields.
    SetValue(rgb_color{0, 0, 0, 255});
}

BColorControl::~BColorControl() = default;

void BColorControl::SetValue(int32 colorValue) {
    BControl::SetValue(colorValue);
    ShowComponents();
    Invalidate();
}

void BColorControl::SetValue(rgb_color color) {
    SetValue(Pack(color));
}

rgb_color BColorControl::ValueAsColor() {
    // Unsigned, so that the shifts bring in zeros for a negative value; each cast then keeps the
    // low byte.
    const uint32 value = static_cast<uint32>(Value());
    return rgb_color{static_cast<uint8>(value >> 24), static_cast<uint8>(value >> 16),
        static_cast<uint8>(value >> 8), static_cast<uint8>(value)};
}

void BColorControl::SetCellSize(float size) {
    // Cells stay at least one unit wide, so the ramps do not vanish or turn inside out.
    fCellSize = std::max(1.0f, size);
    ResizeToPreferred();
    PlaceFields();
    Invalidate();
}

float BColorControl::CellSize() const {
    return fCellSize;
}

void BColorControl::SetLayout(color_control_layout layout) {
    fLayout = layout;
    ResizeToPreferred();
    PlaceFields();
    Invalidate();
}

color_control_layout BColorControl::Layout() const {
    return fLayout;
}

BRect BColorControl::RampsFrame() const {
    const BPoint origin = Bounds().LeftTop();
    return RampsSize(fLayout, fCellSize).OffsetByCopy(origin.x, origin.y);
}

BRect BColorControl::RampFrame(int32 ramp) const {
    const BRect ramps = RampsFrame();
    // Rounded down to whole rows: 65 rows make four ramps of 16, the second at rows 16 to 31, and
    // the last row belongs to no ramp.
    const float height = std::floor((ramps.Height() + 1) / kRamps);
    return BRect(ramps.left, ramps.top + ramp * height, ramps.right,
        ramps.top + (ramp + 1) * height - 1);
}

void BColorControl::PlaceFields() {
    const BRect ramps = RampsSize(fLayout, fCellSize);
    for (int32 field = 0; field < 3; field++)
        fFields[field]->MoveTo(ramps.right + kFieldGap, field * kFieldStep);
}

void BColorControl::ShowComponents() {
    const rgb_color colour = ValueAsColor();
    const uint8 components[3] = {colour.red, colour.green, colour.blue};
    for (int32 field = 0; field < 3; field++) {
        const std::string shown = std::to_string(components[field]);
        // A field that already shows the number is left alone, so its text is not replaced without
        // need.
        if (shown != fFields[field]->Text())
            fFields[field]->SetText(shown.c_str());
    }
}

void BColorControl::SetEnabled(bool enabled) {
    BControl::SetEnabled(enabled);
    for (BTextControl* field : fFields)
        field->SetEnabled(enabled);
}

void BColorControl::AttachedToWindow() {
    BControl::AttachedToWindow();
    // Makes the fields report here, to MessageReceived, instead of to the window, which is a
    // control's target when none is set.
    for (BTextControl* field : fFields)
        field->SetTarget(this);
}

void BColorControl::MessageReceived(BMessage* message) {
    if (message->what != kFieldEntered) {
        BControl::MessageReceived(message);
        return;
    }
    rgb_color colour = ValueAsColor();
    uint8* components[3] = {&colour.red, &colour.green, &colour.blue};
    for (int32 field = 0; field < 3; field++) {
        const int32 number = NumberIn(fFields[field]->Text());
        // All three fields are read whichever one was entered; one without a number leaves its
        // component as it was.
        if (number >= 0)
            *components[field] = static_cast<uint8>(number);
    }
    Choose(colour);
    // Needed even when Choose finds no change and returns early: a field holding "abc", or "300"
    // over a component of 255, goes back to the stored number.
    ShowComponents();
}

void BColorControl::Draw(BRect) {
    const rgb_color colour = ValueAsColor();
    // The grey ramp marks the average: 10, 20 and 30 show as 20.
    const uint8 levels[kRamps] = {static_cast<uint8>((colour.red + colour.green + colour.blue) / 3),
        colour.red, colour.green, colour.blue};
    for (int32 ramp = 0; ramp < kRamps; ramp++) {
        const BRect frame = RampFrame(ramp);
        const float width = frame.Width() + 1;
        // A column of pixels a level: from black on the left to full on the right.
        for (float x = 0; x < width; x++) {
            SetHighColor(LookOf(RampColour(
                ramp, static_cast<uint8>(std::round(x * 255 / std::max(1.0f, width - 1))))));
            StrokeLine(BPoint(frame.left + x, frame.top), BPoint(frame.left + x, frame.bottom));
        }
        // The level now: a mark over the ramp in white with a black edge.
        const float at = frame.left + std::round(levels[ramp] * (width - 1) / 255);
        SetHighColor(0, 0, 0);
        StrokeRect(BRect(at - 1, frame.top, at + 1, frame.bottom));
        SetHighColor(255, 255, 255);
        StrokeLine(BPoint(at, frame.top + 1), BPoint(at, frame.bottom - 1));
    }
}

void BColorControl::GetPreferredSize(float* width, float* height) {
    const BRect frame = ControlFrame(BPoint(0, 0), fLayout, fCellSize);
    if (width != nullptr)
        *width = frame.Width();
    if (height != nullptr)
        *height = frame.Height();
}

void BColorControl::MouseDown(BPoint where) {
    if (!IsEnabled())
        return;
    MakeFocus(true);
    for (int32 ramp = 0; ramp < kRamps; ramp++) {
        if (RampFrame(ramp).Contains(where))
            fTrackedRamp = ramp;
    }
    // The press missed the ramps, so there is nothing to track and later moves are ignored.
    if (fTrackedRamp < 0)
        return;
    // Keeps moves and the release coming when the pointer leaves the control; MouseUp must run to
    // end the tracking.
    SetMouseEventMask(B_POINTER_EVENTS);
    SetFromPointer(where);
}

void BColorControl::MouseMoved(BPoint where, uint32, const BMessage*) {
    if (fTrackedRamp >= 0)
        SetFromPointer(where);
}

void BColorControl::MouseUp(BPoint) {
    fTrackedRamp = -1;
}

void BColorControl::SetFromPointer(BPoint where) {
    const BRect frame = RampFrame(fTrackedRamp);
    // Beyond either end the level stays at 0 or 255, so a drag may overshoot; max avoids a
    // division by zero on a ramp without width.
    const float fraction =
        std::clamp((where.x - frame.left) / std::max(1.0f, frame.Width()), 0.0f, 1.0f);
    const uint8 level = static_cast<uint8>(std::round(fraction * 255));
    rgb_color colour = ValueAsColor();
    switch (fTrackedRamp) {
        case 1:
            colour.red = level;
            break;
        case 2:
            colour.green = level;
            break;
        case 3:
            colour.blue = level;
            break;
        default:
            // The grey ramp overwrites all three components, so the previous hue is lost; alpha is
            // kept in each case.
            colour.red = colour.green = colour.blue = level;
            break;
    }
    Choose(colour);
}

void BColorControl::Choose(rgb_color colour) {
    // Moves within one level send no repeated messages during a drag.
    if (Pack(colour) == Value())
        return;
    SetValue(colour);
    Invoke();
}
