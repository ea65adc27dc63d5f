/*
 * Keeps the field's text in a string of its own and derives the preferred size from the label, the
 * text and the fixed metrics.
 */
#include <TextControl.h>

#include <algorithm>

namespace {

// The kit's text-field metrics: the font's 12 units plus a 3-unit border above and below.
constexpr float kHeight = 18;
constexpr float kMinimumFieldWidth = 70;
constexpr float kFieldPadding = 6;
constexpr float kLabelGap = 5;

} // namespace

BTextControl::BTextControl(BRect frame, const char* name, const char* label, const char* text,
    BMessage* message, uint32 resizingMode, uint32 flags)
    : BControl(frame, name, label, message, resizingMode, flags), fText(text != NULL ? text : "") {
    EnsureHeight(kHeight);
}

BTextControl::~BTextControl() = default;

void BTextControl::SetText(const char* text) {
    // Null is stored as an empty string, so Text never returns null; a pointer got from Text
    // earlier must not be used after this.
    fText = text != NULL ? text : "";
    Invalidate();
}

const char* BTextControl::Text() const {
    return fText.c_str();
}

void BTextControl::GetPreferredSize(float* width, float* height) {
    const float labelWidth = Label() != NULL ? StringWidth(Label()) + kLabelGap : 0;
    // A text 100 units wide asks for 106; one of 64 or less gets the minimum of 70.
    const float fieldWidth = std::max(kMinimumFieldWidth, StringWidth(Text()) + kFieldPadding);
    if (width != NULL)
        *width = labelWidth + fieldWidth;
    if (height != NULL)
        *height = kHeight;
}
