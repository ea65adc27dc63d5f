/*
 * Holds the label, value and enabled flag that the controls build on, and redraws when they
 * change. Setting a value sends nothing; a control calls Invoke for that. LookOf and BaselineIn
 * give the drawing code its colours and text position.
 */
#include <Control.h>

#include <Message.h>
#include <Window.h>

#include <cmath>

BControl::BControl(BRect frame, const char* name, const char* label, BMessage* message,
    uint32 resizingMode, uint32 flags)
    : BView(frame, name, resizingMode, flags), fLabel(label != nullptr ? label : ""),
      fHasLabel(label != nullptr) {
    SetMessage(message);
}

BControl::~BControl() = default;

void BControl::SetLabel(const char* label) {
    fHasLabel = label != nullptr;
    fLabel = fHasLabel ? label : "";
    Invalidate();
}

const char* BControl::Label() const {
    return fHasLabel ? fLabel.c_str() : nullptr;
}

void BControl::SetValue(int32 value) {
    if (value == fValue)
        return;
    fValue = value;
    Invalidate();
}

int32 BControl::Value() const {
    return fValue;
}

void BControl::SetEnabled(bool enabled) {
    if (enabled == fEnabled)
        return;
    fEnabled = enabled;
    Invalidate();
}

bool BControl::IsEnabled() const {
    return fEnabled;
}

status_t BControl::Invoke(BMessage* message) {
    // Resolved now, not when attached: the window may not have been running then.
    const BMessenger target = IsTargetSet() ? Messenger() : BMessenger(Window());
    BMessage invocation;
    const status_t status = MakeInvocation(message, this, &invocation);
    if (status != B_OK)
        return status;
    // The value when invoked: the handler may run after the value has moved on.
    invocation.RemoveName("be:value");
    // AddInt32 appends, so without the removal a field already in the message would keep its old
    // value in first place.
    invocation.AddInt32("be:value", Value());
    return SendInvocation(&invocation, target);
}

rgb_color BControl::LookOf(rgb_color colour) const {
    if (fEnabled)
        return colour;
    const rgb_color back = ViewColor();
    // Halfway to the background, rounded up: 0 over 216 gives 108, and 255 gives 236.
    auto halfway = [](uint8 from, uint8 to) { return static_cast<uint8>((from + to + 1) / 2); };
    return rgb_color{halfway(colour.red, back.red), halfway(colour.green, back.green),
        halfway(colour.blue, back.blue), colour.alpha};
}

uint32 BControl::CurrentModifiers() const {
    int32 modifiersHeld = 0;
    // The message being handled tells which keys were held at the event; the live state may have
    // changed since.
    const BMessage* current = Window() != nullptr ? Window()->CurrentMessage() : nullptr;
    if (current != nullptr && current->FindInt32("modifiers", &modifiersHeld) == B_OK)
        return static_cast<uint32>(modifiersHeld);
    return modifiers();
}

void BControl::EnsureHeight(float height) {
    // Only grows: a taller frame keeps its height.
    if (Frame().Height() < height)
        ResizeTo(Frame().Width(), height);
}

void BControl::AttachedToWindow() {
    if (BView* parent = Parent()) {
        // LookOf fades towards this colour, so disabled parts blend into the parent.
        SetViewColor(parent->ViewColor());
        SetLowColor(parent->ViewColor());
    }
}

// Centres ascent plus descent in the rows: 25 rows with ascent 9 and descent 3 give 6.5 + 9 =
// 15.5, rounded to 16, less 1.
float BControl::BaselineIn(float top, float rows) const {
    font_height height;
    GetFontHeight(&height);
    // The row above the pen's baseline edge holds the glyphs' bottom pixels.
    return std::round(top + (rows - height.ascent - height.descent) / 2 + height.ascent) - 1;
}
