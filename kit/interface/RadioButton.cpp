/*
 * Draws a radio button and turns a mouse press or a key into a choice. The mouse methods pass the
 * press to a PressTracker, and Choose() runs when its Release() returns true; Space and Enter
 * reach the same Choose() through KeyDown(). SetValue() keeps the group exclusive by clearing the
 * siblings before it stores its own value.
 */
#include <RadioButton.h>

#include <MarkLayout.h>
#include <PressTracker.h>
#include <Window.h>

BRadioButton::BRadioButton(BRect frame, const char* name, const char* label, BMessage* message,
    uint32 resizingMode, uint32 flags)
    : BControl(frame, name, label, message, resizingMode, flags),
      fPress(std::make_unique<PressTracker>()) {}

BRadioButton::~BRadioButton() = default;

void BRadioButton::SetValue(int32 value) {
    // Any value but B_CONTROL_OFF counts as on. Turning a button off leaves its siblings alone, so
    // a group may have none on.
    if (value != B_CONTROL_OFF)
        TurnSiblingsOff();
    BControl::SetValue(value != B_CONTROL_OFF ? B_CONTROL_ON : B_CONTROL_OFF);
}

void BRadioButton::GetPreferredSize(float* width, float* height) {
    MarkLayout::PreferredSize(this, Label(), width, height);
}

void BRadioButton::Draw(BRect) {
    const BRect circle = MarkLayout::Mark(Bounds());
    SetHighColor(LookOf(ui_color(
        fPress->ShowsPressed() ? B_CONTROL_HIGHLIGHT_COLOR : B_CONTROL_BACKGROUND_COLOR)));
    FillEllipse(circle);
    SetHighColor(LookOf(ui_color(B_CONTROL_BORDER_COLOR)));
    StrokeEllipse(circle);
    SetHighColor(LookOf(ui_color(B_CONTROL_TEXT_COLOR)));
    // The dot takes the text colour set just above, 3 units inside the circle on each side.
    if (Value() != B_CONTROL_OFF)
        FillEllipse(circle.InsetByCopy(3, 3));
    if (Label() != nullptr)
        DrawString(Label(), BPoint(MarkLayout::kLabelLeft, BaselineIn(0, Bounds().Height() + 1)));
}

void BRadioButton::MouseDown(BPoint) {
    fPress->Press(this);
}

void BRadioButton::MouseMoved(BPoint where, uint32, const BMessage*) {
    fPress->Follow(this, where);
}

void BRadioButton::MouseUp(BPoint where) {
    if (fPress->Release(this, where))
        Choose();
}

void BRadioButton::KeyDown(const char* bytes, int32 numBytes) {
    // Other keys, and every key while the button is disabled, go on to BControl.
    if (IsEnabled() && numBytes == 1 && (bytes[0] == B_SPACE || bytes[0] == B_ENTER))
        Choose();
    else
        BControl::KeyDown(bytes, numBytes);
}

void BRadioButton::Choose() {
    // The value is set before invoking, so that whatever Invoke() sets off finds the group already
    // up to date.
    SetValue(B_CONTROL_ON);
    Invoke();
}

void BRadioButton::TurnSiblingsOff() {
    // A view added to the window itself has the window's top view as its parent.
    BView* parent = Parent();
    BWindow* window = Window();
    if (parent == nullptr && window == nullptr)
        return;
    // Looks at direct children only: radio buttons inside a nested view form a group of their own.
    const int32 count = parent != nullptr ? parent->CountChildren() : window->CountChildren();
    for (int32 index = 0; index < count; index++) {
        BView* sibling = parent != nullptr ? parent->ChildAt(index) : window->ChildAt(index);
        auto* radio = dynamic_cast<BRadioButton*>(sibling);
        // The qualified call is not virtual, so it goes straight to BControl and past a derived
        // class's SetValue().
        if (radio != nullptr && radio != this)
            radio->BControl::SetValue(B_CONTROL_OFF);
    }
}
