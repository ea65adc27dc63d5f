#include <ColorControl.h>

#include <algorithm>
#include <cmath>

namespace {

constexpr int32 kRamps = 4;

BRect ControlFrame(BPoint leftTop, color_control_layout layout, float cellSize) {
    const float columns = static_cast<float>(layout);
    const float rows = 256 / columns;
    return BRect(leftTop.x, leftTop.y, leftTop.x + columns * cellSize, leftTop.y + rows * cellSize);
}

int32 Pack(rgb_color color) {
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
    SetValue(rgb_color{0, 0, 0, 255});
}

BColorControl::~BColorControl() = default;

void BColorControl::SetValue(int32 colorValue) {
    BControl::SetValue(colorValue);
    Invalidate();
}

void BColorControl::SetValue(rgb_color color) {
    SetValue(Pack(color));
}

rgb_color BColorControl::ValueAsColor() {
    const uint32 value = static_cast<uint32>(Value());
    return rgb_color{static_cast<uint8>(value >> 24), static_cast<uint8>(value >> 16),
        static_cast<uint8>(value >> 8), static_cast<uint8>(value)};
}

void BColorControl::SetCellSize(float size) {
    fCellSize = std::max(1.0f, size);
    ResizeToPreferred();
    Invalidate();
}

float BColorControl::CellSize() const {
    return fCellSize;
}

void BColorControl::SetLayout(color_control_layout layout) {
    fLayout = layout;
    ResizeToPreferred();
    Invalidate();
}

color_control_layout BColorControl::Layout() const {
    return fLayout;
}

BRect BColorControl::RampFrame(int32 ramp) const {
    const BRect bounds = Bounds();
    const float height = std::floor((bounds.Height() + 1) / kRamps);
    return BRect(bounds.left, bounds.top + ramp * height, bounds.right,
        bounds.top + (ramp + 1) * height - 1);
}

void BColorControl::Draw(BRect) {
    const rgb_color colour = ValueAsColor();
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
    if (fTrackedRamp < 0)
        return;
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
            colour.red = colour.green = colour.blue = level;
            break;
    }
    if (Pack(colour) == Value())
        return;
    SetValue(colour);
    Invoke();
}
