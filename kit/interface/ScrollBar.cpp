/*
 * Keeps a value within a range and turns clicks, drags and wheel turns into scrolling of a target
 * view. The input handlers work out a new value and hand it to SetValue, which clamps it, redraws
 * the bar and calls ValueChanged, and that scrolls the target along the bar's axis. The target
 * view holds a pointer back to the bar, which SetTarget sets and clears. Drawing and hit testing
 * share the geometry of TrackStart, TrackLength and ThumbFrame.
 */
#include <ScrollBar.h>

#include <AppDefs.h>
#include <Message.h>
#include <Window.h>

#include <algorithm>
#include <cmath>

namespace {

// The arrow boxes at the ends are as long as the bar is thick; the thumb is never shorter.
constexpr float kMinThumb = 10;
constexpr float kWheelSteps = 3;

const rgb_color kTrackColor = {200, 200, 200, 255};
const rgb_color kThumbColor = {236, 236, 236, 255};

}  // namespace

BScrollBar::BScrollBar(
    BRect frame, const char* name, BView* target, float min, float max, orientation direction)
    : BView(frame, name,
          direction == B_VERTICAL ? B_FOLLOW_TOP_BOTTOM | B_FOLLOW_RIGHT
                                  : B_FOLLOW_LEFT_RIGHT | B_FOLLOW_BOTTOM,
          B_WILL_DRAW | B_FRAME_EVENTS),
      fOrientation(direction), fMin(min), fMax(std::max(min, max)), fValue(min) {
    SetViewColor(ui_color(B_PANEL_BACKGROUND_COLOR));
    SetTarget(target);
}

BScrollBar::~BScrollBar() {
    // Clears the target's pointer to this bar, which would otherwise dangle; the cast picks the
    // BView overload, since a bare nullptr fits both.
    SetTarget(static_cast<BView*>(nullptr));
}

void BScrollBar::SetValue(float value) {
    value = std::clamp(value, fMin, fMax);
    if (value == fValue)
        return;
    // Stored before ValueChanged runs, so a nested SetValue with the same value returns at the
    // test above.
    fValue = value;
    Invalidate();
    ValueChanged(value);
}

float BScrollBar::Value() const {
    return fValue;
}

void BScrollBar::SetProportion(float value) {
    fProportion = std::clamp(value, 0.0f, 1.0f);
    Invalidate();
}

float BScrollBar::Proportion() const {
    return fProportion;
}

void BScrollBar::SetRange(float min, float max) {
    fMin = min;
    fMax = std::max(min, max);
    Invalidate();
    const float value = std::clamp(fValue, fMin, fMax);
    if (value != fValue) {
        fValue = value;
        ValueChanged(value);
    }
}

void BScrollBar::GetRange(float* min, float* max) const {
    if (min != nullptr)
        *min = fMin;
    if (max != nullptr)
        *max = fMax;
}

void BScrollBar::SetSteps(float smallStep, float largeStep) {
    fSmallStep = smallStep;
    fLargeStep = largeStep;
}

void BScrollBar::GetSteps(float* smallStep, float* largeStep) const {
    if (smallStep != nullptr)
        *smallStep = fSmallStep;
    if (largeStep != nullptr)
        *largeStep = fLargeStep;
}

void BScrollBar::SetTarget(BView* target) {
    auto slot = [this](BView* view) -> BScrollBar*& {
        return fOrientation == B_HORIZONTAL ? view->fHorizontalBar : view->fVerticalBar;
    };
    // The old target's slot is cleared only if it still names this bar; another bar may have taken
    // it since.
    if (fTarget != nullptr && slot(fTarget) == this)
        slot(fTarget) = nullptr;
    fTarget = target;
    if (target != nullptr)
        slot(target) = this;
}

void BScrollBar::SetTarget(const char* targetName) {
    fTargetName = targetName != nullptr ? targetName : "";
    if (Window() != nullptr)
        SetTarget(Window()->FindView(targetName));
}

BView* BScrollBar::Target() const {
    return fTarget;
}

orientation BScrollBar::Orientation() const {
    return fOrientation;
}

void BScrollBar::ValueChanged(float newValue) {
    if (fTarget == nullptr)
        return;
    // The other axis keeps the target's present origin, so a horizontal and a vertical bar can
    // share a target.
    const BPoint origin = fTarget->Bounds().LeftTop();
    fTarget->ScrollTo(
        fOrientation == B_HORIZONTAL ? BPoint(newValue, origin.y) : BPoint(origin.x, newValue));
}

void BScrollBar::AttachedToWindow() {
    if (!fTargetName.empty())
        SetTarget(Window()->FindView(fTargetName.c_str()));
}

// Skips the first arrow box: a bar 14 units thick has a Height() or Width() of 13, so in bounds
// from 0 the track starts at 14.
float BScrollBar::TrackStart() const {
    const BRect bounds = Bounds();
    return fOrientation == B_HORIZONTAL ? bounds.left + bounds.Height() + 1
                                        : bounds.top + bounds.Width() + 1;
}

float BScrollBar::TrackLength() const {
    const BRect bounds = Bounds();
    const float thickness = fOrientation == B_HORIZONTAL ? bounds.Height() : bounds.Width();
    const float length = fOrientation == B_HORIZONTAL ? bounds.Width() : bounds.Height();
    return std::max(0.0f, length - 2 * (thickness + 1));
}

float BScrollBar::ThumbLength() const {
    const float track = TrackLength();
    // The outer min wins over kMinThumb: with a track of 100 and a proportion of 0.25 the thumb is
    // 25 long, with a track of 6 it is 6.
    return std::min(track, std::max(kMinThumb, std::round(fProportion * track)));
}

BRect BScrollBar::ThumbFrame() const {
    const float span = TrackLength() - ThumbLength();
    // An empty range puts the thumb at the start instead of dividing by zero. With a track of 100
    // from 14, a thumb of 25, a range of 0 to 300 and a value of 100, the thumb moves by a third
    // of the span of 75 and covers 39 to 63.
    const float fraction = fMax > fMin ? (fValue - fMin) / (fMax - fMin) : 0;
    const float start = TrackStart() + std::round(fraction * span);
    const float end = start + ThumbLength() - 1;
    const BRect bounds = Bounds();
    return fOrientation == B_HORIZONTAL ? BRect(start, bounds.top, end, bounds.bottom)
                                        : BRect(bounds.left, start, bounds.right, end);
}

float BScrollBar::Along(BPoint point) const {
    return fOrientation == B_HORIZONTAL ? point.x : point.y;
}

void BScrollBar::Draw(BRect) {
    const BRect bounds = Bounds();
    const float thickness = fOrientation == B_HORIZONTAL ? bounds.Height() : bounds.Width();
    const BRect first = fOrientation == B_HORIZONTAL
                            ? BRect(bounds.left, bounds.top, bounds.left + thickness, bounds.bottom)
                            : BRect(bounds.left, bounds.top, bounds.right, bounds.top + thickness);
    const BRect last =
        fOrientation == B_HORIZONTAL
            ? BRect(bounds.right - thickness, bounds.top, bounds.right, bounds.bottom)
            : BRect(bounds.left, bounds.bottom - thickness, bounds.right, bounds.bottom);
    // The track fill covers the whole bar, so the arrows and the thumb must follow it, and the
    // border comes last, over their edges.
    SetHighColor(kTrackColor);
    FillRect(bounds);
    DrawArrow(first, false);
    DrawArrow(last, true);
    if (fMax > fMin && TrackLength() > 0) {
        const BRect thumb = ThumbFrame();
        SetHighColor(kThumbColor);
        FillRect(thumb);
        SetHighColor(ui_color(B_CONTROL_BORDER_COLOR));
        StrokeRect(thumb);
    }
    SetHighColor(ui_color(B_CONTROL_BORDER_COLOR));
    StrokeRect(bounds);
}

void BScrollBar::DrawArrow(BRect box, bool forward) {
    SetHighColor(ui_color(B_PANEL_BACKGROUND_COLOR));
    FillRect(box);
    SetHighColor(ui_color(B_CONTROL_BORDER_COLOR));
    StrokeRect(box);
    const bool enabled = fMax > fMin;
    SetHighColor(enabled ? rgb_color{0, 0, 0, 255} : ui_color(B_CONTROL_BORDER_COLOR));
    const BPoint centre((box.left + box.right) / 2, (box.top + box.bottom) / 2);
    const float size = std::max(2.0f, std::floor(box.Width() / 4));
    const float tip = forward ? size : -size;
    if (fOrientation == B_HORIZONTAL) {
        FillTriangle(BPoint(centre.x + tip, centre.y), BPoint(centre.x - tip, centre.y - size),
            BPoint(centre.x - tip, centre.y + size));
    } else {
        FillTriangle(BPoint(centre.x, centre.y + tip), BPoint(centre.x - size, centre.y - tip),
            BPoint(centre.x + size, centre.y - tip));
    }
}

void BScrollBar::MouseDown(BPoint where) {
    const float at = Along(where);
    const float trackStart = TrackStart();
    const float trackEnd = trackStart + TrackLength();
    const BRect thumb = ThumbFrame();
    if (at < trackStart) {
        SetValue(fValue - fSmallStep);
    } else if (at >= trackEnd) {
        SetValue(fValue + fSmallStep);
    } else if (thumb.Contains(where)) {
        fDragging = true;
        // Keeps the grabbed point of the thumb under the pointer; without the offset the thumb's
        // start would jump to it.
        fDragOffset = at - Along(thumb.LeftTop());
        SetMouseEventMask(B_POINTER_EVENTS);
    } else {
        SetValue(fValue + (at < Along(thumb.LeftTop()) ? -fLargeStep : fLargeStep));
    }
}

void BScrollBar::MouseMoved(BPoint where, uint32, const BMessage*) {
    if (!fDragging)
        return;
    const float span = TrackLength() - ThumbLength();
    if (span <= 0)
        return;
    // With the thumb grabbed 6 units in, a track from 14, a span of 75 and a range of 0 to 300, a
    // pointer at 60 gives 40 / 75 and so the value 160.
    const float fraction = (Along(where) - fDragOffset - TrackStart()) / span;
    SetValue(std::round(fMin + std::clamp(fraction, 0.0f, 1.0f) * (fMax - fMin)));
}

void BScrollBar::MouseUp(BPoint where) {
    // The last move must run before fDragging is cleared, as MouseMoved ignores calls outside a
    // drag.
    if (fDragging)
        MouseMoved(where, B_INSIDE_VIEW, nullptr);
    fDragging = false;
}

void BScrollBar::ScrollByWheel(float delta) {
    SetValue(fValue + delta * kWheelSteps * fSmallStep);
}

void BScrollBar::MessageReceived(BMessage* message) {
    float delta = 0;
    if (message->what == B_MOUSE_WHEEL_CHANGED) {
        // A bar reads the wheel axis it lies along; a missing or zero delta goes on to BView.
        const char* field = fOrientation == B_HORIZONTAL ? "be:wheel_delta_x" : "be:wheel_delta_y";
        if (message->FindFloat(field, &delta) == B_OK && delta != 0) {
            ScrollByWheel(delta);
            return;
        }
    }
    BView::MessageReceived(message);
}
