#ifndef KORVALINT_SCROLL_BAR_H
#define KORVALINT_SCROLL_BAR_H

// A bar that scrolls its target view: arrows at its ends step by the small step, a click in the
// track beside the thumb by the large step, the thumb follows a drag, and the wheel over the bar
// or its target scrolls by three small steps a notch. Its value is the target's left (or top)
// in the target's own coordinates.
#include <View.h>

#include <string>

#define B_V_SCROLL_BAR_WIDTH 14.0f
#define B_H_SCROLL_BAR_HEIGHT 14.0f

class BScrollBar : public BView {
public:
    BScrollBar(
        BRect frame, const char* name, BView* target, float min, float max, orientation direction);
    ~BScrollBar() override;

    // Clamped to the range; a change calls ValueChanged.
    void SetValue(float value);
    float Value() const;
    // The part of the whole that the target shows, 0 to 1: the thumb's share of the track.
    void SetProportion(float value);
    float Proportion() const;
    void SetRange(float min, float max);
    void GetRange(float* min, float* max) const;
    void SetSteps(float smallStep, float largeStep);
    void GetSteps(float* smallStep, float* largeStep) const;
    // The view it scrolls (NULL: none); by name, found in the window when the bar is attached.
    void SetTarget(BView* target);
    void SetTarget(const char* targetName);
    BView* Target() const;
    orientation Orientation() const;

    // Scrolls the target to the new value.
    virtual void ValueChanged(float newValue);

    void AttachedToWindow() override;
    void Draw(BRect updateRect) override;
    void MouseDown(BPoint where) override;
    void MouseMoved(BPoint where, uint32 transit, const BMessage* dragMessage) override;
    void MouseUp(BPoint where) override;
    // B_MOUSE_WHEEL_CHANGED moves the value.
    void MessageReceived(BMessage* message) override;

    // Where the thumb stands, in the bar's coordinates.
    BRect ThumbFrame() const;

private:
    friend class BView;

    // The track between the arrows, along the bar.
    float TrackStart() const;
    float TrackLength() const;
    float ThumbLength() const;
    float Along(BPoint point) const;
    void DrawArrow(BRect box, bool forward);
    // What a wheel notch moves, as the target's own wheel handling uses it too.
    void ScrollByWheel(float delta);

    BView* fTarget = nullptr;  // not owned; it forgets the bar when it goes
    std::string fTargetName;   // looked up when attached
    orientation fOrientation;
    float fMin;
    float fMax;
    float fValue;
    float fProportion = 0;
    float fSmallStep = 1;
    float fLargeStep = 10;
    bool fDragging = false;
    float fDragOffset = 0;  // from the thumb's start to the pointer, along the bar
};

#endif
