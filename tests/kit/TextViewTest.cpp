// A text view as a person edits it: typed lines, wrapping at the text rectangle, the cursor
// moved and the selection extended by keys and the pointer, UTF-8 kept whole, cut, copy and
// paste through be_clipboard (shared with another view and with the desktop's clipboard), one
// step of undo, and scrolling that keeps the cursor in view.
#include "Picture.h"

#include <AppDefs.h>
#include <Clipboard.h>
#include <RenderPass.h>
#include <ScrollView.h>
#include <TextView.h>
#include <TypeConstants.h>

#include <gtest/gtest.h>

#include "WindowProbes.h"

#include <functional>
#include <string>

namespace {

// A window at (100, 100) with a 200 x 100 text view at (10, 10), its text rectangle inset by 2,
// in a scroll view with a vertical bar.
class TextViewTest : public DesktopTest {
protected:
    TextViewTest() : window(new ProbeWindow(BRect(100, 100, 400, 300), "text")) {
        text = new BTextView(
            BRect(10, 10, 209, 109), "text", BRect(2, 2, 197, 97), B_FOLLOW_LEFT | B_FOLLOW_TOP);
        scroll = new BScrollView("scroll", text, B_FOLLOW_LEFT | B_FOLLOW_TOP, 0, false, true);
        window->AddChild(scroll);
        shown = std::make_unique<ShownWindow<ProbeWindow>>(window);
        const WindowLock locked(*shown);
        text->MakeFocus();
    }

    void Type(const std::string& keys, uint32 modifiers = 0) {
        for (size_t at = 0; at < keys.size(); at++)
            ASSERT_EQ(desktop.PressKey(keys.substr(at, 1).c_str(), modifiers), B_OK);
        shown->Wait();
    }
    std::string Text() {
        const WindowLock locked(*shown);
        return text->Text();
    }
    std::pair<int32, int32> Selection() {
        const WindowLock locked(*shown);
        int32 start = 0;
        int32 end = 0;
        text->GetSelection(&start, &end);
        return {start, end};
    }
    BPoint Screen(BPoint inText) {
        const WindowLock locked(*shown);
        return text->ConvertToScreen(inText);
    }

    ProbeWindow* window;
    BTextView* text;
    BScrollView* scroll;
    std::unique_ptr<ShownWindow<ProbeWindow>> shown;
};

TEST_F(TextViewTest, TypedLinesAreLaidOutALineHeightApart) {
    Type("one\ntwo\nthree");
    EXPECT_EQ(Text(), "one\ntwo\nthree");
    const WindowLock locked(*shown);
    EXPECT_EQ(text->CountLines(), 3);
    EXPECT_EQ(text->CurrentLine(), 2);
    EXPECT_EQ(text->LineHeight(), 12);
    EXPECT_EQ(text->OffsetAt(1), 4);
    EXPECT_EQ(text->LineAt(5), 1);
    const BPoint t = text->PointAt(4);
    EXPECT_EQ(t, BPoint(2, 14));
    EXPECT_EQ(text->OffsetAt(t + BPoint(1, 3)), 4);
    EXPECT_EQ(text->OffsetAt(BPoint(500, 15)), 7);  // past the end of "two"
    EXPECT_FLOAT_EQ(text->LineWidth(2), text->StringWidth("three"));
}

TEST_F(TextViewTest, LongLinesWrapAtBlanksWithinTheTextRectangle) {
    const std::string words = "the quick brown fox jumps over the lazy dog and runs far away";
    {
        const WindowLock locked(*shown);
        text->SetText((words + " " + words).c_str());
        EXPECT_GT(text->CountLines(), 2);
        for (int32 line = 0; line < text->CountLines(); line++) {
            EXPECT_LE(text->LineWidth(line), 196) << line;
            // Each line but the first starts a word.
            if (line > 0) {
                EXPECT_EQ(text->ByteAt(text->OffsetAt(line) - 1), ' ') << line;
            }
        }
        text->SetWordWrap(false);
        EXPECT_EQ(text->CountLines(), 1);
    }
}

TEST_F(TextViewTest, KeysMoveTheCursorAndShiftExtendsTheSelection) {
    Type("abc\ndefgh\nij");
    Type("\x1e");  // up: from the end of "ij" to as far into "defgh", after its "d"
    EXPECT_EQ(Selection(), std::make_pair(5, 5));
    Type("\x01");  // Home
    EXPECT_EQ(Selection(), std::make_pair(4, 4));
    Type("\x1d\x1d", B_SHIFT_KEY);
    EXPECT_EQ(Selection(), std::make_pair(4, 6));
    Type("X");
    EXPECT_EQ(Text(), "abc\nXfgh\nij");
    Type("\x04");  // End
    Type("\xc3\xa9");
    EXPECT_EQ(Text(), "abc\nXfgh\xc3\xa9\nij");
    Type("\x08");  // Backspace takes the whole character
    EXPECT_EQ(Text(), "abc\nXfgh\nij");
    Type("\x1c\x1c\x7f");  // two left, Delete
    EXPECT_EQ(Text(), "abc\nXfh\nij");
}

TEST_F(TextViewTest, CutCopyAndPasteGoThroughTheSystemClipboard) {
    Type("copy this");
    Type("a", B_COMMAND_KEY);
    Type("c", B_COMMAND_KEY);
    EXPECT_EQ(desktop.Clipboard(), "copy this");
    ASSERT_TRUE(be_clipboard->Lock());
    const void* data = nullptr;
    ssize_t size = 0;
    EXPECT_EQ(be_clipboard->Data()->FindData("text/plain", B_MIME_TYPE, 0, &data, &size), B_OK);
    EXPECT_EQ(std::string(static_cast<const char*>(data), size), "copy this");
    be_clipboard->Unlock();
    Type("\x04");
    Type(" and ");
    Type("v", B_COMMAND_KEY);
    EXPECT_EQ(Text(), "copy this and copy this");
    // What a text control copies, the view pastes, and the other way round.
    desktop.SetClipboard("from elsewhere");
    Type("a", B_COMMAND_KEY);
    Type("x", B_COMMAND_KEY);
    EXPECT_EQ(Text(), "");
    EXPECT_EQ(desktop.Clipboard(), "copy this and copy this");
}

TEST_F(TextViewTest, UndoTakesBackTheLastRunOfTypingAndUndoingAgainRedoesIt) {
    Type("off");
    Type("z", B_COMMAND_KEY);
    EXPECT_EQ(Text(), "off");  // undo is off at first
    {
        const WindowLock locked(*shown);
        EXPECT_EQ(text->UndoState(nullptr), B_UNDO_UNAVAILABLE);
        text->SetDoesUndo(true);
        text->SetText("kept ");
        text->Select(5, 5);
    }
    Type("tpyo\x08\x08\x08ypo");  // Backspace within the run is part of it
    EXPECT_EQ(Text(), "kept typo");
    bool isRedo = true;
    {
        const WindowLock locked(*shown);
        EXPECT_EQ(text->UndoState(&isRedo), B_UNDO_TYPING);
        EXPECT_FALSE(isRedo);
    }
    Type("z", B_COMMAND_KEY);
    EXPECT_EQ(Text(), "kept ");
    EXPECT_EQ(Selection(), std::make_pair(5, 5));
    {
        const WindowLock locked(*shown);
        EXPECT_EQ(text->UndoState(&isRedo), B_UNDO_TYPING);
        EXPECT_TRUE(isRedo);
    }
    Type("z", B_COMMAND_KEY);
    EXPECT_EQ(Text(), "kept typo");
    EXPECT_EQ(Selection(), std::make_pair(9, 9));
    // Backspace past the run's start takes what was before it into the step.
    Type("\x08\x08\x08\x08\x08\x08");
    EXPECT_EQ(Text(), "kep");
    Type("z", B_COMMAND_KEY);
    EXPECT_EQ(Text(), "kept ");
    // A program's own edit forgets the step.
    {
        const WindowLock locked(*shown);
        text->Insert(0, "> ", 2);
        EXPECT_EQ(text->UndoState(nullptr), B_UNDO_UNAVAILABLE);
    }
}

TEST_F(TextViewTest, CutPasteAndClearAreUndoneWithTheirTextSelectedAgain) {
    struct Case {
        std::function<void(BTextView*)> edit;  // with 4 to 7 ("two") selected
        undo_state state;
        const char* edited;
    };
    const Case cases[] = {
        {[](BTextView* view) { view->Cut(be_clipboard); }, B_UNDO_CUT, "one  three"},
        {[](BTextView* view) { view->Paste(be_clipboard); }, B_UNDO_PASTE, "one pasted three"},
        {[](BTextView* view) { view->Clear(); }, B_UNDO_CLEAR, "one  three"},
    };
    for (const Case& c : cases) {
        desktop.SetClipboard("pasted");
        {
            const WindowLock locked(*shown);
            text->SetDoesUndo(true);
            text->SetText("one two three");
            text->Select(4, 7);
            c.edit(text);
            EXPECT_EQ(std::string(text->Text()), c.edited);
            EXPECT_EQ(text->UndoState(nullptr), c.state);
        }
        ASSERT_EQ(BMessenger(text).SendMessage(B_UNDO), B_OK);
        shown->Wait();
        EXPECT_EQ(Text(), "one two three") << c.edited;
        EXPECT_EQ(Selection(), std::make_pair(4, 7)) << c.edited;
    }
}

TEST_F(TextViewTest, AClipboardsWatchersHearOfEachCommit) {
    BClipboard mine("korvalint-test");
    ASSERT_EQ(mine.StartWatching(shown->Messenger()), B_OK);
    ASSERT_TRUE(mine.Lock());
    EXPECT_EQ(mine.Clear(), B_OK);
    mine.Data()->AddString("note", "kept");
    EXPECT_EQ(mine.Commit(), B_OK);
    mine.Unlock();
    EXPECT_EQ(mine.Clear(), B_NOT_ALLOWED);
    BClipboard other("korvalint-test");
    ASSERT_TRUE(other.Lock());
    const char* note = nullptr;
    EXPECT_EQ(other.Data()->FindString("note", &note), B_OK);
    EXPECT_STREQ(note, "kept");
    EXPECT_EQ(other.LocalCount(), mine.SystemCount());
    other.Unlock();
    mine.StopWatching(shown->Messenger());
    shown->WaitIdle();
    const WindowLock locked(*shown);
    ASSERT_EQ(window->messages.size(), 1u);
    EXPECT_EQ(window->messages[0].what, static_cast<uint32>(B_CLIPBOARD_CHANGED));
}

TEST_F(TextViewTest, ThePointerPlacesTheCursorSelectsByDraggingAndWordsByDoubleClicks) {
    {
        const WindowLock locked(*shown);
        text->SetText("alpha beta gamma");
    }
    BPoint beta;
    BPoint gamma;
    {
        const WindowLock locked(*shown);
        beta = text->PointAt(6) + BPoint(1, 5);
        gamma = text->PointAt(13) + BPoint(1, 5);
    }
    PressAt(Screen(beta), shown->Messenger());
    desktop.MoveMouse(Screen(gamma));
    ReleaseAt(Screen(gamma), shown->Messenger());
    EXPECT_EQ(Selection(), std::make_pair(6, 13));
    desktop.MoveMouse(Screen(gamma));
    ASSERT_EQ(desktop.PressMouse(B_PRIMARY_MOUSE_BUTTON, 2), B_OK);
    ReleaseAt(Screen(gamma), shown->Messenger());
    EXPECT_EQ(Selection(), std::make_pair(11, 16));
}

TEST_F(TextViewTest, TypingPastTheBottomScrollsTheCursorIntoView) {
    for (int32 line = 0; line < 12; line++)
        Type("line\n");
    const WindowLock locked(*shown);
    // 13 lines of 12 from y 2: the cursor's line ends at 157, the view shows 100 of them.
    EXPECT_EQ(text->Bounds().bottom, 2 + 13 * 12 - 1 + 2);
    float min = 0;
    float max = 0;
    scroll->ScrollBar(B_VERTICAL)->GetRange(&min, &max);
    EXPECT_EQ(max, 2 + 13 * 12 + 2 - 100);
    EXPECT_EQ(scroll->ScrollBar(B_VERTICAL)->Value(), text->Bounds().top);
}

TEST_F(TextViewTest, TheFocusedSelectionIsDrawnBehindTheText) {
    {
        const WindowLock locked(*shown);
        text->SetText("select me");
        text->Select(0, 6);
    }
    auto picture = std::make_unique<Picture>(301, 201);
    cairo_t* context = cairo_create(picture->Surface());
    {
        const WindowLock locked(*shown);
        RenderPass::DrawWindow(window, context, BPoint(0, 0));
    }
    cairo_destroy(context);
    // The view stands at (10, 10) of the window, inside the scroll view's border: its text
    // from (12, 12), a line 12 high.
    const rgb_color highlight = ui_color(B_CONTROL_HIGHLIGHT_COLOR);
    const BRect selected = picture->ColourBounds(BRect(10, 10, 209, 109), highlight);
    EXPECT_EQ(selected.top, 12);
    EXPECT_EQ(selected.bottom, 23);
    EXPECT_EQ(selected.left, 12);
    // "me" after it, unselected.
    const rgb_color white = {255, 255, 255, 255};
    EXPECT_TRUE(picture->InkBounds(BRect(selected.right + 2, 12, 209, 23), white).IsValid());
}

}  // namespace
