/*
 * Keeps a two-state or, when allowed, three-state value and draws it as a mark beside the label.
 * Mouse and keyboard both end in Toggle, the mouse by way of the PressTracker's Release. SetValue
 * is the gate that values pass, so Draw meets only off, on and an allowed partial state.
 */
#include <CheckBox.h>

#include <MarkLayout.h>
#include <PressTracker.h>

BCheckBox::BCheckBox(BRect frame, const char* name, const char* label, BMessage* message,
    uint32 resizingMode, uint32 flags)
    : BControl(frame, name, label, message, resizingMode, flags),
      fPress(std::make_unique<PressTracker>()) {}

BCheckBox::~BCheckBox() = default;

void BCheckBox::SetValue(int32 value) {
    // Anything unknown becomes on: 7 does, and so does the partial value while fPartialEnabled is
    // false.
    if (value != B_CONTROL_OFF && (value != B_CONTROL_PARTIALLY_ON || !fPartialEnabled))
        value = B_CONTROL_ON;
    BControl::SetValue(value);
}

void BCheckBox::SetPartialEnabled(bool partialEnabled) {
    // The flag changes first, so that SetValue already judges by the new rule.
    fPartialEnabled = partialEnabled;
    if (!partialEnabled && Value() == B_CONTROL_PARTIALLY_ON)
        SetValue(B_CONTROL_ON);
}

bool BCheckBox::IsPartialEnabled() const {
    return fPartialEnabled;
}

void BCheckBox::GetPreferredSize(float* width, float* height) {
    MarkLayout::PreferredSize(this, Label(), width, height);
}

void BCheckBox::Draw(BRect) {
    const BRect box = MarkLayout::Mark(Bounds());
    SetHighColor(LookOf(ui_color(
        fPress->ShowsPressed() ? B_CONTROL_HIGHLIGHT_COLOR : B_CONTROL_BACKGROUND_COLOR)));
    FillRect(box);
    SetHighColor(LookOf(ui_color(B_CONTROL_BORDER_COLOR)));
    StrokeRect(box);
    SetHighColor(LookOf(ui_color(B_CONTROL_TEXT_COLOR)));
    if (Value() == B_CONTROL_PARTIALLY_ON) {
        // The dash is two rows high, 5 and 6 below the box's top, and stops 3 units short of
        // either side.
        FillRect(BRect(box.left + 3, box.top + 5, box.right - 3, box.top + 6));
    } else if (Value() == B_CONTROL_ON) {
        // A check two units thick: down to the lower left third, then up to the right.
        for (float shift = 0; shift < 2; shift++) {
            StrokeLine(BPoint(box.left + 3, box.top + 5 + shift),
                BPoint(box.left + 5, box.top + 7 + shift));
            StrokeLine(BPoint(box.left + 5, box.top + 7 + shift),
                BPoint(box.right - 3, box.top + 2 + shift));
        }
    }
    if (Label() != nullptr)
        DrawString(Label(), BPoint(MarkLayout::kLabelLeft, BaselineIn(0, Bounds().Height() + 1)));
}

void BCheckBox::MouseDown(BPoint) {
    fPress->Press(this);
}

void BCheckBox::MouseMoved(BPoint where, uint32, const BMessage*) {
    fPress->Follow(this, where);
}

void BCheckBox::MouseUp(BPoint where) {
    if (fPress->Release(this, where))
        Toggle();
}

void BCheckBox::KeyDown(const char* bytes, int32 numBytes) {
    if (IsEnabled() && numBytes == 1 && (bytes[0] == B_SPACE || bytes[0] == B_ENTER))
        Toggle();
    else
        BControl::KeyDown(bytes, numBytes);
}

void BCheckBox::Toggle() {
    // A partial value goes to on, not off. The value is set before Invoke, which copies Value()
    // into the message.
    SetValue(Value() == B_CONTROL_ON ? B_CONTROL_OFF : B_CONTROL_ON);
    Invoke();
}
