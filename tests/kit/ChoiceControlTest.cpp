// Check boxes and radio buttons as a person uses them: a click (a press and a release over the
// control) or Space turns them, radio buttons of one parent exclusive; and what they draw.
#include "Picture.h"
#include "WindowProbes.h"

#include <CheckBox.h>
#include <RadioButton.h>
#include <RenderPass.h>

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

namespace {

enum : uint32 {
    // Carried by the controls' messages, so that Sources can tell an invocation from anything else
    // the window received.
    kToggled = 'tggl',
};

// A shown window at (0, 0) holding what a test adds before showing it.
class ChoiceControlTest : public DesktopTest {
protected:
    // Quits the window while the base fixture is still up. Only Show sets fMessenger, so a test
    // has to call it for the window to be reachable here.
    void TearDown() override {
        QuitWindow(fMessenger);
        DesktopTest::TearDown();
    }

    void Show() { fMessenger = Shown(fWindow); }
    // Waits after the release so that a test reads the value and the messages only once the window
    // has dealt with both events.
    void Click(BPoint where) {
        PressAt(where, fMessenger);
        ReleaseAt(where, fMessenger);
        WaitIdle(fMessenger);
    }
    // A failed ASSERT_EQ returns from this helper alone: the test is marked as failed, but its
    // remaining lines still run.
    void Key(const char* bytes) {
        ASSERT_EQ(desktop.PressKey(bytes), B_OK);
        WaitIdle(fMessenger);
    }
    // Gives -1 when no view has that name or the view is not a BControl, so a mistyped name cannot
    // pass for B_CONTROL_OFF.
    int32 ValueOf(const char* name) {
        const WindowLock locked(fMessenger);
        auto* control = dynamic_cast<BControl*>(locked->FindView(name));
        return control != nullptr ? control->Value() : -1;
    }
    // The names of the controls whose messages reached the window, in order.
    std::vector<std::string> Sources() {
        const WindowLock locked(fMessenger);
        std::vector<std::string> names;
        for (const BMessage& message : fWindow->messages) {
            BControl* source = nullptr;
            // A message without a "source" pointer is skipped. The pointer is followed under the
            // window's lock, which keeps the control from being removed meanwhile.
            if (message.what == kToggled &&
                message.FindPointer("source", reinterpret_cast<void**>(&source)) == B_OK)
                names.push_back(source->Name());
        }
        return names;
    }

    ProbeWindow* fWindow = new ProbeWindow(BRect(0, 0, 300, 200));
    BMessenger fMessenger;
};

TEST_F(ChoiceControlTest, AClickOrSpaceTogglesACheckBoxAndInvokesButAPressLeftOverItDoesNot) {
    auto* box = new BCheckBox(BRect(10, 10, 110, 25), "box", "Loud", new BMessage(kToggled));
    fWindow->AddChild(box);
    Show();

    Click(BPoint(15, 17));
    EXPECT_EQ(ValueOf("box"), B_CONTROL_ON);
    Click(BPoint(60, 17));  // on the label
    EXPECT_EQ(ValueOf("box"), B_CONTROL_OFF);
    // The release is far outside the box's frame, so the press is dropped and the value stays off.
    PressAt(BPoint(15, 17), fMessenger);
    ReleaseAt(BPoint(200, 150), fMessenger);
    EXPECT_EQ(ValueOf("box"), B_CONTROL_OFF);
    {
        const WindowLock locked(fMessenger);
        box->MakeFocus(true);
    }
    Key(" ");
    EXPECT_EQ(ValueOf("box"), B_CONTROL_ON);
    // One entry each for the click on the mark, the click further right and Space; the abandoned
    // press adds none.
    EXPECT_EQ(Sources(), (std::vector<std::string>{"box", "box", "box"}));
}

// The program sets the partial state, only while it is allowed; a person's click turns it on.
TEST_F(ChoiceControlTest, APartlyOnCheckBoxTurnsOnWhenClicked) {
    auto* box = new BCheckBox(BRect(10, 10, 110, 25), "box", "Loud", new BMessage(kToggled));
    EXPECT_FALSE(box->IsPartialEnabled());
    // While the partial state is not allowed, it is stored as plain on, and so is 7, a value that
    // is no state at all.
    for (int32 value : {int32(B_CONTROL_PARTIALLY_ON), int32(7)}) {
        box->SetValue(value);
        EXPECT_EQ(box->Value(), B_CONTROL_ON) << value;
    }
    box->SetPartialEnabled(true);
    EXPECT_TRUE(box->IsPartialEnabled());
    box->SetValue(B_CONTROL_PARTIALLY_ON);
    EXPECT_EQ(box->Value(), B_CONTROL_PARTIALLY_ON);
    fWindow->AddChild(box);
    Show();

    // The first click takes partly on to on; after that clicks only alternate off and on, and
    // never bring the partial state back.
    std::vector<int32> values;
    for (int click = 0; click < 3; click++) {
        Click(BPoint(15, 17));
        values.push_back(ValueOf("box"));
    }
    EXPECT_EQ(values, (std::vector<int32>{B_CONTROL_ON, B_CONTROL_OFF, B_CONTROL_ON}));
    const WindowLock locked(fMessenger);
    // Withdrawing the permission also changes a value already held: partly on becomes on at once.
    box->SetValue(B_CONTROL_PARTIALLY_ON);
    box->SetPartialEnabled(false);
    EXPECT_EQ(box->Value(), B_CONTROL_ON);
}

TEST_F(ChoiceControlTest, ADisabledCheckBoxIgnoresClicksAndKeys) {
    auto* box = new BCheckBox(BRect(10, 10, 110, 25), "box", "Loud", new BMessage(kToggled));
    box->SetEnabled(false);
    fWindow->AddChild(box);
    Show();
    Click(BPoint(15, 17));
    {
        const WindowLock locked(fMessenger);
        box->MakeFocus(true);
    }
    Key(" ");
    EXPECT_EQ(ValueOf("box"), B_CONTROL_OFF);
    EXPECT_TRUE(Sources().empty());
}

TEST_F(ChoiceControlTest, RadioButtonsOfOneParentAreExclusiveAndOthersAreLeftAlone) {
    BView* group = new BView(BRect(0, 0, 150, 100), "group", B_FOLLOW_NONE, 0);
    group->AddChild(new BRadioButton(BRect(10, 10, 110, 25), "low", "Low", new BMessage(kToggled)));
    group->AddChild(
        new BRadioButton(BRect(10, 30, 110, 45), "high", "High", new BMessage(kToggled)));
    fWindow->AddChild(group);
    // On the window itself: a group of its own.
    auto* alone = new BRadioButton(BRect(160, 10, 260, 25), "alone", "Alone", nullptr);
    // Set before the window is shown, so that the clicks in the group below have a lit button
    // outside it that they could wrongly turn off.
    alone->SetValue(B_CONTROL_ON);
    fWindow->AddChild(alone);
    fWindow->AddChild(new BRadioButton(BRect(160, 30, 260, 45), "other", "Other", nullptr));
    Show();

    Click(BPoint(15, 17));
    EXPECT_EQ(ValueOf("low"), B_CONTROL_ON);
    Click(BPoint(15, 37));
    EXPECT_EQ(ValueOf("low"), B_CONTROL_OFF);
    EXPECT_EQ(ValueOf("high"), B_CONTROL_ON);
    // A click on the one that is on leaves it on, and still invokes.
    Click(BPoint(15, 37));
    EXPECT_EQ(ValueOf("high"), B_CONTROL_ON);
    EXPECT_EQ(ValueOf("alone"), B_CONTROL_ON);
    EXPECT_EQ(Sources(), (std::vector<std::string>{"low", "high", "high"}));

    {
        const WindowLock locked(fMessenger);
        locked->FindView("other")->MakeFocus(true);
    }
    // "other" and "alone" both have the window as parent, so turning one on turns the other off,
    // while "high", whose parent is the group, keeps its value. Neither has a message, so Sources
    // would not list them.
    Key(" ");
    EXPECT_EQ(ValueOf("other"), B_CONTROL_ON);
    EXPECT_EQ(ValueOf("alone"), B_CONTROL_OFF);
    EXPECT_EQ(ValueOf("high"), B_CONTROL_ON);
}

// Both frames are smaller than the expected sizes, so the results come from the content. With a
// label the width is 18, where the label starts, plus the text's width rounded up, plus 2; without
// one it is 15.
TEST(ChoiceControlSizeTest, PreferredSizeHoldsTheMarkAndTheLabel) {
    BCheckBox box(BRect(0, 0, 10, 10), "box", "Loud", nullptr);
    BRadioButton radio(BRect(0, 0, 10, 10), "radio", nullptr, nullptr);
    float width = 0;
    float height = 0;
    box.GetPreferredSize(&width, &height);
    EXPECT_EQ(width, 18 + std::ceil(box.StringWidth("Loud")) + 2);
    EXPECT_EQ(height, 16);
    radio.GetPreferredSize(&width, &height);
    EXPECT_EQ(width, 15);
    EXPECT_EQ(height, 16);
}

// The controls drawn by a render pass into a picture of their window.
class ChoiceDrawingTest : public testing::Test {
protected:
    // Quit has to be called with the window locked, and Render leaves it unlocked.
    ~ChoiceDrawingTest() override {
        fWindow->Lock();
        fWindow->Quit();
    }

    // Hands the control to the window, which owns it from then on, so a control can be rendered
    // only once. The window is never shown: the render pass draws it straight into the picture,
    // whose 120 by 20 pixels match the window's inclusive bounds of 0 to 119 and 0 to 19.
    std::unique_ptr<Picture> Render(BControl* control) {
        fWindow->Lock();
        fWindow->AddChild(control);
        auto picture = std::make_unique<Picture>(120, 20);
        cairo_t* context = cairo_create(picture->Surface());
        RenderPass::DrawWindow(fWindow, context, BPoint(0, 0));
        cairo_destroy(context);
        fWindow->Unlock();
        return picture;
    }

    BWindow* fWindow = new BWindow(BRect(0, 0, 119, 19), "drawing", B_TITLED_WINDOW, 0);
};

struct MarkCase {
    const char* name;
    bool radio;
    int32 value;
    bool marked;   // text-coloured ink inside the mark
    // Left at 0 where the mark is no dash, which skips the exact check of its shape.
    int rows = 0;  // when marked with a dash, how many rows it takes
};

class MarkDrawingTest : public ChoiceDrawingTest, public testing::WithParamInterface<MarkCase> {};

TEST_P(MarkDrawingTest, TheMarkShowsTheValueAndTheLabelStandsAfterIt) {
    const MarkCase& c = GetParam();
    BControl* control = c.radio ? static_cast<BControl*>(
                                      new BRadioButton(BRect(0, 0, 119, 19), "c", "Label", nullptr))
                                : new BCheckBox(BRect(0, 0, 119, 19), "c", "Label", nullptr);
    // Has to come before SetValue, which would otherwise turn B_CONTROL_PARTIALLY_ON into
    // B_CONTROL_ON. It changes nothing for the off and on cases.
    if (auto* box = dynamic_cast<BCheckBox*>(control))
        box->SetPartialEnabled(true);
    control->SetValue(c.value);
    std::unique_ptr<Picture> picture = Render(control);
    const rgb_color white = {255, 255, 255, 255};
    // The 12-unit mark from x 1, centred in the 20 rows: rows 4 to 15.
    EXPECT_EQ(picture->InkBounds(BRect(0, 0, 16, 19), white), BRect(1, 4, 12, 15));
    // The check's or the dot's dark pixels.
    const BRect mark = picture->BoundsWhere(
        BRect(4, 7, 9, 12), [&](int x, int y) { return picture->At(x, y).red < 100; });
    EXPECT_EQ(mark.IsValid(), c.marked);
    // The dash covers columns 4 to 9 and starts at row 9, so with 2 rows its bottom is 8 + 2 = 10.
    // The search area is wider than the one above, so a dash that spread too far would be noticed.
    if (c.rows > 0) {
        const BRect dash = picture->BoundsWhere(
            BRect(2, 5, 11, 14), [&](int x, int y) { return picture->At(x, y).red < 100; });
        EXPECT_EQ(dash, BRect(4, 9, 9, 8 + c.rows));
    }
    // Starts at column 17, clear of the mark, which ends at 12. The right edge is only an upper
    // limit, since a glyph's ink can end before its advance width does.
    const BRect label = picture->InkBounds(BRect(17, 0, 119, 19), white);
    EXPECT_EQ(label.left, 18);
    EXPECT_LE(label.right, 18 + std::ceil(control->StringWidth("Label")));
}

INSTANTIATE_TEST_SUITE_P(Marks, MarkDrawingTest,
    testing::Values(MarkCase{"CheckBoxOff", false, B_CONTROL_OFF, false},
        MarkCase{"CheckBoxOn", false, B_CONTROL_ON, true},
        MarkCase{"CheckBoxPartlyOn", false, B_CONTROL_PARTIALLY_ON, true, 2},
        MarkCase{"RadioOff", true, B_CONTROL_OFF, false},
        MarkCase{"RadioOn", true, B_CONTROL_ON, true}),
    [](const testing::TestParamInfo<MarkCase>& info) { return std::string(info.param.name); });

}  // namespace
