/*
 * Joins a label, which the control draws itself, to a framed box whose inside is a child text view
 * that holds and edits the text. Text, alignment and focus calls are passed on to that child.
 * PlaceTextView fits the child to the divider and must follow whatever moves it, and
 * UpdateTextView carries the control's colours and navigation over and must follow a change of
 * flags or enabling.
 */
#include <TextControl.h>

#include <TextAlignment.h>
#include <TextInput.h>
#include <TextView.h>

#include <algorithm>
#include <cmath>

namespace {

// The kit's text-field metrics: the font's 12 units plus a 3-unit border above and below.
constexpr float kHeight = 18;
constexpr float kMinimumFieldWidth = 70;
constexpr float kFieldPadding = 6;
constexpr float kLabelGap = 5;
constexpr float kBorder = 1;
constexpr float kTextInset = 2;  // between the box's border and the text

}  // namespace

BTextControl::BTextControl(BRect frame, const char* name, const char* label, const char* text,
    BMessage* message, uint32 resizingMode, uint32 flags)
    : BControl(frame, name, label, message, resizingMode, flags & ~B_NAVIGABLE),
      fNavigable((flags & B_NAVIGABLE) != 0) {
    // The height comes first because PlaceTextView reads the bounds, and the text last, into a
    // child already placed. AddChild makes the child part of the view tree, which deletes it with
    // the control.
    EnsureHeight(kHeight);
    fTextView = new TextInput(BRect(0, 0, 1, 1), this, kTextInset, B_WILL_DRAW);
    AddChild(fTextView);
    PlaceTextView();
    UpdateTextView();
    SetText(text);
}

BTextControl::~BTextControl() = default;

void BTextControl::SetText(const char* text) {
    fTextView->SetText(text);
    const int32 end = fTextView->TextLength();
    fTextView->Select(end, end);
    // Comes after the cursor has gone to the end, so that a long text still shows its start.
    fTextView->ScrollTo(BPoint(0, 0));
}

const char* BTextControl::Text() const {
    return fTextView->Text();
}

void BTextControl::SetModificationMessage(BMessage* message) {
    fModificationMessage.reset(message);
}

BMessage* BTextControl::ModificationMessage() const {
    return fModificationMessage.get();
}

BTextView* BTextControl::TextView() const {
    return fTextView;
}

// A text 80.3 wide needs 81 + 6 = 87, and an empty one gets the minimum of 70; the divider's
// position is added to that.
void BTextControl::GetPreferredSize(float* width, float* height) {
    const float fieldWidth =
        std::max(kMinimumFieldWidth, std::ceil(StringWidth(Text())) + kFieldPadding);
    const float labelWidth = Divider();
    if (width != nullptr)
        *width = labelWidth + fieldWidth;
    if (height != nullptr)
        *height = kHeight;
}

void BTextControl::Draw(BRect) {
    const BRect bounds = Bounds();
    if (Label() != nullptr) {
        SetHighColor(LookOf(ui_color(B_CONTROL_TEXT_COLOR)));
        const float room = std::max(0.0f, Divider() - kLabelGap);
        DrawString(Label(),
            BPoint(TextAlignment::Offset(fLabelAlignment, room, StringWidth(Label())),
                BaselineIn(0, bounds.Height() + 1)));
    }
    const BRect box(Divider(), 0, bounds.right, bounds.bottom);
    SetHighColor(LookOf(ui_color(B_DOCUMENT_BACKGROUND_COLOR)));
    FillRect(box);
    SetHighColor(LookOf(ui_color(B_CONTROL_BORDER_COLOR)));
    StrokeRect(box);
}

void BTextControl::SetDivider(float position) {
    // Negative values are kept out because a negative fDivider means that the label decides the
    // position.
    fDivider = std::max(0.0f, position);
    PlaceTextView();
    Invalidate();
}

float BTextControl::Divider() const {
    if (fDivider >= 0)
        return fDivider;
    return Label() != nullptr ? std::ceil(StringWidth(Label())) + kLabelGap : 0;
}

void BTextControl::SetAlignment(alignment forLabel, alignment forText) {
    fLabelAlignment = forLabel;
    fTextView->SetAlignment(forText);
    Invalidate();
}

void BTextControl::GetAlignment(alignment* forLabel, alignment* forText) const {
    if (forLabel != nullptr)
        *forLabel = fLabelAlignment;
    if (forText != nullptr)
        *forText = fTextView->Alignment();
}

void BTextControl::SetLabel(const char* label) {
    BControl::SetLabel(label);
    // Without a set divider the box starts where the label ends, so a new label moves the text
    // view.
    PlaceTextView();
}

void BTextControl::SetEnabled(bool enabled) {
    BControl::SetEnabled(enabled);
    fTextView->MakeEditable(enabled);
    fTextView->MakeSelectable(enabled);
    if (!enabled && fTextView->IsFocus())
        fTextView->MakeFocus(false);
    // Runs after MakeSelectable, whose result decides whether the text view stays navigable.
    UpdateTextView();
}

void BTextControl::SetFlags(uint32 flags) {
    fNavigable = (flags & B_NAVIGABLE) != 0;
    BControl::SetFlags(flags & ~B_NAVIGABLE);
    UpdateTextView();
}

void BTextControl::MakeFocus(bool focus) {
    fTextView->MakeFocus(focus);
}

void BTextControl::AttachedToWindow() {
    BControl::AttachedToWindow();
    UpdateTextView();
}

void BTextControl::MouseDown(BPoint) {
    if (IsEnabled())
        fTextView->MakeFocus(true);
}

void BTextControl::PlaceTextView() {
    const BRect bounds = Bounds();
    // The limit keeps the text view's left edge inside the box when the divider lies beyond the
    // control's right side.
    const float left = std::min(Divider() + kBorder, bounds.right - kBorder);
    fTextView->MoveTo(left, kBorder);
    fTextView->ResizeTo(bounds.right - kBorder - left, bounds.Height() - 2 * kBorder);
    // The text view draws its baseline round(ascent) - 1 below its text rectangle's top.
    font_height height;
    GetFontHeight(&height);
    // Solves for the top that puts both texts on one baseline. With the label's baseline at 13 and
    // a rounded ascent of 9, top is 13 - 1 - 9 + 1 = 4, and the text is drawn at 1 + 4 + 8 = 13.
    const float top = BaselineIn(0, bounds.Height() + 1) - kBorder - std::round(height.ascent) + 1;
    const BRect inside = fTextView->Bounds();
    fTextView->SetTextRect(
        BRect(kTextInset, top, std::max(kTextInset, inside.Width() - kTextInset), inside.bottom));
}

void BTextControl::UpdateTextView() {
    const uint32 flags = fTextView->Flags() & ~B_NAVIGABLE;
    // Tab reaches the text only where a person may select it.
    const bool navigable = fNavigable && IsEnabled() && fTextView->IsSelectable();
    fTextView->SetFlags(navigable ? flags | B_NAVIGABLE : flags);
    fTextView->SetViewColor(LookOf(ui_color(B_DOCUMENT_BACKGROUND_COLOR)));
    const rgb_color text = LookOf(ui_color(B_CONTROL_TEXT_COLOR));
    // The nullptr leaves the font alone and changes only the colour.
    fTextView->SetFontAndColor(nullptr, B_FONT_ALL, &text);
}
