// A scroll bar and its target: the bar's value is the target's scroll origin both ways, its
// arrows, track and thumb move it as a person expects, and the wheel over the target scrolls.
#include <AppDefs.h>
#include <ScrollBar.h>

#include <gtest/gtest.h>

#include "WindowProbes.h"

namespace {

// A 100 x 100 target beside a vertical bar 14 wide and 101 long, range 0 to 400: the target
// shows a fifth of 500 units.
class ScrollBarTest : public DesktopTest {
protected:
    ScrollBarTest()
        : window(new BWindow(BRect(100, 100, 300, 300), "scroll", B_TITLED_WINDOW, 0)),
          target(new BView(BRect(0, 0, 99, 99), "target", B_FOLLOW_NONE, B_WILL_DRAW)),
          bar(new BScrollBar(BRect(100, 0, 114, 100), "bar", target, 0, 400, B_VERTICAL)) {
        window->AddChild(target);
        window->AddChild(bar);
        bar->SetProportion(0.2f);
        bar->SetSteps(10, 90);
        shown = std::make_unique<ShownWindow<>>(window);
    }

    float Origin() {
        const WindowLock locked(*shown);
        return target->Bounds().top;
    }
    // A press and release at a point of the bar, in its coordinates.
    void ClickBar(BPoint where) {
        const BPoint screen = window->Frame().LeftTop() + BPoint(100, 0) + where;
        PressAt(screen, shown->Messenger());
        ReleaseAt(screen, shown->Messenger());
    }

    BWindow* window;
    BView* target;
    BScrollBar* bar;
    std::unique_ptr<ShownWindow<>> shown;
};

TEST_F(ScrollBarTest, TheValueAndTheTargetsOriginFollowEachOther) {
    const WindowLock locked(*shown);
    EXPECT_EQ(target->ScrollBar(B_VERTICAL), bar);
    EXPECT_EQ(target->ScrollBar(B_HORIZONTAL), nullptr);
    bar->SetValue(120);
    EXPECT_EQ(target->Bounds().top, 120);
    target->ScrollTo(0, 300);
    EXPECT_EQ(bar->Value(), 300);
    // Past the range the bar clamps, and the target with it.
    bar->SetValue(1000);
    EXPECT_EQ(bar->Value(), 400);
    EXPECT_EQ(target->Bounds().top, 400);
}

TEST_F(ScrollBarTest, ArrowsStepTheTrackPagesAndTheThumbFollowsADrag) {
    ClickBar(BPoint(7, 95));  // the lower arrow
    EXPECT_EQ(Origin(), 10);
    ClickBar(BPoint(7, 80));  // the track below the thumb
    EXPECT_EQ(Origin(), 100);
    ClickBar(BPoint(7, 5));  // the upper arrow
    EXPECT_EQ(Origin(), 90);
    BRect thumb;
    {
        const WindowLock locked(*shown);
        thumb = bar->ThumbFrame();
    }
    // From the thumb's top past the track's end, below the bar: the last value.
    const BPoint origin = window->Frame().LeftTop() + BPoint(100, 0);
    PressAt(origin + BPoint(7, thumb.top), shown->Messenger());
    desktop.MoveMouse(origin + BPoint(7, 150));
    ReleaseAt(origin + BPoint(7, 190), shown->Messenger());
    EXPECT_EQ(Origin(), 400);
}

TEST_F(ScrollBarTest, TheWheelOverTheTargetScrollsThreeStepsANotch) {
    desktop.MoveMouse(window->Frame().LeftTop() + BPoint(50, 50));
    ASSERT_EQ(desktop.TurnWheel(0, 2), B_OK);
    shown->Wait();
    EXPECT_EQ(Origin(), 60);
    ASSERT_EQ(desktop.TurnWheel(0, -1), B_OK);
    shown->Wait();
    EXPECT_EQ(Origin(), 30);
}

TEST_F(ScrollBarTest, ABarForgetsATargetThatGoes) {
    const WindowLock locked(*shown);
    window->RemoveChild(target);
    delete target;
    EXPECT_EQ(bar->Target(), nullptr);
    bar->SetValue(50);
    EXPECT_EQ(bar->Value(), 50);
}

}  // namespace
