#include <TextControl.h>

#include <algorithm>
#include <cmath>

namespace {

// The kit's text-field metrics: the font's 12 units plus a 3-unit border above and below.
constexpr float kHeight = 18;
constexpr float kMinimumFieldWidth = 70;
constexpr float kFieldPadding = 6;
constexpr float kLabelGap = 5;
constexpr float kTextInset = 3;  // the border, inside the box

}  // namespace

BTextControl::BTextControl(BRect frame, const char* name, const char* label, const char* text,
    BMessage* message, uint32 resizingMode, uint32 flags)
    : BControl(frame, name, label, message, resizingMode, flags), fText(text != NULL ? text : "") {
    EnsureHeight(kHeight);
}

BTextControl::~BTextControl() = default;

void BTextControl::SetText(const char* text) {
    fText = text != NULL ? text : "";
    Invalidate();
}

const char* BTextControl::Text() const {
    return fText.c_str();
}

void BTextControl::GetPreferredSize(float* width, float* height) {
    const float fieldWidth =
        std::max(kMinimumFieldWidth, std::ceil(StringWidth(Text())) + kFieldPadding);
    const float labelWidth = Divider();
    if (width != NULL)
        *width = labelWidth + fieldWidth;
    if (height != NULL)
        *height = kHeight;
}

void BTextControl::Draw(BRect) {
    const BRect bounds = Bounds();
    const float baseline = BaselineIn(0, bounds.Height() + 1);
    if (Label() != NULL) {
        SetHighColor(ui_color(B_CONTROL_TEXT_COLOR));
        DrawString(Label(), BPoint(0, baseline));
    }
    const BRect box(Divider(), 0, bounds.right, bounds.bottom);
    SetHighColor(ui_color(B_DOCUMENT_BACKGROUND_COLOR));
    FillRect(box);
    SetHighColor(ui_color(B_CONTROL_BORDER_COLOR));
    StrokeRect(box);
    SetHighColor(ui_color(B_CONTROL_TEXT_COLOR));
    DrawString(Text(), BPoint(box.left + kTextInset, baseline));
}

float BTextControl::Divider() const {
    return Label() != NULL ? std::ceil(StringWidth(Label())) + kLabelGap : 0;
}
