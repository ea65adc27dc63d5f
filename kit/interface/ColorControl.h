#ifndef KORVALINT_COLOR_CONTROL_H
#define KORVALINT_COLOR_CONTROL_H

// A colour picked on four ramps, one under the other: grey (all three components), red, green
// and blue, each from 0 at its left to 255 at its right, with a text field for each of red,
// green and blue beside them. A press or a drag on a ramp, or a number entered in a field, sets
// its component(s) and invokes; the value packs the colour as red << 24 | green << 16 |
// blue << 8 | alpha.
#include <Control.h>

class BTextControl;

enum color_control_layout {
    B_CELLS_4x64 = 4,
    B_CELLS_8x32 = 8,
    B_CELLS_16x16 = 16,
    B_CELLS_32x8 = 32,
    B_CELLS_64x4 = 64,
};

class BColorControl : public BControl {
public:
    // The ramps are `layout` cells wide (and 256 / `layout` high), each `cellSize` square; the
    // fields ("_red", "_green", "_blue") stand in a column right of them. `useOffscreen` is
    // accepted for the platform's shape.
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

    void SetEnabled(bool enabled) override;
    void AttachedToWindow() override;
    // A field's number entered: its component, clamped to 0 to 255 (a field that holds no
    // number shows the component again).
    void MessageReceived(BMessage* message) override;
    void Draw(BRect updateRect) override;
    void GetPreferredSize(float* width, float* height) override;
    void MouseDown(BPoint where) override;
    void MouseMoved(BPoint where, uint32 transit, const BMessage* dragMessage) override;
    void MouseUp(BPoint where) override;

    // Where a ramp (0 grey, 1 red, 2 green, 3 blue) stands in the control.
    BRect RampFrame(int32 ramp) const;

private:
    enum : uint32 { kFieldEntered = '_ccF' };

    void SetFromPointer(BPoint where);
    // Sets the colour and invokes, when it changes.
    void Choose(rgb_color colour);
    // The ramps' area, left of the fields.
    BRect RampsFrame() const;
    void PlaceFields();
    // The fields show the value's components.
    void ShowComponents();

    color_control_layout fLayout;
    float fCellSize;
    BTextControl* fFields[3] = {};  // red, green, blue; children, owned by the view tree
    int32 fTrackedRamp = -1;  // the ramp a press started on, until the release
};

#endif
