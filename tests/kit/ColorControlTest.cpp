// A colour control: its value packs the colour, its size follows its layout and cells, a press
// or drag on a ramp sets that ramp's component (grey: all three) and invokes, and so does a
// number entered in a component's field.
#include <ColorControl.h>
#include <TextControl.h>

#include <gtest/gtest.h>

#include "WindowProbes.h"

namespace {

class ColorControlTest : public DesktopTest {
protected:
    ColorControlTest() : window(new ProbeWindow(BRect(100, 100, 400, 200), "colour")) {
        control =
            new BColorControl(BPoint(10, 10), B_CELLS_32x8, 4, "colour", new BMessage('colr'));
        window->AddChild(control);
        shown = std::make_unique<ShownWindow<ProbeWindow>>(window);
    }

    // A point of a ramp at a fraction of its width, on the screen.
    BPoint OnRamp(int32 ramp, float fraction) {
        const WindowLock locked(*shown);
        const BRect frame = control->RampFrame(ramp);
        return control->ConvertToScreen(
            BPoint(frame.left + fraction * frame.Width(), (frame.top + frame.bottom) / 2));
    }
    rgb_color Colour() {
        shown->WaitIdle();
        const WindowLock locked(*shown);
        return control->ValueAsColor();
    }

    ProbeWindow* window;
    BColorControl* control;
    std::unique_ptr<ShownWindow<ProbeWindow>> shown;
};

TEST_F(ColorControlTest, TheValuePacksTheColourAndTheSizeFollowsTheLayout) {
    const WindowLock locked(*shown);
    // The ramps (128 by 32), then the fields' column, 80 wide, 10 to their right.
    EXPECT_EQ(control->Frame(), BRect(10, 10, 228, 66));
    EXPECT_EQ(control->RampFrame(3), BRect(0, 24, 128, 31));
    control->SetValue(rgb_color{0x12, 0x34, 0x56, 0xff});
    EXPECT_EQ(static_cast<uint32>(control->Value()), 0x123456ffu);
    EXPECT_EQ(control->ValueAsColor(), (rgb_color{0x12, 0x34, 0x56, 0xff}));
    control->SetLayout(B_CELLS_16x16);
    EXPECT_EQ(control->Frame(), BRect(10, 10, 164, 74));
    EXPECT_EQ(control->FindView("_red")->Frame().LeftTop(), BPoint(74, 0));
}

TEST_F(ColorControlTest, APressSetsItsRampsComponentAndADragFollows) {
    PressAt(OnRamp(1, 1), shown->Messenger());
    ReleaseAt(OnRamp(1, 1), shown->Messenger());
    EXPECT_EQ(Colour(), (rgb_color{255, 0, 0, 255}));
    PressAt(OnRamp(0, 0), shown->Messenger());
    desktop.MoveMouse(OnRamp(0, 0.5f));
    ReleaseAt(OnRamp(0, 0.5f), shown->Messenger());
    EXPECT_EQ(Colour(), (rgb_color{128, 128, 128, 255}));
    const WindowLock locked(*shown);
    ASSERT_GE(window->messages.size(), 3u);
    int32 value = 0;
    EXPECT_EQ(window->messages[0].FindInt32("be:value", &value), B_OK);
    EXPECT_EQ(static_cast<uint32>(value), 0xff0000ffu);
}

TEST_F(ColorControlTest, ANumberEnteredInAFieldSetsItsComponentAndTheFieldsFollowTheValue) {
    struct Case {
        const char* field;
        const char* typed;
        rgb_color colour;
        const char* shown;
    };
    const Case cases[] = {
        {"_green", "200", {0, 200, 0, 255}, "200"},
        {"_red", "300", {255, 200, 0, 255}, "255"},  // clamped
        {"_blue", "x1", {255, 200, 0, 255}, "0"},    // no number: the component again
    };
    for (const Case& c : cases) {
        {
            const WindowLock locked(*shown);
            control->FindView(c.field)->MakeFocus(true);
        }
        ASSERT_EQ(desktop.TypeText(shown->Messenger(), c.field, c.typed), B_OK);
        ASSERT_EQ(desktop.PressKey("\n"), B_OK);
        EXPECT_EQ(Colour(), c.colour) << c.field;
        const WindowLock locked(*shown);
        EXPECT_STREQ(static_cast<BTextControl*>(control->FindView(c.field))->Text(), c.shown);
    }
    const WindowLock locked(*shown);
    EXPECT_EQ(window->messages.size(), 2u);  // the last entry changed nothing
    control->SetValue(rgb_color{1, 2, 3, 255});
    EXPECT_STREQ(static_cast<BTextControl*>(control->FindView("_red"))->Text(), "1");
    EXPECT_STREQ(static_cast<BTextControl*>(control->FindView("_blue"))->Text(), "3");
}

}  // namespace
