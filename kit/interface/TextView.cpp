/*
 * Edits and shows a text held as one UTF-8 string, with positions counted in bytes. The selection
 * lies between fAnchor, which stays, and fCursor, which moves. Keys and pasted text go through
 * ReplaceSelection, which filters, limits and records for undo; calls by the program go through
 * Insert and Delete, which drop the undo history. Each change of text ends in Changed, where
 * Layout splits the string into fLines again, and drawing, hit testing and scrolling read those
 * lines. Between a change and that call the lines are stale and must not be used.
 */
#include <TextView.h>

#include <AppDefs.h>
#include <Clipboard.h>
#include <ScrollBar.h>
#include <TextUndo.h>
#include <TypeConstants.h>
#include <Window.h>

#include <algorithm>
#include <cmath>
#include <cstring>

namespace {

constexpr const char* kText = "text/plain";

// In UTF-8 the bytes after a character's first have the form 10xxxxxx, so a cursor may stand only
// before a byte that is not one of them.
bool IsContinuation(char byte) {
    return (static_cast<unsigned char>(byte) & 0xc0) == 0x80;
}

// The start of the character before `offset`, and the end of the one at it.
int32 PreviousBoundary(const std::string& text, int32 offset) {
    do
        offset--;
    while (offset > 0 && IsContinuation(text[offset]));
    return std::max(offset, 0);
}

// At the end of the text it returns the length, so Delete there removes nothing.
int32 NextBoundary(const std::string& text, int32 offset) {
    const int32 length = static_cast<int32>(text.size());
    do
        offset++;
    while (offset < length && IsContinuation(text[offset]));
    return std::min(offset, length);
}

// Bytes with the high bit set count as parts of a word, which keeps accented letters whole when a
// word is selected. The cast is needed because isalnum is undefined for negative values.
bool IsWordByte(char byte) {
    return std::isalnum(static_cast<unsigned char>(byte)) || byte == '_' ||
           (static_cast<unsigned char>(byte) & 0x80) != 0;
}

// Prefers the modifiers stored in the message being handled, which belong to the moment of the
// event; the keys held now may already differ.
uint32 CurrentModifiers(const BView* view) {
    int32 held = 0;
    const BMessage* current =
        view->Window() != nullptr ? view->Window()->CurrentMessage() : nullptr;
    if (current != nullptr && current->FindInt32("modifiers", &held) == B_OK)
        return static_cast<uint32>(held);
    return modifiers();
}

}  // namespace

BTextView::BTextView(
    BRect frame, const char* name, BRect textRect, uint32 resizingMode, uint32 flags)
    : BView(frame, name, resizingMode, flags) {
    Init(textRect, nullptr, nullptr);
}

BTextView::BTextView(BRect frame, const char* name, BRect textRect, const BFont* initialFont,
    const rgb_color* initialColor, uint32 resizingMode, uint32 flags)
    : BView(frame, name, resizingMode, flags) {
    Init(textRect, initialFont, initialColor);
}

BTextView::~BTextView() = default;

void BTextView::Init(BRect textRect, const BFont* font, const rgb_color* color) {
    // Set before SetFontAndColor, which ends in the first Layout and needs the rectangle. From
    // then on fLines has at least one line, which the clamps to CountLines() - 1 rely on.
    fTextRect = textRect;
    SetViewColor(ui_color(B_DOCUMENT_BACKGROUND_COLOR));
    SetFontAndColor(font != nullptr ? font : be_plain_font, B_FONT_ALL, color);
}

void BTextView::SetText(const char* text, const text_run_array* runs) {
    SetText(text, text != nullptr ? static_cast<int32>(strlen(text)) : 0, runs);
}

// Replaces everything and leaves the cursor at the start. The text ends at the first zero byte or
// after `length` bytes, whichever comes first.
void BTextView::SetText(const char* text, int32 length, const text_run_array* runs) {
    ForgetUndo();
    DeleteText(0, TextLength());
    if (text != nullptr && length > 0)
        InsertText(text, static_cast<int32>(strnlen(text, length)), 0, runs);
    fCursor = fAnchor = 0;
    Changed();
}

void BTextView::Insert(const char* text, const text_run_array* runs) {
    Insert(text, text != nullptr ? static_cast<int32>(strlen(text)) : 0, runs);
}

// Inserts before the selection without replacing it: both ends lie at or after `start`, so the
// selected text stays selected and moves along.
void BTextView::Insert(const char* text, int32 length, const text_run_array* runs) {
    int32 start = 0;
    int32 end = 0;
    GetSelection(&start, &end);
    Insert(start, text, length, runs);
}

void BTextView::Insert(int32 offset, const char* text, int32 length, const text_run_array* runs) {
    if (text == nullptr || length <= 0)
        return;
    offset = std::clamp(offset, 0, TextLength());
    length = static_cast<int32>(strnlen(text, length));
    // Recorded edits hold byte offsets, which no longer fit once the program changes the text
    // behind them.
    ForgetUndo();
    InsertText(text, length, offset, runs);
    // The selection moves with the text after it.
    if (fCursor >= offset)
        fCursor += length;
    if (fAnchor >= offset)
        fAnchor += length;
    Changed();
}

void BTextView::Delete() {
    int32 start = 0;
    int32 end = 0;
    GetSelection(&start, &end);
    Delete(start, end);
}

void BTextView::Delete(int32 startOffset, int32 endOffset) {
    ForgetUndo();
    Erase(startOffset, endOffset);
}

// Removes a range without touching the undo history, so that EraseSelection and KeyDown can record
// the edit first. A reversed range is clamped to an empty one and removes nothing.
void BTextView::Erase(int32 startOffset, int32 endOffset) {
    startOffset = std::clamp(startOffset, 0, TextLength());
    endOffset = std::clamp(endOffset, startOffset, TextLength());
    if (startOffset == endOffset)
        return;
    DeleteText(startOffset, endOffset);
    // Moves a position to where its text went. After erasing 3 to 7, position 10 becomes 6, 5
    // becomes 3 and 2 stays 2.
    auto shift = [&](int32 offset) {
        if (offset >= endOffset)
            return offset - (endOffset - startOffset);
        return std::min(offset, startOffset);
    };
    fCursor = shift(fCursor);
    fAnchor = shift(fAnchor);
    Changed();
}

const char* BTextView::Text() const {
    return fText.c_str();
}

int32 BTextView::TextLength() const {
    return static_cast<int32>(fText.size());
}

// The buffer needs room for the copied bytes and a closing zero. Asking for 10 bytes at offset 3
// of a 5-byte text copies 2 and writes the zero at buffer[2].
void BTextView::GetText(int32 offset, int32 length, char* buffer) const {
    if (buffer == nullptr)
        return;
    offset = std::clamp(offset, 0, TextLength());
    length = std::clamp(length, 0, TextLength() - offset);
    memcpy(buffer, fText.data() + offset, length);
    buffer[length] = '\0';
}

char BTextView::ByteAt(int32 offset) const {
    return offset >= 0 && offset < TextLength() ? fText[offset] : '\0';
}

int32 BTextView::CountLines() const {
    return static_cast<int32>(fLines.size());
}

int32 BTextView::CurrentLine() const {
    return LineAt(fCursor);
}

void BTextView::GoToLine(int32 lineNumber) {
    lineNumber = std::clamp(lineNumber, 0, CountLines() - 1);
    Select(OffsetAt(lineNumber), OffsetAt(lineNumber));
    ScrollToSelection();
}

// In a view that is not editable this only copies, since EraseSelection then returns early.
void BTextView::Cut(BClipboard* clipboard) {
    Copy(clipboard);
    EraseSelection(B_UNDO_CUT);
}

void BTextView::Copy(BClipboard* clipboard) {
    int32 start = 0;
    int32 end = 0;
    GetSelection(&start, &end);
    // The lock is tried last, so an empty selection returns with nothing locked and the
    // clipboard's former contents in place.
    if (clipboard == nullptr || start == end || !clipboard->Lock())
        return;
    clipboard->Clear();
    clipboard->Data()->AddData(kText, B_MIME_TYPE, fText.data() + start, end - start);
    clipboard->Commit();
    clipboard->Unlock();
}

void BTextView::Paste(BClipboard* clipboard) {
    // AcceptsPaste takes and releases the lock itself, so it has to come before the Lock here.
    if (clipboard == nullptr || !fEditable || !AcceptsPaste(clipboard) || !clipboard->Lock())
        return;
    const void* bytes = nullptr;
    ssize_t size = 0;
    std::string text;
    // The bytes found belong to the clipboard's message, so they are copied before the lock is
    // released.
    if (clipboard->Data()->FindData(kText, B_MIME_TYPE, 0, &bytes, &size) == B_OK)
        text.assign(static_cast<const char*>(bytes), static_cast<size_t>(size));
    clipboard->Unlock();
    ReplaceSelection(text, B_UNDO_PASTE);
}

void BTextView::Clear() {
    EraseSelection(B_UNDO_CLEAR);
}

void BTextView::SetDoesUndo(bool undo) {
    fDoesUndo = undo;
    ForgetUndo();
}

bool BTextView::DoesUndo() const {
    return fDoesUndo;
}

// Swaps the text an edit inserted for the text it removed. Undoing a cut of 4 bytes at 10 puts
// them back and selects 10 to 14; undoing three typed bytes at 5 erases 5 to 8 and leaves the
// cursor at 5.
void BTextView::Undo(BClipboard*) {
    TextUndo::Edit edit;
    // Read before Take, because the cursor's placing below depends on the kind of the edit being
    // taken.
    const undo_state kind = UndoState(nullptr);
    if (!fEditable || fUndo == nullptr || !fUndo->Take(&edit))
        return;
    const int32 length = static_cast<int32>(edit.removed.size());
    // Uses DeleteText and InsertText directly, since Delete and Insert would forget the history in
    // use here.
    DeleteText(edit.offset, edit.offset + static_cast<int32>(edit.inserted.size()));
    InsertText(edit.removed.data(), length, edit.offset, nullptr);
    // The bytes put back are selected, but typing undone or redone leaves the cursor after them.
    fCursor = edit.offset + length;
    fAnchor = kind == B_UNDO_TYPING ? fCursor : edit.offset;
    fGoalX = -1;
    Changed();
    ScrollToSelection();
}

undo_state BTextView::UndoState(bool* isRedo) const {
    if (fUndo == nullptr) {
        if (isRedo != nullptr)
            *isRedo = false;
        return B_UNDO_UNAVAILABLE;
    }
    return fUndo->State(isRedo);
}

bool BTextView::AcceptsPaste(BClipboard* clipboard) {
    if (clipboard == nullptr || !clipboard->Lock())
        return false;
    const bool hasText = clipboard->Data()->HasData(kText, B_MIME_TYPE);
    clipboard->Unlock();
    return fEditable && hasText;
}

void BTextView::Select(int32 startOffset, int32 endOffset) {
    if (!fSelectable)
        return;
    // An end before the start is raised to it, giving a bare cursor. Both ends then step back to
    // the start of a character, so no selection cuts one in two.
    startOffset = std::clamp(startOffset, 0, TextLength());
    endOffset = std::clamp(endOffset, startOffset, TextLength());
    while (startOffset > 0 && IsContinuation(fText[startOffset]))
        startOffset--;
    while (endOffset > 0 && endOffset < TextLength() && IsContinuation(fText[endOffset]))
        endOffset--;
    fAnchor = startOffset;
    fCursor = endOffset;
    // A negative fGoalX means that no column is remembered for vertical moves.
    fGoalX = -1;
    Invalidate();
}

void BTextView::SelectAll() {
    Select(0, TextLength());
}

void BTextView::GetSelection(int32* start, int32* end) const {
    if (start != nullptr)
        *start = std::min(fCursor, fAnchor);
    if (end != nullptr)
        *end = std::max(fCursor, fAnchor);
}

BPoint BTextView::PointAt(int32 offset, float* height) const {
    offset = std::clamp(offset, 0, TextLength());
    const int32 line = LineAt(offset);
    if (height != nullptr)
        *height = fLineHeight;
    const float x = LineLeft(line) + Advance(fLines[line].start, offset);
    return BPoint(x, LineTop(line));
}

int32 BTextView::OffsetAt(BPoint point) const {
    const int32 line = LineAt(point);
    const int32 end = LineEnd(line);
    float x = LineLeft(line);
    // The boundary nearest the point: past a character's middle, after it.
    for (int32 at = fLines[line].start; at < end;) {
        const int32 next = NextBoundary(fText, at);
        const float width = Advance(at, next);
        if (point.x < x + width / 2)
            return at;
        x += width;
        at = next;
    }
    return end;
}

int32 BTextView::OffsetAt(int32 line) const {
    if (line < 0)
        return 0;
    if (line >= CountLines())
        return TextLength();
    return fLines[line].start;
}

int32 BTextView::LineAt(int32 offset) const {
    auto after = std::upper_bound(fLines.begin(), fLines.end(), offset,
        [](int32 value, const Line& line) { return value < line.start; });
    return std::max<int32>(0, static_cast<int32>(after - fLines.begin()) - 1);
}

// Points above or below the text give the first or last line, so a drag outside the text still
// finds an offset.
int32 BTextView::LineAt(BPoint point) const {
    const int32 line = static_cast<int32>(std::floor((point.y - fTextRect.top) / fLineHeight));
    return std::clamp(line, 0, CountLines() - 1);
}

float BTextView::LineWidth(int32 lineNumber) const {
    return lineNumber >= 0 && lineNumber < CountLines() ? fLines[lineNumber].width : 0;
}

float BTextView::LineHeight(int32) const {
    return fLineHeight;
}

// Both lines count: 2 to 4 is three rows.
float BTextView::TextHeight(int32 startLine, int32 endLine) const {
    startLine = std::clamp(startLine, 0, CountLines() - 1);
    endLine = std::clamp(endLine, startLine, CountLines() - 1);
    return (endLine - startLine + 1) * fLineHeight;
}

void BTextView::ScrollToOffset(int32 offset) {
    float height = 0;
    const BPoint point = PointAt(offset, &height);
    const BRect bounds = Bounds();
    BPoint origin = bounds.LeftTop();
    if (point.y < bounds.top)
        origin.y = point.y - fTextRect.top;
    else if (point.y + height - 1 > bounds.bottom)
        origin.y = point.y + height - 1 - bounds.Height() + fTextRect.top;
    if (point.x < bounds.left)
        origin.x = std::max(0.0f, point.x - fTextRect.left);
    else if (point.x > bounds.right)
        origin.x = point.x - bounds.Width() + fTextRect.left;
    origin.y = std::max(0.0f, origin.y);
    ScrollTo(origin);
}

void BTextView::ScrollToSelection() {
    ScrollToOffset(fCursor);
}

void BTextView::SetTextRect(BRect rect) {
    fTextRect = rect;
    Changed();
}

BRect BTextView::TextRect() const {
    return fTextRect;
}

void BTextView::SetStylable(bool stylable) {
    fStylable = stylable;
}

bool BTextView::IsStylable() const {
    return fStylable;
}

void BTextView::SetTabWidth(float width) {
    fTabWidth = width;
    Changed();
}

float BTextView::TabWidth() const {
    return fTabWidth;
}

void BTextView::MakeSelectable(bool selectable) {
    fSelectable = selectable;
    if (!selectable)
        fAnchor = fCursor;
    Invalidate();
}

bool BTextView::IsSelectable() const {
    return fSelectable;
}

void BTextView::MakeEditable(bool editable) {
    fEditable = editable;
    Invalidate();
}

bool BTextView::IsEditable() const {
    return fEditable;
}

void BTextView::SetWordWrap(bool wrap) {
    fWordWrap = wrap;
    Changed();
}

bool BTextView::DoesWordWrap() const {
    return fWordWrap;
}

void BTextView::SetMaxBytes(int32 max) {
    fMaxBytes = std::max(0, max);
}

int32 BTextView::MaxBytes() const {
    return fMaxBytes;
}

void BTextView::DisallowChar(uint32 character) {
    if (std::find(fDisallowed.begin(), fDisallowed.end(), character) == fDisallowed.end())
        fDisallowed.push_back(character);
}

void BTextView::AllowChar(uint32 character) {
    std::erase(fDisallowed, character);
}

void BTextView::SetAlignment(alignment flag) {
    fAlignment = flag;
    // Alignment shifts lines in LineLeft but does not change where they break, so no new layout is
    // needed.
    Invalidate();
}

alignment BTextView::Alignment() const {
    return fAlignment;
}

void BTextView::SetAutoindent(bool state) {
    fAutoindent = state;
}

bool BTextView::DoesAutoindent() const {
    return fAutoindent;
}

void BTextView::SetFontAndColor(const BFont* font, uint32 mode, const rgb_color* color) {
    if (font != nullptr)
        SetFont(font, mode);
    if (color != nullptr)
        fColor = *color;
    font_height metrics;
    GetFontHeight(&metrics);
    fAscent = metrics.ascent;
    // One height serves all lines, which lets LineTop and LineAt work by plain multiplication and
    // division.
    fLineHeight = std::ceil(metrics.ascent + metrics.descent + metrics.leading);
    Changed();
}

void BTextView::GetFontAndColor(
    BFont* font, uint32* sameProperties, rgb_color* color, bool* sameColor) const {
    GetFont(font);
    // The view has a single font and colour, so both are the same throughout any selection.
    if (sameProperties != nullptr)
        *sameProperties = B_FONT_ALL;
    if (color != nullptr)
        *color = fColor;
    if (sameColor != nullptr)
        *sameColor = true;
}

void BTextView::MakeResizable(bool resize, BView*) {
    fResizable = resize;
}

bool BTextView::IsResizable() const {
    return fResizable;
}

void BTextView::HideTyping(bool enabled) {
    fTypingHidden = enabled;
    Invalidate();
}

bool BTextView::IsTypingHidden() const {
    return fTypingHidden;
}

void BTextView::AttachedToWindow() {
    Changed();
}

void BTextView::Draw(BRect updateRect) {
    int32 start = 0;
    int32 end = 0;
    GetSelection(&start, &end);
    const bool focused = IsFocus() && Window() != nullptr;
    // Starts at the line under the top of the update rectangle and stops below its bottom, so a
    // long text costs only its visible lines.
    const int32 first = LineAt(BPoint(0, updateRect.top));
    for (int32 line = first; line < CountLines() && LineTop(line) <= updateRect.bottom; line++) {
        const int32 lineStart = fLines[line].start;
        const int32 lineEnd = LineEnd(line);
        const float top = LineTop(line);
        const float left = LineLeft(line);
        // The selection behind the text, while the view has the focus.
        if (focused && start < end && start <= lineEnd && end >= lineStart) {
            const int32 from = std::max(start, lineStart);
            const int32 to = std::min(end, lineEnd);
            // Where the selection goes on to the next line the highlight runs to the rectangle's
            // right edge, which also makes a selected empty line visible. Otherwise it ends on the
            // last selected column, hence the minus 1.
            const float right = end > lineEnd && line + 1 < CountLines()
                                    ? fTextRect.right
                                    : left + Advance(lineStart, to) - 1;
            SetHighColor(ui_color(B_CONTROL_HIGHLIGHT_COLOR));
            FillRect(BRect(left + Advance(lineStart, from), top, right, top + fLineHeight - 1));
        }
        SetHighColor(fColor);
        // Tabs and the line's end are not drawn; each run between tabs starts at its place.
        for (int32 at = lineStart; at < lineEnd;) {
            const size_t tab = fText.find('\t', at);
            const int32 runEnd = std::min<int32>(lineEnd, tab == std::string::npos ? lineEnd : tab);
            const std::string run =
                fTypingHidden ? std::string(runEnd - at, '*') : fText.substr(at, runEnd - at);
            DrawString(
                run.c_str(), BPoint(left + Advance(lineStart, at), top + std::round(fAscent) - 1));
            // Steps over the tab itself; the next run's place already contains the tab's width
            // through Advance.
            at = runEnd + (runEnd < lineEnd ? 1 : 0);
        }
    }
    // The cursor shows only in a focused, editable view with nothing selected.
    if (focused && start == end && fEditable) {
        const BPoint cursor = PointAt(fCursor);
        SetHighColor(fColor);
        StrokeLine(cursor, cursor + BPoint(0, fLineHeight - 1));
    }
}

void BTextView::FrameResized(float, float) {
    Changed();
}

void BTextView::MouseDown(BPoint where) {
    if (!fSelectable)
        return;
    MakeFocus(true);
    int32 clicks = 1;
    if (const BMessage* current = Window() != nullptr ? Window()->CurrentMessage() : nullptr)
        current->FindInt32("clicks", &clicks);
    const int32 offset = OffsetAt(where);
    // Returns before fSelecting is set, so moving the pointer during a double click does not
    // disturb the selected word.
    if (clicks >= 2) {
        SelectWordAt(offset);
        return;
    }
    MoveCursor(offset, (CurrentModifiers(this) & B_SHIFT_KEY) != 0);
    fSelecting = true;
    // Keeps pointer messages coming while the button is held, even outside the view, so a drag can
    // scroll the text.
    SetMouseEventMask(B_POINTER_EVENTS);
}

void BTextView::MouseMoved(BPoint where, uint32, const BMessage*) {
    if (!fSelecting)
        return;
    MoveCursor(OffsetAt(where), true);
    ScrollToOffset(fCursor);
}

void BTextView::MouseUp(BPoint) {
    fSelecting = false;
}

void BTextView::KeyDown(const char* bytes, int32 numBytes) {
    if (numBytes <= 0)
        return;
    const uint32 held = CurrentModifiers(this);
    if (numBytes == 1 && (held & B_COMMAND_KEY) != 0) {
        if (!HandleCommandKey(
                static_cast<char>(std::tolower(static_cast<unsigned char>(bytes[0])))))
            BView::KeyDown(bytes, numBytes);
        return;
    }
    // Comes before the test of fEditable, so a text that cannot be edited can still be walked
    // through with the keys.
    if (numBytes == 1 && HandleMovementKey(bytes[0], (held & B_SHIFT_KEY) != 0))
        return;
    if (!fEditable)
        return;
    switch (bytes[0]) {
        case B_BACKSPACE:
        case B_DELETE: {
            int32 start = 0;
            int32 end = 0;
            GetSelection(&start, &end);
            if (start == end) {
                if (bytes[0] == B_DELETE)
                    end = NextBoundary(fText, end);
                else
                    start = PreviousBoundary(fText, start);
            }
            // Recorded before Erase, because RecordUndo reads the bytes to be removed from fText.
            RecordUndo(B_UNDO_TYPING, start, end, "");
            Erase(start, end);
            ScrollToSelection();
            return;
        }
        case B_ENTER: {
            std::string text = "\n";
            // Repeats the blanks that begin the cursor's line: after "\t\tfoo" Enter types a line
            // break and two tabs.
            if (fAutoindent) {
                const int32 lineStart = OffsetAt(CurrentLine());
                const size_t blanks = fText.find_first_not_of(" \t", lineStart);
                text += fText.substr(
                    lineStart, (blanks == std::string::npos ? fText.size() : blanks) - lineStart);
            }
            ReplaceSelection(text, B_UNDO_TYPING);
            return;
        }
        case B_TAB:
            ReplaceSelection("\t", B_UNDO_TYPING);
            return;
    }
    // Other control codes (Escape) type nothing.
    if (numBytes == 1 && static_cast<unsigned char>(bytes[0]) < 0x20)
        return;
    ReplaceSelection(std::string(bytes, numBytes), B_UNDO_TYPING);
}

void BTextView::MakeFocus(bool focus) {
    // The redraw is needed since cursor and selection are drawn only while the view has the focus.
    BView::MakeFocus(focus);
    Invalidate();
}

void BTextView::MessageReceived(BMessage* message) {
    switch (message->what) {
        case B_CUT:
            Cut(be_clipboard);
            return;
        case B_COPY:
            Copy(be_clipboard);
            return;
        case B_PASTE:
            Paste(be_clipboard);
            return;
        case B_SELECT_ALL:
            SelectAll();
            return;
        case B_UNDO:
            Undo(be_clipboard);
            return;
    }
    BView::MessageReceived(message);
}

void BTextView::TargetedByScrollView(BScrollView*) {
    // The scroll bar may arrive after the text was laid out, so its range is set here too.
    FixupScrollBar();
}

void BTextView::GetPreferredSize(float* width, float* height) {
    float widest = 0;
    for (const Line& line : fLines)
        widest = std::max(widest, line.width);
    // Adds the margins on both sides. A rectangle from 5 to 190 in bounds 200 wide, with a widest
    // line of 80, gives 5 + 80 + 10 = 95.
    if (width != nullptr)
        *width = fTextRect.left + widest + (Bounds().Width() - fTextRect.right);
    if (height != nullptr)
        *height = fTextRect.top + CountLines() * fLineHeight;
}

void BTextView::InsertText(const char* text, int32 length, int32 offset, const text_run_array*) {
    fText.insert(offset, text, length);
}

void BTextView::DeleteText(int32 fromOffset, int32 toOffset) {
    fText.erase(fromOffset, toOffset - fromOffset);
}

// Splits the text at line breaks and, with word wrap, where a line is full. With room for 60 and
// characters 10 wide, "abc defgh" overflows at f: the line is cut after the blank, at offset 4,
// with width 40, and the rest becomes a line of width 50.
void BTextView::Layout() {
    fLines.clear();
    const float room = fTextRect.Width() + 1;
    int32 lineStart = 0;
    int32 lastBreak = -1;  // after the last blank of the line, where a wrap may cut it
    float width = 0;
    const int32 length = TextLength();
    for (int32 at = 0; at < length;) {
        if (fText[at] == '\n') {
            fLines.push_back(Line{lineStart, width});
            lineStart = at + 1;
            lastBreak = -1;
            width = 0;
            at++;
            continue;
        }
        const int32 next = NextBoundary(fText, at);
        const float advance = Advance(at, next);
        // The last condition stops a character wider than the row from leaving an empty line
        // before it.
        if (fWordWrap && width + advance > room && at > lineStart) {
            // Wraps after the last blank, or, in a word longer than the line, here.
            const int32 cut = lastBreak > lineStart ? lastBreak : at;
            fLines.push_back(Line{lineStart, Advance(lineStart, cut)});
            lineStart = cut;
            lastBreak = -1;
            // The characters between the cut and `at` have moved to the new line, so their width
            // is measured again.
            width = Advance(lineStart, at);
        }
        if (fText[at] == ' ' || fText[at] == '\t')
            lastBreak = next;
        width += advance;
        at = next;
    }
    // Runs for an empty text and after a final line break too, so there is always a line for the
    // cursor.
    fLines.push_back(Line{lineStart, width});
}

float BTextView::Advance(int32 from, int32 to) const {
    // Tabs stand at multiples of the tab width from the line's start.
    float x = 0;
    int32 runStart = from;
    for (int32 at = from; at < to; at++) {
        if (fText[at] != '\t')
            continue;
        x += StringWidth(fText.c_str() + runStart, at - runStart);
        // With a tab width of 50, a tab after 30 units ends at 50, and one at exactly 50 ends at
        // 100, so a tab always takes some room.
        x = (std::floor(x / fTabWidth) + 1) * fTabWidth;
        runStart = at + 1;
    }
    const std::string run = fText.substr(runStart, to - runStart);
    return x + (fTypingHidden ? StringWidth("*") * static_cast<float>(run.size())
                              : StringWidth(run.c_str()));
}

float BTextView::LineLeft(int32 line) const {
    const float room = fTextRect.Width() + 1 - fLines[line].width;
    switch (fAlignment) {
        case B_ALIGN_RIGHT:
            return fTextRect.left + std::max(0.0f, room);
        case B_ALIGN_CENTER:
            return fTextRect.left + std::max(0.0f, std::floor(room / 2));
        default:
            return fTextRect.left;
    }
}

float BTextView::LineTop(int32 line) const {
    return fTextRect.top + line * fLineHeight;
}

int32 BTextView::LineEnd(int32 line) const {
    const int32 end = line + 1 < CountLines() ? fLines[line + 1].start : TextLength();
    return end > fLines[line].start && end <= TextLength() && fText[end - 1] == '\n' ? end - 1
                                                                                     : end;
}

void BTextView::ReplaceSelection(const std::string& text, undo_state kind) {
    if (!fEditable)
        return;
    int32 start = 0;
    int32 end = 0;
    GetSelection(&start, &end);
    std::string allowed;
    for (char byte : text) {
        if (std::find(fDisallowed.begin(), fDisallowed.end(), static_cast<unsigned char>(byte)) ==
            fDisallowed.end())
            allowed += byte;
    }
    // The selected bytes count as free, since they go. With a limit of 10, a text of 8 and 3
    // selected there is room for 5; a longer insertion is cut there, or further back if that would
    // split a character.
    const int32 room = fMaxBytes - (TextLength() - (end - start));
    if (static_cast<int32>(allowed.size()) > room) {
        int32 cut = std::max(0, room);
        while (cut > 0 && IsContinuation(allowed[cut]))
            cut--;
        allowed.resize(cut);
    }
    // Must precede DeleteText, which removes the bytes it saves. It is given the filtered text, so
    // that undo takes out exactly what went in.
    RecordUndo(kind, start, end, allowed);
    if (start != end)
        DeleteText(start, end);
    InsertText(allowed.data(), static_cast<int32>(allowed.size()), start, nullptr);
    fCursor = fAnchor = start + static_cast<int32>(allowed.size());
    fGoalX = -1;
    Changed();
    ScrollToSelection();
}

void BTextView::MoveCursor(int32 offset, bool extend) {
    fCursor = std::clamp(offset, 0, TextLength());
    if (!extend)
        fAnchor = fCursor;
    Invalidate();
}

// Remembers the column where a run of vertical moves began. From x 80, passing through a line only
// 30 wide and on to a longer one brings the cursor back near 80.
void BTextView::MoveVertically(int32 lines, bool extend) {
    const BPoint point = PointAt(fCursor);
    if (fGoalX < 0)
        fGoalX = point.x;
    const int32 line = std::clamp(LineAt(fCursor) + lines, 0, CountLines() - 1);
    const float goal = fGoalX;
    MoveCursor(OffsetAt(BPoint(goal, LineTop(line))), extend);
    fGoalX = goal;
    ScrollToSelection();
}

bool BTextView::HandleCommandKey(char key) {
    switch (key) {
        case 'x':
            Cut(be_clipboard);
            // Erasing does not scroll by itself, while paste and undo already do.
            ScrollToSelection();
            return true;
        case 'c':
            Copy(be_clipboard);
            return true;
        case 'v':
            Paste(be_clipboard);
            return true;
        case 'a':
            SelectAll();
            return true;
        case 'z':
            Undo(be_clipboard);
            return true;
    }
    return false;
}

// Returns true when the key was a movement, which ends KeyDown. The vertical cases return
// directly, past the reset of fGoalX that the horizontal ones need.
bool BTextView::HandleMovementKey(char key, bool extend) {
    int32 start = 0;
    int32 end = 0;
    GetSelection(&start, &end);
    // Whole lines that fit the view, at least one, so that a page key still moves in a very low
    // view.
    const int32 page = std::max<int32>(1, static_cast<int32>(Bounds().Height() / fLineHeight));
    switch (key) {
        case B_LEFT_ARROW:
            // Without Shift a selection collapses to its start.
            MoveCursor(extend || start == end ? PreviousBoundary(fText, fCursor) : start, extend);
            break;
        case B_RIGHT_ARROW:
            MoveCursor(extend || start == end ? NextBoundary(fText, fCursor) : end, extend);
            break;
        case B_UP_ARROW:
            MoveVertically(-1, extend);
            return true;
        case B_DOWN_ARROW:
            MoveVertically(1, extend);
            return true;
        case B_PAGE_UP:
            MoveVertically(-page, extend);
            return true;
        case B_PAGE_DOWN:
            MoveVertically(page, extend);
            return true;
        case B_HOME:
            MoveCursor(OffsetAt(CurrentLine()), extend);
            break;
        case B_END:
            MoveCursor(LineEnd(CurrentLine()), extend);
            break;
        default:
            return false;
    }
    fGoalX = -1;
    ScrollToSelection();
    return true;
}

// Widens both ways from the offset, so a click just after a word takes that word: offset 3 in "foo
// bar" selects 0 to 3. Between two blanks nothing is selected.
void BTextView::SelectWordAt(int32 offset) {
    int32 start = offset;
    int32 end = offset;
    while (start > 0 && IsWordByte(fText[start - 1]))
        start--;
    while (end < TextLength() && IsWordByte(fText[end]))
        end++;
    Select(start, end);
}

void BTextView::EraseSelection(undo_state kind) {
    int32 start = 0;
    int32 end = 0;
    GetSelection(&start, &end);
    if (!fEditable || start == end)
        return;
    RecordUndo(kind, start, end, "");
    Erase(start, end);
}

void BTextView::RecordUndo(undo_state kind, int32 start, int32 end, const std::string& inserted) {
    if (!fDoesUndo)
        return;
    // The history is created with the first recorded edit; until then UndoState answers for a null
    // fUndo.
    if (fUndo == nullptr)
        fUndo = std::make_unique<TextUndo>();
    fUndo->Record(kind, TextUndo::Edit{start, fText.substr(start, end - start), inserted});
}

void BTextView::ForgetUndo() {
    if (fUndo != nullptr)
        fUndo->Forget();
}

// The order matters: the scroll bar's range is worked out from the number of lines that Layout has
// just made.
void BTextView::Changed() {
    Layout();
    FixupScrollBar();
    Invalidate();
}

void BTextView::FixupScrollBar() {
    BScrollBar* bar = ScrollBar(B_VERTICAL);
    if (bar == nullptr)
        return;
    const float visible = Bounds().Height() + 1;
    // The text with its margins above and below. With a top of 4, 20 lines of 14 and 5 below, that
    // is 289; a view of 100 then scrolls from 0 to 189.
    const float data =
        fTextRect.top + CountLines() * fLineHeight + (Bounds().Height() - fTextRect.bottom);
    bar->SetRange(0, std::max(0.0f, data - visible));
    bar->SetProportion(data > 0 ? std::min(1.0f, visible / data) : 1);
    // A page step is one line short of the view, so the last line read stays in sight.
    bar->SetSteps(fLineHeight, std::max(fLineHeight, visible - fLineHeight));
}
