#ifndef KORVALINT_SLIDER_H
#define KORVALINT_SLIDER_H

// A control whose value lies between two limits, shown as a bar with a thumb.
#include <Control.h>

#include <memory>

class BSlider : public BControl {
public:
    BSlider(BRect frame, const char* name, const char* label, BMessage* message, int32 minValue,
        int32 maxValue, thumb_style thumbType = B_BLOCK_THUMB,
        uint32 resizingMode = B_FOLLOW_LEFT | B_FOLLOW_TOP,
        uint32 flags = B_NAVIGABLE | B_WILL_DRAW | B_FRAME_EVENTS);
    ~BSlider() override;

    // Clamped to the limits.
    void SetValue(int32 value) override;
    // Swaps the limits if given in the wrong order and clamps the value into them.
    virtual void SetLimits(int32 minimum, int32 maximum);
    void GetLimits(int32* minimum, int32* maximum) const;
    thumb_style Style() const;
    virtual void SetStyle(thumb_style style);

    // 150 x 30 when the label fits; wider for a longer label (its width rounded up, plus 10);
    // 150 x 18 without a label.
    void GetPreferredSize(float* width, float* height) override;
    // The label (above), the bar filled up to the thumb, and the thumb at the value.
    void Draw(BRect updateRect) override;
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
    // Arrows move the value by one, Home and End to the limits; each change invokes.
    void KeyDown(const char* bytes, int32 numBytes) override;

    // Kit extension: the x of the thumb's centre in the view, the inverse of a click on the bar.
    float ThumbPosition() const;

private:
    int32 ValueForPoint(BPoint where) const;
    void SendModification();

    int32 fMinValue;
    int32 fMaxValue;
    thumb_style fStyle;
    std::unique_ptr<BMessage> fModificationMessage;
    bool fTracking = false;   // between a press on the slider and the release
    int32 fInvokedValue = 0;  // the value the last invocation sent
};

#endif
