#include <TextControl.h>

#include <Desktop.h>
#include <Message.h>
#include <TextAlignment.h>

#include <algorithm>
#include <cmath>

namespace {

// The kit's text-field metrics: the font's 12 units plus a 3-unit border above and below.
constexpr float kHeight = 18;
constexpr float kMinimumFieldWidth = 70;
constexpr float kFieldPadding = 6;
constexpr float kLabelGap = 5;
constexpr float kTextInset = 3;  // the border, inside the box

bool IsContinuation(char c) {
    return (static_cast<unsigned char>(c) & 0xc0) == 0x80;
}

// The character boundary after or before `offset` in UTF-8 text.
int32 NextBoundary(const std::string& text, int32 offset) {
    const int32 length = static_cast<int32>(text.size());
    do
        offset++;
    while (offset < length && IsContinuation(text[offset]));
    return std::min(offset, length);
}

int32 PreviousBoundary(const std::string& text, int32 offset) {
    do
        offset--;
    while (offset > 0 && IsContinuation(text[offset]));
    return std::max(offset, 0);
}

}  // namespace

BTextControl::BTextControl(BRect frame, const char* name, const char* label, const char* text,
    BMessage* message, uint32 resizingMode, uint32 flags)
    : BControl(frame, name, label, message, resizingMode, flags),
      fText(text != nullptr ? text : "") {
    EnsureHeight(kHeight);
    fCursor = fAnchor = static_cast<int32>(fText.size());
}

BTextControl::~BTextControl() = default;

void BTextControl::SetText(const char* text) {
    fText = text != nullptr ? text : "";
    fCursor = fAnchor = static_cast<int32>(fText.size());
    fFirstVisible = 0;
    Invalidate();
}

const char* BTextControl::Text() const {
    return fText.c_str();
}

void BTextControl::SetModificationMessage(BMessage* message) {
    fModificationMessage.reset(message);
}

BMessage* BTextControl::ModificationMessage() const {
    return fModificationMessage.get();
}

void BTextControl::GetSelection(int32* start, int32* end) const {
    if (start != nullptr)
        *start = std::min(fCursor, fAnchor);
    if (end != nullptr)
        *end = std::max(fCursor, fAnchor);
}

void BTextControl::Select(int32 start, int32 end) {
    const int32 length = static_cast<int32>(fText.size());
    fAnchor = std::clamp(start, 0, length);
    fCursor = std::clamp(end, fAnchor, length);
    ScrollToCursor();
    Invalidate();
}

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
    const float baseline = BaselineIn(0, bounds.Height() + 1);
    if (Label() != nullptr) {
        SetHighColor(LookOf(ui_color(B_CONTROL_TEXT_COLOR)));
        const float room = std::max(0.0f, Divider() - kLabelGap);
        DrawString(Label(),
            BPoint(TextAlignment::Offset(fLabelAlignment, room, StringWidth(Label())), baseline));
    }
    const BRect box(Divider(), 0, bounds.right, bounds.bottom);
    SetHighColor(LookOf(ui_color(B_DOCUMENT_BACKGROUND_COLOR)));
    FillRect(box);
    SetHighColor(LookOf(ui_color(B_CONTROL_BORDER_COLOR)));
    StrokeRect(box);
    const float origin = TextOrigin();
    if (IsFocus()) {
        int32 start = 0;
        int32 end = 0;
        GetSelection(&start, &end);
        // Only the part in the box: the text may run past it either way.
        auto place = [&](int32 offset) {
            const float x = std::round(origin + StringWidth(fText.substr(0, offset).c_str()));
            return std::min(std::max(x, TextLeft()), TextRight() + 1);
        };
        SetHighColor(ui_color(B_CONTROL_HIGHLIGHT_COLOR));
        if (start != end)
            FillRect(BRect(place(start), 2, place(end) - 1, bounds.bottom - 2));
        else
            StrokeLine(BPoint(place(start), 2), BPoint(place(start), bounds.bottom - 2));
    }
    // The whole characters that fit in the box, from the first one scrolled to.
    const int32 length = static_cast<int32>(fText.size());
    int32 last = fFirstVisible;
    for (int32 next = last; next < length;) {
        next = NextBoundary(fText, next);
        if (origin + StringWidth(fText.substr(0, next).c_str()) > TextRight() + 1)
            break;
        last = next;
    }
    SetHighColor(LookOf(ui_color(B_CONTROL_TEXT_COLOR)));
    DrawString(fText.substr(fFirstVisible, last - fFirstVisible).c_str(),
        BPoint(origin + StringWidth(fText.substr(0, fFirstVisible).c_str()), baseline));
}

void BTextControl::SetDivider(float position) {
    fDivider = std::max(0.0f, position);
    ScrollToCursor();
    Invalidate();
}

float BTextControl::Divider() const {
    if (fDivider >= 0)
        return fDivider;
    return Label() != nullptr ? std::ceil(StringWidth(Label())) + kLabelGap : 0;
}

void BTextControl::SetAlignment(alignment forLabel, alignment forText) {
    fLabelAlignment = forLabel;
    fTextAlignment = forText;
    Invalidate();
}

void BTextControl::GetAlignment(alignment* forLabel, alignment* forText) const {
    if (forLabel != nullptr)
        *forLabel = fLabelAlignment;
    if (forText != nullptr)
        *forText = fTextAlignment;
}

void BTextControl::MouseDown(BPoint where) {
    if (!IsEnabled())
        return;
    MakeFocus(true);
    MoveCursor(OffsetAt(where.x), (CurrentModifiers() & B_SHIFT_KEY) != 0);
    fSelecting = true;
    SetMouseEventMask(B_POINTER_EVENTS);
}

void BTextControl::MouseMoved(BPoint where, uint32, const BMessage*) {
    if (fSelecting)
        MoveCursor(OffsetAt(where.x), true);
}

void BTextControl::MouseUp(BPoint) {
    fSelecting = false;
}

void BTextControl::KeyDown(const char* bytes, int32 numBytes) {
    if (!IsEnabled() || numBytes <= 0)
        return;
    const uint32 held = CurrentModifiers();
    if (numBytes == 1 && (held & B_COMMAND_KEY) != 0 && HandleCommandKey(bytes[0]))
        return;
    if (numBytes == 1 && HandleMovementKey(bytes[0], (held & B_SHIFT_KEY) != 0))
        return;
    switch (bytes[0]) {
        case B_BACKSPACE:
        case B_DELETE:
            Erase(bytes[0] == B_DELETE);
            return;
        case B_ENTER:
            Invoke();
            return;
    }
    // Other control codes (Escape, Tab with a modifier) type nothing.
    if (numBytes == 1 && static_cast<unsigned char>(bytes[0]) < 0x20)
        return;
    Insert(std::string(bytes, numBytes));
}

bool BTextControl::HandleCommandKey(char key) {
    switch (key) {
        case 'c':
        case 'x':
            BDesktop::Default().SetClipboard(Selected().c_str());
            if (key == 'x')
                Insert("");
            return true;
        case 'v':
            Insert(BDesktop::Default().Clipboard());
            return true;
        case 'a':
            Select(0, static_cast<int32>(fText.size()));
            return true;
    }
    return false;
}

bool BTextControl::HandleMovementKey(char key, bool extend) {
    int32 start = 0;
    int32 end = 0;
    GetSelection(&start, &end);
    switch (key) {
        case B_LEFT_ARROW:
            // Without Shift a selection collapses to its start before the cursor moves.
            MoveCursor(extend || start == end ? PreviousBoundary(fText, fCursor) : start, extend);
            return true;
        case B_RIGHT_ARROW:
            MoveCursor(extend || start == end ? NextBoundary(fText, fCursor) : end, extend);
            return true;
        case B_HOME:
        case B_UP_ARROW:
            MoveCursor(0, extend);
            return true;
        case B_END:
        case B_DOWN_ARROW:
            MoveCursor(static_cast<int32>(fText.size()), extend);
            return true;
    }
    return false;
}

void BTextControl::Erase(bool forward) {
    if (fCursor == fAnchor) {
        if (forward && fCursor >= static_cast<int32>(fText.size()))
            return;
        if (!forward && fCursor == 0)
            return;
        fAnchor = forward ? NextBoundary(fText, fCursor) : PreviousBoundary(fText, fCursor);
    }
    Insert("");
}

void BTextControl::Insert(const std::string& text) {
    int32 start = 0;
    int32 end = 0;
    GetSelection(&start, &end);
    if (start == end && text.empty())
        return;
    fText.replace(start, end - start, text);
    fCursor = fAnchor = start + static_cast<int32>(text.size());
    fFirstVisible = std::min(fFirstVisible, start);
    ScrollToCursor();
    Edited();
}

void BTextControl::Edited() {
    Invalidate();
    if (fModificationMessage != nullptr)
        Invoke(fModificationMessage.get());
}

void BTextControl::MoveCursor(int32 offset, bool extend) {
    fCursor = std::clamp(offset, 0, static_cast<int32>(fText.size()));
    if (!extend)
        fAnchor = fCursor;
    ScrollToCursor();
    Invalidate();
}

int32 BTextControl::OffsetAt(float x) const {
    // The character boundary nearest to x.
    const float origin = TextOrigin();
    int32 best = 0;
    float bestDistance = std::fabs(x - origin);
    const int32 length = static_cast<int32>(fText.size());
    for (int32 offset = NextBoundary(fText, 0); offset <= length && length > 0;
         offset = NextBoundary(fText, offset)) {
        const float distance = std::fabs(x - origin - StringWidth(fText.substr(0, offset).c_str()));
        if (distance < bestDistance) {
            best = offset;
            bestDistance = distance;
        }
        if (offset == length)
            break;
    }
    return best;
}

float BTextControl::TextLeft() const {
    return Divider() + kTextInset;
}

float BTextControl::TextRight() const {
    return Bounds().right - kTextInset;
}

float BTextControl::TextOrigin() const {
    const float room = TextRight() + 1 - TextLeft();
    const float width = StringWidth(fText.c_str());
    if (fFirstVisible == 0 && width <= room)
        return TextLeft() + TextAlignment::Offset(fTextAlignment, room, width);
    return TextLeft() - StringWidth(fText.substr(0, fFirstVisible).c_str());
}

void BTextControl::ScrollToCursor() {
    const float room = TextRight() + 1 - TextLeft();
    auto width = [&](int32 from, int32 to) {
        return StringWidth(fText.substr(from, to - from).c_str());
    };
    fFirstVisible = std::min(fFirstVisible, fCursor);
    while (fFirstVisible < fCursor && width(fFirstVisible, fCursor) > room)
        fFirstVisible = NextBoundary(fText, fFirstVisible);
    // Room left after the text's end takes back characters scrolled away.
    const int32 length = static_cast<int32>(fText.size());
    while (fFirstVisible > 0 && width(PreviousBoundary(fText, fFirstVisible), length) <= room)
        fFirstVisible = PreviousBoundary(fText, fFirstVisible);
}

std::string BTextControl::Selected() const {
    int32 start = 0;
    int32 end = 0;
    GetSelection(&start, &end);
    return fText.substr(start, end - start);
}
