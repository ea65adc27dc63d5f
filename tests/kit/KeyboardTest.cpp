// Keys typed on the desktop: a shortcut of the front window, else its focus view's KeyDown.
#include <AppDefs.h>
#include <Desktop.h>
#include <InterfaceDefs.h>
#include <Message.h>
#include <Messenger.h>
#include <View.h>
#include <Window.h>

#include <gtest/gtest.h>

#include "WindowProbes.h"

#include <ostream>
#include <string>
#include <vector>

namespace {

enum : uint32 {
    kUndo = 'undo',
    kRedo = 'redo',
};

// Records each KeyDown's character and the modifiers its message carried.
class KeyView : public BView {
public:
    explicit KeyView(BRect frame) : BView(frame, "keys", B_FOLLOW_LEFT | B_FOLLOW_TOP, 0) {}

    // Reads the modifiers from the window's current message, as KeyDown isn't passed them. A -1 in
    // the record means that the field was missing. The string is built with its length, not up to
    // a terminator.
    void KeyDown(const char* bytes, int32 numBytes) override {
        int32 modifiers = -1;
        Window()->CurrentMessage()->FindInt32("modifiers", &modifiers);
        keys.push_back(std::string(bytes, numBytes) + "/" + std::to_string(modifiers));
    }

    std::vector<std::string> keys;
};

// One key press and where it should end up. In the table below, either posted or seen is empty, as
// a key taken by a shortcut must not reach the view as well.
struct KeyCase {
    const char* name;
    const char* key;
    uint32 modifiers;
    std::vector<uint32> posted;     // shortcut messages the window gets
    std::vector<std::string> seen;  // what the focus view's KeyDown gets
};

void PrintTo(const KeyCase& keyCase, std::ostream* out) {
    *out << keyCase.name;
}

// DesktopTest is already a Google Test fixture, so only the parameter interface is added;
// TestWithParam would bring in a second testing::Test base.
class KeyboardTest : public DesktopTest, public testing::WithParamInterface<KeyCase> {};

TEST_P(KeyboardTest, AKeyRunsAMatchingShortcutOrReachesTheFocusView) {
    auto* window = new ProbeWindow(BRect(100, 100, 300, 300));
    auto* view = new KeyView(BRect(0, 0, 100, 100));
    window->AddChild(view);
    // Shortcuts are added without B_COMMAND_KEY, yet run only while it is held. Letter case does
    // not choose between these two, Shift does: "Z" with Command alone posts kUndo, and with Shift
    // as well kRedo.
    window->AddShortcut('z', 0, new BMessage(kUndo));
    window->AddShortcut('Z', B_SHIFT_KEY, new BMessage(kRedo));
    const BMessenger messenger = Shown(window);
    // The window has its own thread once shown, so its views and records are touched only under
    // its lock.
    ASSERT_TRUE(window->Lock());
    view->MakeFocus(true);
    window->Unlock();

    ASSERT_EQ(desktop.PressKey(GetParam().key, GetParam().modifiers), B_OK);
    // Handling happens on the window's thread; reading the records before it is idle could miss
    // the key.
    desktop.WaitUntilIdle(messenger);

    ASSERT_TRUE(window->Lock());
    std::vector<uint32> posted;
    for (const BMessage& message : window->messages)
        posted.push_back(message.what);
    EXPECT_EQ(posted, GetParam().posted);
    EXPECT_EQ(view->keys, GetParam().seen);
    window->Unlock();
    QuitWindow(messenger);
}

// The number after the slash is the sum of the modifier bits: Shift 1, Command 2, Control 4,
// Option 64, so Command with Option gives 66. Control held beside Command still lets the shortcut
// run, whereas Option turns the key into an ordinary one for the view.
INSTANTIATE_TEST_SUITE_P(Keys, KeyboardTest,
    testing::Values(KeyCase{"PlainLetter", "z", 0, {}, {"z/0"}},
        KeyCase{"CommandLetter", "z", B_COMMAND_KEY, {kUndo}, {}},
        KeyCase{"CommandCapital", "Z", B_COMMAND_KEY, {kUndo}, {}},
        KeyCase{"CommandShiftLetter", "Z", B_COMMAND_KEY | B_SHIFT_KEY, {kRedo}, {}},
        KeyCase{"CommandWithControl", "z", B_COMMAND_KEY | B_CONTROL_KEY, {kUndo}, {}},
        KeyCase{"CommandWithOption", "z", B_COMMAND_KEY | B_OPTION_KEY, {}, {"z/66"}},
        KeyCase{"ControlIsNoShortcutOfItsOwn", "z", B_CONTROL_KEY, {}, {"z/4"}},
        KeyCase{"CommandWithoutShortcut", "q", B_COMMAND_KEY, {}, {"q/2"}},
        KeyCase{"Arrow", "\x1c", B_SHIFT_KEY, {}, {"\x1c/1"}}),
    [](const testing::TestParamInfo<KeyCase>& info) { return std::string(info.param.name); });

// The windows lie side by side, the second starting at x 300, so the press at (50, 50) hits only
// the lower one. Upper is shown last and gets the first key; after that press the second key goes
// to lower.
TEST_F(DesktopTest, AKeyGoesToTheFrontWindowAndARemovedShortcutNoLongerRuns) {
    auto* lower = new ProbeWindow(BRect(0, 0, 200, 200), "lower");
    auto* upper = new ProbeWindow(BRect(300, 0, 500, 200), "upper");
    lower->AddShortcut('s', 0, new BMessage(kUndo));
    upper->AddShortcut('s', 0, new BMessage(kRedo));
    const BMessenger lowerMessenger = Shown(lower);
    const BMessenger upperMessenger = Shown(upper);

    desktop.PressKey("s", B_COMMAND_KEY);
    desktop.WaitUntilIdle(upperMessenger);
    PressAt(BPoint(50, 50), lowerMessenger);
    desktop.ReleaseMouse();
    ASSERT_TRUE(lower->Lock());
    // Removing 'S' must take away the shortcut added as 's'.
    lower->RemoveShortcut('S', 0);
    lower->Unlock();
    desktop.PressKey("s", B_COMMAND_KEY);
    desktop.WaitUntilIdle(lowerMessenger);

    ASSERT_TRUE(upper->Lock());
    // Exactly one message: the first key ran its shortcut and the second did not come here.
    ASSERT_EQ(upper->messages.size(), 1u);
    EXPECT_EQ(upper->messages[0].what, kRedo);
    upper->Unlock();
    ASSERT_TRUE(lower->Lock());
    // Only kUndo is ruled out, as the window may have recorded other messages.
    for (const BMessage& message : lower->messages)
        EXPECT_NE(message.what, kUndo);
    lower->Unlock();
    QuitWindow(upperMessenger);
    QuitWindow(lowerMessenger);
}

}  // namespace
