#ifndef KORVALINT_CONTROL_H
#define KORVALINT_CONTROL_H

// The shared base of controls: a label, a value, and a message sent to a target on Invoke.
#include <Invoker.h>
#include <Message.h>
#include <View.h>

#include <string>

class BControl : public BView, public BInvoker {
public:
    // Takes ownership of `message`; `label` may be NULL.
    BControl(BRect frame, const char* name, const char* label, BMessage* message,
        uint32 resizingMode, uint32 flags);
    ~BControl() override;

    // NULL removes the label.
    virtual void SetLabel(const char* label);
    const char* Label() const;
    virtual void SetValue(int32 value);
    int32 Value() const;
    virtual void SetEnabled(bool enabled);
    bool IsEnabled() const;

    // Sends a copy of the message (with "when", "source" = this control and "be:value" = the
    // value) to the target; with no target set, to the control's window.
    status_t Invoke(BMessage* message = nullptr) override;

    // Takes its parent's view colour (and low colour), so it sits on the panel it is put on.
    void AttachedToWindow() override;

protected:
    // A colour as the control shows it: itself when enabled, halfway to the view colour when
    // disabled.
    rgb_color LookOf(rgb_color colour) const;
    // The modifier keys of the message being handled (a key's or the pointer's), else the
    // desktop's.
    uint32 CurrentModifiers() const;
    // Height that a control's frame needs at least: a shorter frame grows to it at construction.
    void EnsureHeight(float height);
    // The baseline row that centres one line of the view's font in `rows` pixel rows from `top`.
    float BaselineIn(float top, float rows) const;

private:
    std::string fLabel;
    bool fHasLabel = false;
    int32 fValue = 0;
    bool fEnabled = true;
};

#endif
