#ifndef KORVALINT_BUTTON_H
#define KORVALINT_BUTTON_H

// A push button: a click (press and release inside it) invokes its message.
#include <Control.h>

#include <memory>

class PressTracker;

class BButton : public BControl {
public:
    // A frame shorter than the font needs grows to 24 units high.
    BButton(BRect frame, const char* name, const char* label, BMessage* message,
        uint32 resizingMode = B_FOLLOW_LEFT | B_FOLLOW_TOP,
        uint32 flags = B_WILL_DRAW | B_NAVIGABLE);
    ~BButton() override;

    // The default button of its window: Enter presses it (unless another button has the focus),
    // and it is drawn with a second border. A window has one default button at most: making
    // one the default makes the previous one an ordinary button.
    virtual void MakeDefault(bool flag);
    bool IsDefault() const;

    void GetPreferredSize(float* width, float* height) override;
    // A frame and the label centred in it; filled in the highlight colour while pressed with
    // the pointer inside, faded when disabled.
    void Draw(BRect updateRect) override;
    // The press follows the pointer until the release, which invokes when it is inside.
    void MouseDown(BPoint where) override;
    void MouseMoved(BPoint where, uint32 transit, const BMessage* dragMessage) override;
    void MouseUp(BPoint where) override;
    // Enter and space invoke the focused button.
    void KeyDown(const char* bytes, int32 numBytes) override;
    // A default button made so before it was attached becomes its window's default.
    void AttachedToWindow() override;

private:
    std::unique_ptr<PressTracker> fPress;
    bool fIsDefault = false;
};

#endif
