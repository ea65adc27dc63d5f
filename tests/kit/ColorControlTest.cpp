// A colour control: its value packs the colour, its size follows its layout and cells, and a
// press or drag on a ramp sets that ramp's component (grey: all three) and invokes.
#include <ColorControl.h>

#include <gtest/gtest.h>

#include "WindowProbes.h"

namespace {

class ColorControlTest : public DesktopTest {
protected:
    ColorControlTest() : window(new ProbeWindow(BRect(100, 100, 300, 200), "colour")) {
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
    EXPECT_EQ(control->Frame(), BRect(10, 10, 138, 42));
    control->SetValue(rgb_color{0x12, 0x34, 0x56, 0xff});
    EXPECT_EQ(static_cast<uint32>(control->Value()), 0x123456ffu);
    EXPECT_EQ(control->ValueAsColor(), (rgb_color{0x12, 0x34, 0x56, 0xff}));
    control->SetLayout(B_CELLS_16x16);
    EXPECT_EQ(control->Frame(), BRect(10, 10, 74, 74));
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

}  // namespace
