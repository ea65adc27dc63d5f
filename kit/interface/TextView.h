#ifndef KORVALINT_TEXT_VIEW_H
#define KORVALINT_TEXT_VIEW_H

// Several lines of text that a person edits: a cursor and a selection (by the pointer, a double
// click for a word, Shift with the arrows), typing over the selection, Backspace and Delete,
// Enter for a new line, lines wrapped at the text rectangle's width, scrolling to the cursor,
// and cut, copy, paste and select all with the command key through be_clipboard.
#include <Font.h>
#include <View.h>

#include <memory>
#include <string>
#include <vector>

class BClipboard;
class TextUndo;

struct text_run {
    int32 offset;
    BFont font;
    rgb_color color;
};

// What the one step of undo would undo.
enum undo_state {
    B_UNDO_UNAVAILABLE,
    B_UNDO_TYPING,
    B_UNDO_CUT,
    B_UNDO_PASTE,
    B_UNDO_CLEAR,
    B_UNDO_DROP,
};

struct text_run_array {
    int32 count;
    text_run runs[1];
};

class BTextView : public BView {
public:
    // `textRect` is where the text is laid out, in the view's coordinates.
    BTextView(BRect frame, const char* name, BRect textRect, uint32 resizingMode,
        uint32 flags = B_WILL_DRAW | B_PULSE_NEEDED);
    BTextView(BRect frame, const char* name, BRect textRect, const BFont* initialFont,
        const rgb_color* initialColor, uint32 resizingMode, uint32 flags);
    ~BTextView() override;

    // Replaces the text (NULL empties it); the cursor goes to its start. Runs are accepted for
    // the platform's shape: the text has one font and colour.
    void SetText(const char* text, const text_run_array* runs = nullptr);
    void SetText(const char* text, int32 length, const text_run_array* runs = nullptr);
    // At the selection's start (the selection stays where it was, moved by the text).
    void Insert(const char* text, const text_run_array* runs = nullptr);
    void Insert(const char* text, int32 length, const text_run_array* runs = nullptr);
    void Insert(int32 offset, const char* text, int32 length, const text_run_array* runs = nullptr);
    // The selection, or the bytes from `startOffset` to `endOffset`.
    void Delete();
    void Delete(int32 startOffset, int32 endOffset);

    const char* Text() const;
    int32 TextLength() const;
    void GetText(int32 offset, int32 length, char* buffer) const;
    char ByteAt(int32 offset) const;
    int32 CountLines() const;
    int32 CurrentLine() const;
    void GoToLine(int32 lineNumber);

    // Through a clipboard: "text/plain" of its data.
    virtual void Cut(BClipboard* clipboard);
    virtual void Copy(BClipboard* clipboard);
    virtual void Paste(BClipboard* clipboard);
    // Deletes the selection.
    void Clear();
    // With undo on (off at first), the last cut, paste, clear or run of typing can be undone;
    // undoing again redoes it. SetText, Insert and Delete forget the step.
    void SetDoesUndo(bool undo);
    bool DoesUndo() const;
    virtual void Undo(BClipboard* clipboard);
    undo_state UndoState(bool* isRedo) const;
    virtual bool AcceptsPaste(BClipboard* clipboard);

    // Byte offsets, `start` <= `end`; equal for a bare cursor. Offsets inside a UTF-8 character
    // move to its start.
    virtual void Select(int32 startOffset, int32 endOffset);
    void SelectAll();
    void GetSelection(int32* start, int32* end) const;

    // The left-top of the character at `offset` in the view, and its line's height.
    BPoint PointAt(int32 offset, float* height = nullptr) const;
    int32 OffsetAt(BPoint point) const;
    // The first byte of a line.
    int32 OffsetAt(int32 line) const;
    int32 LineAt(int32 offset) const;
    int32 LineAt(BPoint point) const;
    float LineWidth(int32 lineNumber = 0) const;
    float LineHeight(int32 lineNumber = 0) const;
    float TextHeight(int32 startLine, int32 endLine) const;
    // Scrolls so that the character at `offset` (the cursor) is in view.
    void ScrollToOffset(int32 offset);
    void ScrollToSelection();

    void SetTextRect(BRect rect);
    BRect TextRect() const;
    void SetStylable(bool stylable);
    bool IsStylable() const;
    void SetTabWidth(float width);
    float TabWidth() const;
    void MakeSelectable(bool selectable = true);
    bool IsSelectable() const;
    void MakeEditable(bool editable = true);
    bool IsEditable() const;
    void SetWordWrap(bool wrap);
    bool DoesWordWrap() const;
    // Typing and pasting stop at this many bytes.
    void SetMaxBytes(int32 max);
    int32 MaxBytes() const;
    void DisallowChar(uint32 character);
    void AllowChar(uint32 character);
    void SetAlignment(alignment flag);
    alignment Alignment() const;
    // Enter starts the new line with the blanks the current one starts with.
    void SetAutoindent(bool state);
    bool DoesAutoindent() const;
    void SetFontAndColor(
        const BFont* font, uint32 mode = B_FONT_ALL, const rgb_color* color = nullptr);
    void GetFontAndColor(BFont* font, uint32* sameProperties, rgb_color* color = nullptr,
        bool* sameColor = nullptr) const;
    // Accepted for the platform's shape: the view keeps its frame.
    void MakeResizable(bool resize, BView* resizeView = nullptr);
    bool IsResizable() const;
    void HideTyping(bool enabled);
    bool IsTypingHidden() const;

    void AttachedToWindow() override;
    void Draw(BRect updateRect) override;
    void FrameResized(float newWidth, float newHeight) override;
    void MouseDown(BPoint where) override;
    void MouseMoved(BPoint where, uint32 transit, const BMessage* dragMessage) override;
    void MouseUp(BPoint where) override;
    void KeyDown(const char* bytes, int32 numBytes) override;
    void MakeFocus(bool focus = true) override;
    // B_CUT, B_COPY, B_PASTE, B_SELECT_ALL and B_UNDO act on be_clipboard and the selection.
    void MessageReceived(BMessage* message) override;
    void TargetedByScrollView(BScrollView* scrollView) override;
    void GetPreferredSize(float* width, float* height) override;

protected:
    // Every insertion and deletion goes through these two.
    virtual void InsertText(
        const char* text, int32 length, int32 offset, const text_run_array* runs);
    virtual void DeleteText(int32 fromOffset, int32 toOffset);

private:
    struct Line {
        int32 start;  // first byte
        float width;
    };

    void Init(BRect textRect, const BFont* font, const rgb_color* color);
    // Breaks the text into lines at new lines and, wrapping, at the text rectangle's width.
    void Layout();
    float Advance(int32 from, int32 to) const;
    float LineLeft(int32 line) const;
    float LineTop(int32 line) const;
    int32 LineEnd(int32 line) const;  // the last byte's end, before a new line
    // Replaces the selection with typed or pasted text, as far as MaxBytes allows.
    void ReplaceSelection(const std::string& text, undo_state kind);
    // Deletes the bytes as Delete does, the selection moving with the text after them.
    void Erase(int32 startOffset, int32 endOffset);
    // Cut and Clear: the selection deleted as a step of undo of `kind`.
    void EraseSelection(undo_state kind);
    // A person's edit about to replace the bytes from `start` to `end` with `inserted`.
    void RecordUndo(undo_state kind, int32 start, int32 end, const std::string& inserted);
    // A program's own edit: the step no longer fits the text.
    void ForgetUndo();
    void MoveCursor(int32 offset, bool extend);
    void MoveVertically(int32 lines, bool extend);
    bool HandleCommandKey(char key);
    bool HandleMovementKey(char key, bool extend);
    void SelectWordAt(int32 offset);
    void Changed();
    void FixupScrollBar();

    std::string fText;
    std::vector<Line> fLines;
    BRect fTextRect;
    rgb_color fColor = {0, 0, 0, 255};
    float fLineHeight = 0;
    float fAscent = 0;
    int32 fCursor = 0;  // the selection's moving end
    int32 fAnchor = 0;  // its fixed end
    float fGoalX = -1;  // where up and down aim, kept across lines; -1: the cursor's
    float fTabWidth = 28;
    int32 fMaxBytes = INT32_MAX;
    std::vector<uint32> fDisallowed;
    alignment fAlignment = B_ALIGN_LEFT;
    bool fStylable = false;
    bool fSelectable = true;
    bool fEditable = true;
    bool fWordWrap = true;
    bool fAutoindent = false;
    bool fResizable = false;
    bool fTypingHidden = false;
    bool fSelecting = false;  // between a press and its release
    bool fDoesUndo = false;
    std::unique_ptr<TextUndo> fUndo;
};

#endif
