#ifndef KORVALINT_SLIDER_H
#define KORVALINT_SLIDER_H

// A control whose value lies between two limits, shown as a bar with a thumb, across (the
// default) or upright; hash marks beside the bar, labels at its limits and a text of the
// subclass's (UpdateText) beside the label.
#include <Control.h>

#include <memory>
#include <string>

enum hash_mark_location {
    B_HASH_MARKS_NONE = 0,
    B_HASH_MARKS_TOP = 1,
    B_HASH_MARKS_LEFT = 1,
    B_HASH_MARKS_BOTTOM = 2,
    B_HASH_MARKS_RIGHT = 2,
    B_HASH_MARKS_BOTH = 3,
};

class BSlider : public BControl {
public:
    BSlider(BRect frame, const char* name, const char* label, BMessage* message, int32 minValue,
        int32 maxValue, thumb_style thumbType = B_BLOCK_THUMB,
        uint32 resizingMode = B_FOLLOW_LEFT | B_FOLLOW_TOP,
        uint32 flags = B_NAVIGABLE | B_WILL_DRAW | B_FRAME_EVENTS);
    BSlider(BRect frame, const char* name, const char* label, BMessage* message, int32 minValue,
        int32 maxValue, orientation posture, thumb_style thumbType = B_BLOCK_THUMB,
        uint32 resizingMode = B_FOLLOW_LEFT | B_FOLLOW_TOP,
        uint32 flags = B_NAVIGABLE | B_WILL_DRAW | B_FRAME_EVENTS);
    ~BSlider() override;

    // Clamped to the limits.
    void SetValue(int32 value) override;
    // Swaps the limits if given in the wrong order and clamps the value into them.
    virtual void SetLimits(int32 minimum, int32 maximum);
    void GetLimits(int32* minimum, int32* maximum) const;
    // The value as a fraction of the way from the minimum (0) to the maximum (1).
    virtual void SetPosition(float position);
    float Position() const;
    thumb_style Style() const;
    virtual void SetStyle(thumb_style style);

    // Texts under the bar's two ends (across) or at its bottom and top (upright); NULL: none.
    virtual void SetLimitLabels(const char* minLabel, const char* maxLabel);
    const char* MinLimitLabel() const;
    const char* MaxLimitLabel() const;
    // Short lines beside the bar at HashMarkCount even steps from one end to the other (none
    // below 2): above it (B_HASH_MARKS_TOP, or left when upright), below it, or both.
    virtual void SetHashMarks(hash_mark_location where);
    hash_mark_location HashMarks() const;
    virtual void SetHashMarkCount(int32 count);
    int32 HashMarkCount() const;
    // The bar's colour ((200, 200, 200) at first) and the fill from the minimum to the thumb
    // (on, in B_CONTROL_HIGHLIGHT_COLOR, at first); `color` NULL keeps the fill's colour.
    virtual void SetBarColor(rgb_color color);
    rgb_color BarColor() const;
    virtual void UseFillColor(bool useFill, const rgb_color* color = nullptr);
    // True when the bar is filled; `color` (may be NULL) gets the fill's colour.
    bool FillColor(rgb_color* color) const;
    // How far an arrow key moves the value (1 at first).
    virtual void SetKeyIncrementValue(int32 value);
    int32 KeyIncrementValue() const;
    // The bar's thickness across its length, 6 at first, from 1 to 14.
    virtual void SetBarThickness(float thickness);
    float BarThickness() const;
    virtual void SetOrientation(orientation posture);
    orientation Orientation() const;
    // Accepted for the platform's shape: the kit's thumb follows the pointer's own messages.
    virtual void SetSnoozeAmount(int32 microSeconds);
    int32 SnoozeAmount() const;
    // The text drawn at the right of the label's row, asked for at each draw; NULL (the base's
    // answer): none. A subclass returns text it keeps (the value with its unit, say).
    virtual const char* UpdateText() const;

    // The bar area (track and thumb), the track and the thumb in the view's coordinates.
    virtual BRect BarFrame() const;
    virtual BRect HashMarksFrame() const;
    virtual BRect ThumbFrame() const;
    // The value a press at `where` sets: its place along the bar, rounded.
    virtual int32 ValueForPoint(BPoint where) const;

    // Across: 150 wide (wider for a long label, update text or limit labels), 18 high plus 12
    // for the label's row and 12 for the limit labels'. Upright: 150 high plus those rows,
    // as wide as the widest text plus 10, at least 30.
    void GetPreferredSize(float* width, float* height) override;
    // DrawSlider: the bar filled up to the thumb, the hash marks, the thumb, then the texts.
    void Draw(BRect updateRect) override;
    virtual void DrawSlider();
    virtual void DrawBar();
    virtual void DrawHashMarks();
    virtual void DrawThumb();
    // Nothing here: the render pass draws every focused view's mark.
    virtual void DrawFocusMark();
    virtual void DrawText();
    // Sent (a copy, with "source" and "be:value") while the thumb is dragged, each time the
    // value changes; NULL: none. Takes ownership.
    virtual void SetModificationMessage(BMessage* message);
    BMessage* ModificationMessage() const;

    // A press moves the value to the pressed point of the bar and invokes; the thumb then follows
    // the pointer while the button is held (the modification message at each change), and the
    // release invokes again when the value moved since the press.
    void MouseDown(BPoint where) override;
    void MouseMoved(BPoint where, uint32 transit, const BMessage* dragMessage) override;
    void MouseUp(BPoint where) override;
    // Arrows move the value by the key increment (right and up towards the maximum), Home and
    // End to the limits; each change invokes.
    void KeyDown(const char* bytes, int32 numBytes) override;

    // Kit extension: the thumb's centre along the bar (x across, y upright), the inverse of a
    // click on the bar.
    float ThumbPosition() const;

private:
    // The rows of the label's line, and of the limit labels' (one across, two upright).
    float TextRowHeight() const;
    float LimitRowHeight() const;
    // The track's length and where it starts along the bar.
    float TrackStart() const;
    float TrackLength() const;
    bool IsVertical() const;
    void SendModification();

    int32 fMinValue;
    int32 fMaxValue;
    thumb_style fStyle;
    orientation fOrientation = B_HORIZONTAL;
    std::unique_ptr<BMessage> fModificationMessage;
    bool fTracking = false;   // between a press on the slider and the release
    int32 fInvokedValue = 0;  // the value the last invocation sent
    std::string fMinLabel;
    std::string fMaxLabel;
    bool fHasMinLabel = false;
    bool fHasMaxLabel = false;
    hash_mark_location fHashMarks = B_HASH_MARKS_NONE;
    int32 fHashMarkCount = 0;
    rgb_color fBarColor = {200, 200, 200, 255};
    rgb_color fFillColor = ui_color(B_CONTROL_HIGHLIGHT_COLOR);
    bool fUseFillColor = true;
    int32 fKeyIncrement = 1;
    float fBarThickness = 6;
    int32 fSnoozeAmount = 20000;
};

#endif
