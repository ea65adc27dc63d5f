/*
 * Exercises sliders, buttons, text controls, invokers and list items, first as plain objects and
 * then inside live windows. The plain tests read sizes, limits and text straight from objects on
 * the stack. The window tests build a window, show it, act through the shared desktop, wait for
 * the window's thread, and then lock the window to read what it recorded. That order matters
 * because messages are handled in another thread. The invoker tests do the same with a looper in
 * place of the window.
 */
#include <Button.h>
#include <Control.h>
#include <Invoker.h>
#include <ListItem.h>
#include <Looper.h>
#include <Message.h>
#include <Messenger.h>
#include <Slider.h>
#include <StringItem.h>
#include <TextControl.h>

#include <gtest/gtest.h>

#include "LooperProbes.h"
#include "WindowProbes.h"

#include <cmath>
#include <string>

namespace {

enum : uint32 {
    kValidate = 400,
    kSlid = 'slid',
};

using ControlTest = DesktopTest;

// One row of the preferred-size table. The label may be null, which stands for a slider without
// one, and the sizes are the exact values expected.
struct SliderSizeCase {
    const char* name;
    const char* label;
    float width;
    float height;
};

// GoogleTest finds this by argument-dependent lookup and prints the case's name instead of its raw
// bytes.
void PrintTo(const SliderSizeCase& c, std::ostream* out) {
    *out << c.name;
}

class SliderSizeTest : public testing::TestWithParam<SliderSizeCase> {};

// The frame given is only 10 by 10, so the preferred size has to come from the slider and not from
// its frame. Resizing keeps the left top corner: a width of 150 from x 10 ends at 160, and a
// height of 30 from y 10 ends at 40.
TEST_P(SliderSizeTest, PreferredSizeFitsTheLabel) {
    BSlider slider(BRect(10, 10, 20, 20), "slider", GetParam().label, nullptr, 0, 100);
    float width = 0;
    float height = 0;
    slider.GetPreferredSize(&width, &height);
    EXPECT_EQ(width, GetParam().width);
    EXPECT_EQ(height, GetParam().height);

    slider.ResizeToPreferred();
    EXPECT_EQ(slider.Frame(), BRect(10, 10, 10 + GetParam().width, 10 + GetParam().height));
}

// Both labelled rows stay at the 150 minimum and differ from the unlabelled one in height alone,
// 30 against 18, so a label costs 12. The lambda turns the name into the test's suffix, so names
// must be unique and free of spaces.
INSTANTIATE_TEST_SUITE_P(Labels, SliderSizeTest,
    testing::Values(SliderSizeCase{"ShortLabel", "Volume", 150, 30},
        SliderSizeCase{"TwentyCharacters", "twenty characters ok", 150, 30},
        SliderSizeCase{"NoLabel", nullptr, 150, 18}),
    [](const testing::TestParamInfo<SliderSizeCase>& info) {
        return std::string(info.param.name);
    });

// The expected width is the label's width plus 10, rounded up to a whole number. The difference
// therefore lies from 10 up to but not including 11: a label 200.3 wide would give 211, a
// difference of 10.7.
TEST(SliderTest, ALabelThatDoesNotFitWidensItByItsWholeWidthAndAMargin) {
    const char* label = "A label far longer than the slider's own bar";
    BSlider slider(BRect(10, 10, 20, 20), "slider", label, nullptr, 0, 100);
    float width = 0;
    float height = 0;
    slider.GetPreferredSize(&width, &height);
    EXPECT_GT(width, 150);
    EXPECT_EQ(width, std::floor(width));
    EXPECT_GE(width - slider.StringWidth(label), 10);
    EXPECT_LT(width - slider.StringWidth(label), 11);
    EXPECT_EQ(height, 30);
}

// No resizing mode or flags are passed, so the two raw numbers pin the constructor's defaults. A
// change to either default shows up here.
TEST(SliderTest, ConstructedAsGeneratedCodeBuildsIt) {
    BSlider slider(BRect(10, 10, 160, 40), "Volume", "Volume", nullptr, 0, 100);
    EXPECT_EQ(slider.ResizingMode(), 0x1212u);
    EXPECT_EQ(slider.Flags(), 0x26000000u);
    EXPECT_EQ(slider.Style(), B_BLOCK_THUMB);
    EXPECT_STREQ(slider.Label(), "Volume");
    EXPECT_EQ(slider.Message(), nullptr);
    slider.SetLabel("Speed");
    EXPECT_STREQ(slider.Label(), "Speed");
}

// The limits are passed as 100 and 10, the wrong way round, and must come back in order. The value
// starts at the lower one, 10, not at zero.
TEST(SliderTest, ValueStaysWithinTheLimits) {
    BSlider slider(BRect(0, 0, 150, 30), "s", "s", nullptr, 100, 10, B_TRIANGLE_THUMB);
    int32 minimum = 0;
    int32 maximum = 0;
    slider.GetLimits(&minimum, &maximum);
    EXPECT_EQ(minimum, 10);
    EXPECT_EQ(maximum, 100);
    EXPECT_EQ(slider.Value(), 10);
    EXPECT_EQ(slider.Style(), B_TRIANGLE_THUMB);

    slider.SetValue(500);
    EXPECT_EQ(slider.Value(), 100);
    slider.SetValue(-5);
    EXPECT_EQ(slider.Value(), 10);
    // 60 is valid between 10 and 100 but not under the new maximum, so SetLimits itself must pull
    // the value down to 50.
    slider.SetValue(60);
    slider.SetLimits(0, 50);
    EXPECT_EQ(slider.Value(), 50);
}

// The field and the first button start with no height and grow downwards from their top: 10 to 28
// for the field, 30 to 54 for the button. The tall button already exceeds the 24 it needs and
// keeps its 40, so height is raised but not cut.
TEST(ControlHeightTest, ControlsTakeTheHeightTheirFontNeeds) {
    BTextControl field(BRect(10, 10, 90, 10), "edtvalue", nullptr, nullptr, nullptr);
    BButton validate(BRect(10, 30, 140, 30), "butValidate", "Validate", nullptr);
    BButton tall(BRect(0, 0, 80, 40), "tall", "Tall", nullptr);
    EXPECT_EQ(field.Frame(), BRect(10, 10, 90, 28));
    EXPECT_EQ(validate.Frame(), BRect(10, 30, 140, 54));
    EXPECT_EQ(tall.Frame(), BRect(0, 0, 80, 40));

    float width = 0;
    float height = 0;
    validate.GetPreferredSize(&width, &height);
    EXPECT_EQ(width, 75);  // the minimum: "Validate" and 20 of padding are narrower
    EXPECT_EQ(height, 24);

    const char* longLabel = "A button label wider than the minimum";
    BButton wide(BRect(0, 0, 10, 10), "wide", longLabel, nullptr);
    wide.GetPreferredSize(&width, &height);
    // Exact comparison of floats works here because rounding up makes the text's part whole before
    // the padding of 20 is added.
    EXPECT_EQ(width, std::ceil(wide.StringWidth(longLabel)) + 20);
    EXPECT_GT(width, 75);
}

// Null means different things for the two strings. A null label stays null, while null text reads
// back as an empty string, so callers can use Text() without a check.
TEST(TextControlTest, LabelAndTextAcceptNull) {
    BTextControl field(BRect(0, 0, 100, 0), "edtvalue", nullptr, nullptr, nullptr);
    EXPECT_EQ(field.Label(), nullptr);
    EXPECT_STREQ(field.Text(), "");
    field.SetLabel("Label");
    field.SetText("Speed");
    EXPECT_STREQ(field.Label(), "Label");
    EXPECT_STREQ(field.Text(), "Speed");
    field.SetText(nullptr);
    EXPECT_STREQ(field.Text(), "");
    field.SetLabel(nullptr);
    EXPECT_EQ(field.Label(), nullptr);
}

// The button is given no target, so attaching it to the window must make the window its target.
// The message received is a copy that carries the button as "source".
TEST_F(ControlTest, PressedButtonSendsItsMessageToItsWindowByDefault) {
    auto* window = new ProbeWindow(BRect(0, 0, 200, 100));
    auto* button =
        new BButton(BRect(10, 30, 140, 30), "butValidate", "Validate", new BMessage(kValidate));
    window->AddChild(button);
    const ShownWindow<> shown(window);

    ASSERT_EQ(desktop.PressButton(shown.Messenger(), "butValidate"), B_OK);
    // The button's message goes to the same window that handles the press, so the wait has to
    // cover what the window posts to itself.
    shown.WaitIdle();

    // Declared after the shown window, the lock is destroyed before it, so the window is unlocked
    // by the time the helper goes away.
    const WindowLock locked(shown);
    ASSERT_EQ(window->messages.size(), 1u);
    EXPECT_EQ(window->messages[0].what, kValidate);
    void* source = nullptr;
    EXPECT_EQ(window->messages[0].FindPointer("source", &source), B_OK);
    EXPECT_EQ(source, button);
    EXPECT_EQ(window->threads[0], window->Thread());
    // The model message stays the button's, unchanged.
    EXPECT_FALSE(button->Message()->HasPointer("source"));
}

// The target is set before the button joins the window, so this also checks that attaching does
// not replace a target already chosen.
TEST_F(ControlTest, PressedButtonSendsItsMessageToTheTargetSet) {
    auto* window = new ProbeWindow(BRect(0, 0, 200, 100));
    auto* looper = new RecordingLooper;
    looper->Run();
    const BMessenger toLooper(looper);
    auto* button = new BButton(BRect(10, 30, 140, 30), "butCancel", "Cancel", new BMessage(401));
    button->SetTarget(looper);
    window->AddChild(button);
    const ShownWindow<> shown(window);

    desktop.PressButton(shown.Messenger(), "butCancel");
    // The order of the waits matters. The window has to handle the press before the looper can
    // have the message, so waiting for the looper first could end too early.
    shown.Wait();
    Wait(toLooper);

    ASSERT_TRUE(looper->Lock());
    EXPECT_EQ(looper->codes, std::vector<uint32>{401});
    // Quit() needs the looper locked and destroys it, so its codes are read before this call.
    looper->Quit();
    const WindowLock locked(shown);
    EXPECT_TRUE(window->messages.empty());
}

// A disabled button ignores the press silently, while an unknown name is reported. Typing into
// "off" is reported too, because a control of that name exists but is a button. Hence two lines
// for three actions.
TEST_F(ControlTest, DisabledOrMissingControlsAreNotInvoked) {
    auto* window = new ProbeWindow(BRect(0, 0, 200, 100));
    auto* button = new BButton(BRect(10, 30, 140, 30), "off", "Off", new BMessage(kValidate));
    button->SetEnabled(false);
    window->AddChild(button);
    const ShownWindow<> shown(window);

    testing::internal::CaptureStderr();
    desktop.PressButton(shown.Messenger(), "off");
    desktop.PressButton(shown.Messenger(), "nothing");
    desktop.TypeText(shown.Messenger(), "off", "text");
    // The capture ends after this wait, so that lines printed while the window handles the actions
    // are included.
    shown.Wait();
    const std::string errors = testing::internal::GetCapturedStderr();

    EXPECT_EQ(errors, "BWindow \"probe\": no control named \"nothing\"\n"
                      "BWindow \"probe\": no text control named \"off\"\n");
    const WindowLock locked(shown);
    EXPECT_TRUE(window->messages.empty());
}

TEST_F(ControlTest, TypingReplacesATextControlsText) {
    auto* window = new ProbeWindow(BRect(0, 0, 200, 100));
    auto* field = new BTextControl(BRect(10, 10, 190, 10), "edtvalue", "Label", "Speed", nullptr);
    window->AddChild(field);
    const ShownWindow<> shown(window);

    desktop.TypeText(shown.Messenger(), "edtvalue", "Fast");
    shown.Wait();

    const WindowLock locked(shown);
    EXPECT_STREQ(field->Text(), "Fast");
}

// The window's corner is at (100, 100), so the screen point (150, 140) is (50, 40) in the window,
// inside the button's 10 to 140 by 30 to 54.
TEST_F(ControlTest, ClickInsideAButtonInvokesItOnRelease) {
    auto* window = new ProbeWindow(BRect(100, 100, 300, 200));
    auto* button =
        new BButton(BRect(10, 30, 140, 30), "butValidate", "Validate", new BMessage(kValidate));
    window->AddChild(button);
    const ShownWindow<> shown(window);

    PressAt(BPoint(150, 140), shown.Messenger());
    {
        // The lock is held in its own block. Keeping it during the release would stop the window's
        // thread from handling the event being waited for.
        const WindowLock locked(shown);
        EXPECT_TRUE(window->messages.empty());
    }
    desktop.ReleaseMouse();
    shown.WaitIdle();

    const WindowLock locked(shown);
    ASSERT_EQ(window->messages.size(), 1u);
    EXPECT_EQ(window->messages[0].what, kValidate);
}

// The bar is 134 long, so x 75 lies 67 along it, exactly half, which gives 50 on a scale of 0 to
// 100. The mouse button is still down when the result is read, so the press alone must set the
// value and send the message.
TEST_F(ControlTest, ClickOnASliderMovesItsValueAndInvokes) {
    auto* window = new ProbeWindow(BRect(0, 0, 300, 100));
    // The bar runs from x 8 to x 142.
    auto* slider =
        new BSlider(BRect(0, 0, 150, 30), "slider", "Slider", new BMessage(kSlid), 0, 100);
    window->AddChild(slider);
    const ShownWindow<> shown(window);

    desktop.MoveMouse(BPoint(75, 20));
    desktop.PressMouse();
    shown.WaitIdle();

    const WindowLock locked(shown);
    EXPECT_EQ(slider->Value(), 50);
    ASSERT_EQ(window->messages.size(), 1u);
    EXPECT_EQ(window->messages[0].what, kSlid);
}

// Without a message the error is exact. With a message but no target, or for a button outside a
// window, the test asks just for some failure and leaves the code open.
TEST(InvokerTest, InvokeNeedsAMessageAndAReachableTarget) {
    BInvoker invoker;
    EXPECT_EQ(invoker.Invoke(), B_BAD_VALUE);
    invoker.SetMessage(new BMessage(kValidate));
    EXPECT_EQ(invoker.Command(), kValidate);
    EXPECT_NE(invoker.Invoke(), B_OK);

    BButton loose(BRect(0, 0, 10, 10), "loose", "Loose", new BMessage(kValidate));
    EXPECT_NE(loose.Invoke(), B_OK);
}

// Invoke() without an argument sends the invoker's own message, and with one sends that message
// instead. Both go to the same looper, in the order of the calls.
TEST(InvokerTest, InvokeSendsACopyWithItsSourceToTheMessengerSet) {
    auto* looper = new RecordingLooper;
    looper->Run();
    const BMessenger target(looper);
    BInvoker invoker(new BMessage(kValidate), target);
    EXPECT_EQ(invoker.Messenger(), target);
    BLooper* targetLooper = nullptr;
    invoker.Target(&targetLooper);
    EXPECT_EQ(targetLooper, looper);

    BMessage other(kSlid);
    ASSERT_EQ(invoker.Invoke(), B_OK);
    ASSERT_EQ(invoker.Invoke(&other), B_OK);
    ASSERT_EQ(target.WaitUntilHandled(), B_OK);

    ASSERT_TRUE(looper->Lock());
    EXPECT_EQ(looper->codes, (std::vector<uint32>{kValidate, kSlid}));
    void* source = nullptr;
    looper->messages[0].FindPointer("source", &source);
    EXPECT_EQ(source, &invoker);
    looper->Quit();
}

// Null text is kept as null here, unlike in a text control. A plain item starts at level 0,
// expanded and unselected, whereas the string item is built at level 2 and collapsed.
TEST(ListItemTest, StringItemKeepsItsTextAndOutline) {
    BStringItem item("first", 2, false);
    EXPECT_STREQ(item.Text(), "first");
    EXPECT_EQ(item.OutlineLevel(), 2u);
    EXPECT_FALSE(item.IsExpanded());
    item.SetExpanded(true);
    EXPECT_TRUE(item.IsExpanded());
    item.SetText("second");
    EXPECT_STREQ(item.Text(), "second");
    item.SetText(nullptr);
    EXPECT_EQ(item.Text(), nullptr);

    BListItem plain;
    EXPECT_EQ(plain.OutlineLevel(), 0u);
    EXPECT_TRUE(plain.IsExpanded());
    EXPECT_FALSE(plain.IsSelected());
    plain.Select();
    EXPECT_TRUE(plain.IsSelected());
}

}  // namespace
