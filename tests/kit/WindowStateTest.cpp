// A window's size limits, its place on the screen, zooming, minimizing, which window is active,
// and the pulse its views ask for; and the screen it stands on.
#include "WindowProbes.h"

#include <AppDefs.h>
#include <Screen.h>
#include <View.h>
#include <Window.h>

#include <gtest/gtest.h>

#include <chrono>
#include <future>
#include <memory>
#include <vector>

namespace {

// A view that records WindowActivated.
class ActivationView : public BView {
public:
    ActivationView() : BView(BRect(0, 0, 10, 10), "activation", B_FOLLOW_NONE, 0) {}
    void WindowActivated(bool active) override { activations.push_back(active); }

    std::vector<bool> activations;
};

// A window that records WindowActivated, with a view deep in it that records its own.
class ActivationWindow : public ProbeWindow {
public:
    // The view is created by its member initializer before this body runs. It sits inside a plain
    // group, so its records show that activation travels below the window's direct children.
    explicit ActivationWindow(BRect frame) : ProbeWindow(frame) {
        BView* group = new BView(BRect(0, 0, 50, 50), "group", B_FOLLOW_NONE, 0);
        group->AddChild(view);
        AddChild(group);
    }
    // The base hook is not called here, so what the nested view records does not depend on this
    // override.
    void WindowActivated(bool active) override { activations.push_back(active); }

    std::vector<bool> activations;
    ActivationView* view = new ActivationView;  // in the window's tree, which owns it
};

using WindowStateTest = DesktopTest;

// Each size is cut to the nearest limit while the top left corner stays in place. The window
// starts 200 wide and 100 high, so setting a maximum height of 80 moves its bottom from 110 to 90
// with no resize call.
TEST_F(WindowStateTest, SizeLimitsHoldEveryResizeAndTheSizeItHadThen) {
    ShownWindow<ProbeWindow> window(new ProbeWindow(BRect(10, 10, 210, 110)));
    const WindowLock locked(window);
    window->SetSizeLimits(100, 300, 50, 80);
    EXPECT_EQ(window->Frame(), BRect(10, 10, 210, 90));
    window->ResizeTo(20, 500);
    EXPECT_EQ(window->Frame(), BRect(10, 10, 110, 90));
    // The deltas ask for 1100 by -920, which the limits turn into 300 by 50.
    window->ResizeBy(1000, -1000);
    EXPECT_EQ(window->Frame(), BRect(10, 10, 310, 60));
    float minWidth = 0, maxWidth = 0, minHeight = 0, maxHeight = 0;
    window->GetSizeLimits(&minWidth, &maxWidth, &minHeight, &maxHeight);
    EXPECT_EQ(BRect(minWidth, minHeight, maxWidth, maxHeight), BRect(100, 50, 300, 80));
}

TEST_F(WindowStateTest, CenterOnScreenPutsItInTheMiddleOnWholeUnits) {
    auto* window = new BWindow(BRect(0, 0, 100, 51), "centred", B_TITLED_WINDOW, 0);
    window->CenterOnScreen();
    // Half of the free space is (1023 - 100) / 2 = 461.5 across and (767 - 51) / 2 = 358 down. The
    // half unit is dropped, so the left edge is 461 and the size stays 100 by 51.
    EXPECT_EQ(window->Frame(), BRect(461, 358, 561, 409));
    EXPECT_EQ(BScreen(window).Frame(), BRect(0, 0, 1023, 767));
    window->Lock();
    window->Quit();
}

TEST_F(WindowStateTest, ZoomFillsTheScreenWithinTheLimitsAndZoomsBack) {
    ShownWindow<ProbeWindow> window(new ProbeWindow(BRect(10, 20, 110, 120)));
    const WindowLock locked(window);
    // Only the maximum height is tighter than the screen, so the zoomed window takes the full
    // width of 1023 but stops at a height of 600 instead of 767.
    window->SetSizeLimits(0, 32768, 0, 600);
    window->Zoom();
    EXPECT_EQ(window->Frame(), BRect(0, 0, 1023, 600));
    window->Zoom();
    EXPECT_EQ(window->Frame(), BRect(10, 20, 110, 120));
}

TEST_F(WindowStateTest, AWindowThatCannotZoomOrResizeDoesNotZoom) {
    // Either flag alone is enough to make Zoom leave the frame as it was, so each is tried on a
    // window of its own.
    for (uint32 flags : {uint32(B_NOT_ZOOMABLE), uint32(B_NOT_RESIZABLE)}) {
        auto* window = new BWindow(BRect(10, 20, 110, 120), "fixed", B_TITLED_WINDOW, flags);
        window->Zoom();
        EXPECT_EQ(window->Frame(), BRect(10, 20, 110, 120)) << flags;
        window->Lock();
        window->Quit();
    }
}

TEST_F(WindowStateTest, AMinimizedWindowLeavesTheScreenWithoutBeingHidden) {
    ShownWindow<ProbeWindow> window(new ProbeWindow(BRect(10, 20, 110, 120)));
    {
        const WindowLock locked(window);
        window->Minimize(true);
        EXPECT_TRUE(window->IsMinimized());
        EXPECT_FALSE(window->IsHidden());
    }
    EXPECT_EQ(desktop.CountWindows(), 0);
    EXPECT_FALSE(desktop.WindowAt(BPoint(50, 50)).IsValid());
    {
        const WindowLock locked(window);
        window->Minimize(false);
        EXPECT_FALSE(window->IsMinimized());
    }
    EXPECT_EQ(desktop.WindowAt(0), window.Messenger());
}

TEST_F(WindowStateTest, TheFrontWindowIsActiveAndHearsWhenItStopsBeing) {
    ShownWindow<ActivationWindow> first(new ActivationWindow(BRect(0, 0, 100, 100)));
    first.Wait();
    ShownWindow<ActivationWindow> second(new ActivationWindow(BRect(200, 0, 300, 100)));
    second.Wait();
    // Showing the second window deactivates the first, which hears of it in its own thread.
    // Without this wait its list could still lack the false.
    first.Wait();
    {
        const WindowLock lockedFirst(first);
        EXPECT_FALSE(first->IsActive());
        EXPECT_EQ(first->activations, (std::vector<bool>{true, false}));
        EXPECT_EQ(first->view->activations, first->activations);
    }
    {
        const WindowLock lockedSecond(second);
        EXPECT_TRUE(second->IsActive());
        second->Activate(false);
    }
    // Both windows have a change to handle. The waits come after the lock is released, because a
    // window's thread needs that lock to run its hooks.
    first.Wait();
    second.Wait();
    EXPECT_EQ(desktop.WindowAt(0), first.Messenger());
    {
        const WindowLock locked(first);
        EXPECT_TRUE(first->IsActive());
    }
    // A click brings a window to the front, and so makes it the active one.
    PressAt(BPoint(250, 50), second.Messenger());
    ReleaseAt(BPoint(250, 50), second.Messenger());
    first.Wait();
    {
        const WindowLock locked(second);
        EXPECT_EQ(second->activations, (std::vector<bool>{true, false, true}));
    }
    {
        const WindowLock locked(first);
        first->Activate();
    }
    first.Wait();
    const WindowLock locked(first);
    EXPECT_TRUE(first->IsActive());
    // The five entries come from being shown, the second window's showing, its Activate(false),
    // the click on it, and this window's own Activate.
    EXPECT_EQ(first->activations, (std::vector<bool>{true, false, true, false, true}));
}

// A view that counts its pulses and says when it has had enough.
class PulseView : public BView {
public:
    explicit PulseView(uint32 flags) : BView(BRect(0, 0, 10, 10), "pulse", B_FOLLOW_NONE, flags) {}
    void Pulse() override {
        // The test is for equality because a promise can be set only once: with >= the fourth
        // pulse would throw in the window's thread.
        if (++pulses == 3)
            enough.set_value();
    }

    int32 pulses = 0;
    std::promise<void> enough;
};

// The view needs pulses from its construction, or from a SetFlags once its window is shown.
class PulseTest : public WindowStateTest, public testing::WithParamInterface<bool> {};

TEST_P(PulseTest, ViewsThatNeedPulsesGetThemAtThePulseRate) {
    const bool late = GetParam();
    auto* window = new ProbeWindow(BRect(0, 0, 100, 100));
    // The rate is the time between pulses in microseconds: half a second by default, then one
    // millisecond so that three pulses come quickly.
    EXPECT_EQ(window->PulseRate(), 500000);
    window->SetPulseRate(1000);
    EXPECT_EQ(window->PulseRate(), 1000);
    auto* view = new PulseView(late ? B_WILL_DRAW : B_PULSE_NEEDED);
    std::future<void> enough = view->enough.get_future();
    window->AddChild(view);
    ShownWindow<ProbeWindow> shown(window);
    if (late) {
        const WindowLock locked(shown);
        view->SetFlags(view->Flags() | B_PULSE_NEEDED);
    }
    // The thirty seconds are a ceiling, so that pulses that do not come fail the test instead of
    // hanging it.
    EXPECT_EQ(enough.wait_for(std::chrono::seconds(30)), std::future_status::ready);
    const WindowLock locked(shown);
    // Pulses go straight to the views, not to MessageReceived.
    EXPECT_TRUE(shown->messages.empty());
}

INSTANTIATE_TEST_SUITE_P(Flags, PulseTest, testing::Values(false, true),
    [](const testing::TestParamInfo<bool>& info) {
        return std::string(info.param ? "SetAfterShowing" : "GivenAtConstruction");
    });

TEST(ScreenTest, TheMainScreenIsTheDesktopsAndThereIsNoOther) {
    BScreen screen;
    EXPECT_TRUE(screen.IsValid());
    EXPECT_EQ(screen.ID().id, B_MAIN_SCREEN_ID.id);
    EXPECT_EQ(screen.Frame(), BDesktop::Default().Frame());
    EXPECT_EQ(screen.ColorSpace(), B_RGB32);
    EXPECT_EQ(screen.DesktopColor(), ui_color(B_DESKTOP_COLOR));
    EXPECT_EQ(screen.WaitForRetrace(), B_OK);
    // Moving on fails and also leaves the object invalid, so the checks of the main screen have to
    // come before this call.
    EXPECT_EQ(screen.SetToNext(), B_ERROR);
    EXPECT_FALSE(screen.IsValid());
    EXPECT_FALSE(BScreen(screen_id{1}).IsValid());
}

}  // namespace
