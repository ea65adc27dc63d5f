#ifndef KORVALINT_COLOR_CONTROL_H
#define KORVALINT_COLOR_CONTROL_H

// A colour picked on four ramps, one under the other: grey (all three components), red, green
// and blue, each from 0 at its left to 255 at its right. A press or a drag on a ramp sets its
// component(s) at the pointer and invokes; the value packs the colour as red << 24 | green << 16 |
// blue << 8 | alpha.
#include <Control.h>

enum color_control_layout {
    B_CELLS_4x64 = 4,
    B_CELLS_8x32 = 8,
    B_CELLS_16x16 = 16,
    B_CELLS_32x8 = 32,
    B_CELLS_64x4 = 64,
};

class BColorControl : public BControl {
public:
    // The control is `layout` cells wide (and 256 / `layout` high), each `cellSize` square.
    // `useOffscreen` is accepted for the platform's shape.
    BColorControl(BPoint leftTop, color_control_layout layout, float cellSize, const char* name,
        BMessage* message = nullptr, bool useOffscreen = false);
    ~BColorControl() override;

    void SetValue(int32 colorValue) override;
    void SetValue(rgb_color color);
    rgb_color ValueAsColor();

    virtual void SetCellSize(float size);
    float CellSize() const;
    virtual void SetLayout(color_control_layout layout);
    color_control_layout Layout() const;

    void Draw(BRect updateRect) override;
    void GetPreferredSize(float* width, float* height) override;
    void MouseDown(BPoint where) override;
    void MouseMoved(BPoint where, uint32 transit, const BMessage* dragMessage) override;
    void MouseUp(BPoint where) override;

    // Where a ramp (0 grey, 1 red, 2 green, 3 blue) stands in the control.
    BRect RampFrame(int32 ramp) const;

private:
    void SetFromPointer(BPoint where);

    color_control_layout fLayout;
    float fCellSize;
    int32 fTrackedRamp = -1;  // the ramp a press started on, until the release
};

#endif
