// What a person does to the controls, through the desktop's pointer and keys: a slider's thumb
// follows a held button and the arrows, a button invokes only on a release inside it, a text
// control edits with a cursor and a selection, Tab moves the focus.
#include "Picture.h"
#include "WindowProbes.h"

#include <Button.h>
#include <InterfaceDefs.h>
#include <Slider.h>
#include <TextControl.h>
#include <TextView.h>

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

namespace {

// A slider sends kSliding while its thumb is dragged and kSlid when it is invoked, so the order of
// the two in a window's messages shows what each event did.
enum : uint32 {
    kSlid = 'slid',
    kSliding = 'sldg',
    kEdited = 'edit',
    kPressed = 'prsd',
};

using ControlInputTest = DesktopTest;

// The codes and, where present, the "be:value" of the messages a window received.
std::vector<std::pair<uint32, int32>> Received(ProbeWindow* window) {
    std::vector<std::pair<uint32, int32>> received;
    EXPECT_TRUE(window->Lock());
    for (const BMessage& message : window->messages) {
        int32 value = -1;
        message.FindInt32("be:value", &value);
        received.emplace_back(message.what, value);
    }
    window->Unlock();
    return received;
}

// A slider over a window at (0, 0): its bar runs from x 8 to x 142, the value 0 to 100.
class SliderInputTest : public DesktopTest {
protected:
    // The base fixture goes first, as the window is shown on the desktop it sets up. Both messages
    // are in place before the window is shown, so no event can come too early for them.
    void SetUp() override {
        DesktopTest::SetUp();
        fWindow = new ProbeWindow(BRect(0, 0, 300, 100));
        fSlider =
            new BSlider(BRect(0, 0, 150, 30), "slider", "Slider", new BMessage(kSlid), 0, 100);
        fSlider->SetModificationMessage(new BMessage(kSliding));
        fWindow->AddChild(fSlider);
        fMessenger = Shown(fWindow);
    }
    void TearDown() override {
        QuitWindow(fMessenger);
        DesktopTest::TearDown();
    }

    int32 Value() {
        EXPECT_TRUE(fWindow->Lock());
        const int32 value = fSlider->Value();
        fWindow->Unlock();
        return value;
    }

    ProbeWindow* fWindow = nullptr;
    BSlider* fSlider = nullptr;
    BMessenger fMessenger;
};

TEST_F(SliderInputTest, TheThumbFollowsTheHeldButtonEvenPastTheSliderAndTheReleaseInvokes) {
    // The bar is 142 - 8 = 134 units long. The press at x 8 gives 0 and invokes, although the
    // value was 0 already; the move to x 75 gives 67 / 134 of 100, which is 50; x 250 is held at
    // 100. The release invokes again because the value has changed since the press.
    PressAt(BPoint(8, 20), fMessenger);
    desktop.MoveMouse(BPoint(75, 20));
    // Past the slider's right end, and below it: the value stops at the limit.
    desktop.MoveMouse(BPoint(250, 80));
    ReleaseAt(BPoint(250, 80), fMessenger);
    WaitIdle(fMessenger);

    EXPECT_EQ(Value(), 100);
    EXPECT_EQ(Received(fWindow), (std::vector<std::pair<uint32, int32>>{
                                     {kSlid, 0}, {kSliding, 50}, {kSliding, 100}, {kSlid, 100}}));
}

TEST_F(SliderInputTest, MovesWithoutAHeldButtonLeaveTheValueAlone) {
    PressAt(BPoint(75, 20), fMessenger);
    ReleaseAt(BPoint(75, 20), fMessenger);
    // With the button held, x 120 would give about 84, so a value still at 50 shows that the move
    // was ignored.
    desktop.MoveMouse(BPoint(120, 20));
    WaitIdle(fMessenger);

    EXPECT_EQ(Value(), 50);
    // The click invoked once; the release, at the value the click set, adds nothing.
    EXPECT_EQ(Received(fWindow), (std::vector<std::pair<uint32, int32>>{{kSlid, 50}}));
}

struct SliderKeyCase {
    const char* name;
    char key;
    int32 expected;  // from 50
};

class SliderKeyTest : public SliderInputTest, public testing::WithParamInterface<SliderKeyCase> {};

// Setting the value from the program sends no message, so the only one expected is the key's. The
// test starts at 50 to leave room for a step either way.
TEST_P(SliderKeyTest, KeysMoveTheFocusedSliderAndInvoke) {
    ASSERT_TRUE(fWindow->Lock());
    fSlider->SetValue(50);
    fSlider->MakeFocus(true);
    fWindow->Unlock();
    // PressKey takes a string of bytes, so the single key code needs a terminating zero.
    const char bytes[2] = {GetParam().key, '\0'};
    ASSERT_EQ(desktop.PressKey(bytes), B_OK);
    WaitIdle(fMessenger);

    EXPECT_EQ(Value(), GetParam().expected);
    EXPECT_EQ(Received(fWindow),
        (std::vector<std::pair<uint32, int32>>{{kSlid, GetParam().expected}}));
}

// An arrow moves the value by one; Home and End go straight to the limits of 0 and 100.
INSTANTIATE_TEST_SUITE_P(Keys, SliderKeyTest,
    testing::Values(SliderKeyCase{"Right", B_RIGHT_ARROW, 51}, SliderKeyCase{"Up", B_UP_ARROW, 51},
        SliderKeyCase{"Left", B_LEFT_ARROW, 49}, SliderKeyCase{"Down", B_DOWN_ARROW, 49},
        SliderKeyCase{"Home", B_HOME, 0}, SliderKeyCase{"End", B_END, 100}),
    [](const testing::TestParamInfo<SliderKeyCase>& info) { return std::string(info.param.name); });

// Three events that must stay silent: a left arrow at the lower limit, then a right arrow and a
// click on the disabled slider. Enabled, the slider would go to 1 by that arrow and to 50 by the
// click, so a value of 0 shows that both were refused.
TEST_F(SliderInputTest, AKeyAtTheLimitOrOnADisabledSliderSendsNothing) {
    ASSERT_TRUE(fWindow->Lock());
    fSlider->MakeFocus(true);
    fWindow->Unlock();
    desktop.PressKey("\x1c");  // left, at 0 already
    ASSERT_TRUE(fWindow->Lock());
    fSlider->SetEnabled(false);
    fWindow->Unlock();
    desktop.PressKey("\x1d");
    PressAt(BPoint(75, 20), fMessenger);
    ReleaseAt(BPoint(75, 20), fMessenger);
    WaitIdle(fMessenger);

    EXPECT_EQ(Value(), 0);
    EXPECT_TRUE(Received(fWindow).empty());
}

// The window is at (100, 100), so the press at (115, 135) on the screen is (15, 35) in the window,
// the pixel compared in both pictures. The move to (250, 180) is (150, 80) there: still in the
// window, but outside the button.
TEST_F(ControlInputTest, AButtonPressedThenLeftIsNotInvokedAndShowsItsPressOnlyInside) {
    auto* window = new ProbeWindow(BRect(100, 100, 300, 200));
    window->AddChild(new BButton(BRect(10, 30, 140, 30), "go", "Go", new BMessage(kPressed)));
    const BMessenger messenger = Shown(window);
    // The process id keeps test processes that run at the same time from overwriting each other's
    // pictures.
    const std::string path = testing::TempDir() + "korvalint-button-" + std::to_string(getpid());
    const rgb_color pressed = ui_color(B_CONTROL_HIGHLIGHT_COLOR);

    PressAt(BPoint(115, 135), messenger);
    ASSERT_EQ(desktop.WriteScreenshot(messenger, (path + "-in.png").c_str()), B_OK);
    desktop.MoveMouse(BPoint(250, 180));
    Wait(messenger);
    // Taken while the button is still held, so the change of colour comes from the pointer leaving
    // and not from the release.
    ASSERT_EQ(desktop.WriteScreenshot(messenger, (path + "-out.png").c_str()), B_OK);
    ReleaseAt(BPoint(250, 180), messenger);
    WaitIdle(messenger);

    EXPECT_EQ(Picture(path + "-in.png").At(15, 35), pressed);
    EXPECT_NE(Picture(path + "-out.png").At(15, 35), pressed);
    EXPECT_TRUE(Received(window).empty());
    std::filesystem::remove(path + "-in.png");
    std::filesystem::remove(path + "-out.png");
    QuitWindow(messenger);
}

TEST_F(ControlInputTest, ADisabledControlIsDrawnFaded) {
    auto* window = new ProbeWindow(BRect(0, 0, 200, 100));
    window->AddChild(new BButton(BRect(10, 10, 100, 10), "on", "On", nullptr));
    auto* off = new BButton(BRect(10, 50, 100, 50), "off", "Off", nullptr);
    off->SetEnabled(false);
    window->AddChild(off);
    const BMessenger messenger = Shown(window);
    const std::string path = testing::TempDir() + "korvalint-faded-" + std::to_string(getpid());
    ASSERT_EQ(desktop.WriteScreenshot(messenger, path.c_str()), B_OK);

    Picture picture(path);
    // The borders, top-left pixel of each button.
    EXPECT_EQ(picture.At(10, 10), ui_color(B_CONTROL_BORDER_COLOR));
    EXPECT_NE(picture.At(10, 50), ui_color(B_CONTROL_BORDER_COLOR));
    // (5, 50) lies on the window's background, left of the button: the faded border must differ
    // from that too, so it is paler but not gone.
    EXPECT_NE(picture.At(10, 50), picture.At(5, 50));
    std::filesystem::remove(path);
    QuitWindow(messenger);
}

// A key as the desktop presses it: its bytes and the modifiers held.
struct Key {
    const char* bytes;
    uint32 modifiers = 0;
};

// The same codes as B_LEFT_ARROW, B_RIGHT_ARROW, B_HOME, B_END, B_BACKSPACE and B_DELETE, written
// as strings because PressKey takes bytes.
const Key kLeft{"\x1c"};
const Key kRight{"\x1d"};
const Key kShiftRight{"\x1d", B_SHIFT_KEY};
const Key kShiftLeft{"\x1c", B_SHIFT_KEY};
const Key kHome{"\x01"};
const Key kEnd{"\x04"};
const Key kBackspace{"\x08"};
const Key kDelete{"\x7f"};
const Key kSelectAll{"a", B_COMMAND_KEY};
const Key kCopy{"c", B_COMMAND_KEY};
const Key kCut{"x", B_COMMAND_KEY};
const Key kPaste{"v", B_COMMAND_KEY};

struct TypingCase {
    const char* name;
    std::vector<Key> keys;
    const char* text;
    int32 edits;  // modification messages sent
};

class TypingTest : public DesktopTest, public testing::WithParamInterface<TypingCase> {};

// The field starts with "Speed" and the cursor at its end. The initial text counts as no edit, so
// the number of messages is the number of changes the keys made.
TEST_P(TypingTest, KeysEditTheFocusedTextControl) {
    auto* window = new ProbeWindow(BRect(0, 0, 200, 100));
    auto* field = new BTextControl(BRect(10, 10, 190, 10), "edtvalue", "Label", "Speed", nullptr);
    field->SetModificationMessage(new BMessage(kEdited));
    window->AddChild(field);
    field->MakeFocus(true);
    const BMessenger messenger = Shown(window);
    // Emptied so that a paste can bring in only what the same case copied or cut.
    desktop.SetClipboard("");

    for (const Key& key : GetParam().keys)
        ASSERT_EQ(desktop.PressKey(key.bytes, key.modifiers), B_OK);
    WaitIdle(messenger);

    ASSERT_TRUE(window->Lock());
    EXPECT_STREQ(field->Text(), GetParam().text);
    window->Unlock();
    EXPECT_EQ(Received(window).size(), static_cast<size_t>(GetParam().edits));
    QuitWindow(messenger);
}

// A change to the text sends one message, however many characters it covers; moving, selecting and
// copying send none. In the cut case Shift and left select "d", the cut leaves "Spee" (one), and
// the paste at the start makes "dSpee" (two). In the multi-byte case the two-byte character goes
// in (one), the first backspace takes both its bytes (two), and the second takes the "d" (three).
// Typing "Z" over the selected "Sp" is a single change.
INSTANTIATE_TEST_SUITE_P(Edits, TypingTest,
    testing::Values(TypingCase{"TypingGoesAtTheCursorAtTheEnd", {{"e"}, {"r"}}, "Speeder", 2},
        TypingCase{"BackspaceErasesBeforeTheCursor", {kLeft, kBackspace}, "Sped", 1},
        TypingCase{"DeleteErasesAfterTheCursor", {kHome, kDelete}, "peed", 1},
        TypingCase{
            "ShiftSelectsAndTypingReplaces", {kHome, kShiftRight, kShiftRight, {"Z"}}, "Zeed", 1},
        TypingCase{"ShiftLeftSelectsBackwards", {kShiftLeft, kShiftLeft, kBackspace}, "Spe", 1},
        TypingCase{"CopyThenPasteAtTheEnd", {kSelectAll, kCopy, kEnd, kPaste}, "SpeedSpeed", 1},
        TypingCase{"CutThenPasteAtTheStart", {kShiftLeft, kCut, kHome, kPaste}, "dSpee", 2},
        TypingCase{
            "ALeftArrowCollapsesTheSelectionToItsStart", {kSelectAll, kLeft, {"<"}}, "<Speed", 1},
        TypingCase{
            "MultiByteCharactersEraseWhole", {{"\xc3\xa9"}, kBackspace, kBackspace}, "Spee", 3},
        TypingCase{"NothingToEraseSendsNothing", {kHome, kBackspace, kEnd, kDelete}, "Speed", 0},
        TypingCase{"ControlCodesTypeNothing", {{"\x1b"}}, "Speed", 0}),
    [](const testing::TestParamInfo<TypingCase>& info) { return std::string(info.param.name); });

TEST_F(ControlInputTest, APressAndADragInATextControlSelectAndFocusIt) {
    auto* window = new ProbeWindow(BRect(0, 0, 200, 100));
    // No label: the text starts 3 units into the box.
    auto* field = new BTextControl(BRect(10, 10, 190, 10), "edtvalue", nullptr, "Speed", nullptr);
    window->AddChild(field);
    const BMessenger messenger = Shown(window);

    // x 13 is the field's left edge at 10 plus those 3 units, so the selection starts at offset 0.
    // The drag ends far to the right of the text and stops at its length, 5.
    PressAt(BPoint(13, 15), messenger);
    desktop.MoveMouse(BPoint(180, 15));
    ReleaseAt(BPoint(180, 15), messenger);

    ASSERT_TRUE(window->Lock());
    EXPECT_TRUE(field->TextView()->IsFocus());
    int32 start = -1;
    int32 end = -1;
    field->TextView()->GetSelection(&start, &end);
    EXPECT_EQ(start, 0);
    EXPECT_EQ(end, 5);
    window->Unlock();
    QuitWindow(messenger);
}

// Two views can be reached: the disabled button is passed over, and so is the plain view, whose
// flags are 0 and lack B_NAVIGABLE. The third Tab therefore wraps round to the first, and
// Shift-Tab from there wraps back to the last.
TEST_F(ControlInputTest, TabMovesTheFocusThroughTheEnabledNavigableViewsAndShiftTabBack) {
    auto* window = new ProbeWindow(BRect(0, 0, 300, 200));
    auto* first = new BTextControl(BRect(10, 10, 190, 10), "first", nullptr, "", nullptr);
    auto* skipped = new BButton(BRect(10, 40, 100, 40), "skipped", "Off", nullptr);
    skipped->SetEnabled(false);
    auto* plain = new BView(BRect(10, 70, 100, 90), "plain", B_FOLLOW_NONE, 0);
    auto* last = new BSlider(BRect(10, 100, 160, 130), "last", "Last", nullptr, 0, 10);
    // The casts give the elements one type, without which the loop's braced list would not
    // compile.
    for (BView* view : {static_cast<BView*>(first), static_cast<BView*>(skipped), plain,
             static_cast<BView*>(last)})
        window->AddChild(view);
    const BMessenger messenger = Shown(window);

    std::vector<std::string> focused;
    for (const Key& key : {Key{"\t"}, Key{"\t"}, Key{"\t"}, Key{"\t", B_SHIFT_KEY}}) {
        desktop.PressKey(key.bytes, key.modifiers);
        Wait(messenger);
        ASSERT_TRUE(window->Lock());
        // An empty name stands for no focus at all, so a lost focus shows up in the comparison
        // instead of crashing the test.
        focused.push_back(window->CurrentFocus() != nullptr ? window->CurrentFocus()->Name() : "");
        window->Unlock();
    }
    // The text control's text view takes the focus in its place.
    EXPECT_EQ(focused, (std::vector<std::string>{"_input_", "last", "_input_", "last"}));
    QuitWindow(messenger);
}

// The caller is told that the key had nowhere to go; B_OK here would let a test that forgot to
// show its window carry on.
TEST_F(ControlInputTest, AKeyWithNoWindowShownFails) {
    EXPECT_EQ(desktop.PressKey("a"), B_ERROR);
}

}  // namespace
