/*
 * Drives windows through a simulated desktop and checks which view or window gets each click,
 * drag, drop and pointer motion, in which coordinates and in which thread. Probe views and windows
 * record what reaches them; the tests wait for the window's thread and then read the records under
 * the window's lock. Mouse input comes from two sources: a script of states that GetMouse() uses
 * up first, and the live pointer and buttons. Small view classes stand in for components that
 * resize or drag themselves. Other tests cover window order, alerts, waiting, and windows that are
 * gone.
 */
#include <Alert.h>
#include <AppDefs.h>
#include <Desktop.h>
#include <Looper.h>
#include <Message.h>
#include <Messenger.h>
#include <View.h>
#include <Window.h>

#include <gtest/gtest.h>

#include "WindowProbes.h"

#include <future>
#include <string>
#include <vector>

namespace {

enum : uint32 {
    kDrag = 514,
    kChain = 'chan',
};

using DesktopInputTest = DesktopTest;

// The first click is (50, 60) in the window, (30, 30) in the outer view and (20, 20) in the inner
// one. The second becomes (180, 120) in the outer view, beyond the inner one. Each view records
// one click, so the inner view's click is not passed on to its parent.
TEST_F(DesktopInputTest, ClickCallsMouseDownOfTheDeepestViewInViewCoordinates) {
    auto* window = new ProbeWindow(BRect(100, 100, 400, 300));
    auto* outer = new ProbeView(BRect(20, 30, 220, 180), "outer");
    auto* inner = new ProbeView(BRect(10, 10, 110, 60), "inner");
    outer->AddChild(inner);
    window->AddChild(outer);
    const ShownWindow<> shown(window);

    PressAt(BPoint(150, 160), shown.Messenger());
    PressAt(BPoint(300, 250), shown.Messenger());

    const WindowLock locked(shown);
    EXPECT_EQ(inner->downs, std::vector<BPoint>{BPoint(20, 20)});
    EXPECT_EQ(inner->threads, std::vector<thread_id>{window->Thread()});
    EXPECT_EQ(outer->downs, std::vector<BPoint>{BPoint(180, 120)});
}

// The windows overlap from 100 to 200, and the one shown last starts in front. The click at (150,
// 150) therefore goes to the upper window. The click at (50, 50) can hit just the lower one and
// raises it, after which the lower window owns (150, 150) as well.
TEST_F(DesktopInputTest, ClickGoesToTheTopmostWindowAndBringsItToTheFront) {
    auto* lower = new ProbeWindow(BRect(0, 0, 200, 200), "lower");
    auto* lowerView = new ProbeView(BRect(0, 0, 200, 200), "view");
    lower->AddChild(lowerView);
    auto* upper = new ProbeWindow(BRect(100, 100, 300, 300), "upper");
    auto* upperView = new ProbeView(BRect(0, 0, 200, 200), "view");
    upper->AddChild(upperView);
    const BMessenger lowerMessenger = Shown(lower);
    const BMessenger upperMessenger = Shown(upper);

    PressAt(BPoint(150, 150), upperMessenger);
    desktop.ReleaseMouse();
    PressAt(BPoint(50, 50), lowerMessenger);

    EXPECT_EQ(desktop.WindowAt(0), lowerMessenger);
    EXPECT_EQ(desktop.WindowAt(BPoint(150, 150)), lowerMessenger);
    // The two windows have separate locks and threads, so each is locked on its own while its
    // view's record is read.
    ASSERT_TRUE(upper->Lock());
    EXPECT_EQ(upperView->downs, std::vector<BPoint>{BPoint(50, 50)});
    upper->Unlock();
    ASSERT_TRUE(lower->Lock());
    EXPECT_EQ(lowerView->downs, std::vector<BPoint>{BPoint(50, 50)});
    lower->Unlock();
    EXPECT_FALSE(desktop.WindowAt(BPoint(500, 500)).IsValid());
    desktop.MoveMouse(BPoint(500, 500));
    // With no window under the pointer there is nobody to receive the press, and the call says so
    // with an error.
    EXPECT_EQ(desktop.PressMouse(), B_ERROR);
    QuitWindow(upperMessenger);
    QuitWindow(lowerMessenger);
}

// The view's origin is at (110, 110) on the screen. The scripted points (120, 130) and (140, 150)
// read as (10, 20) and (30, 40), and the third read falls back to the live pointer at (150, 150),
// which gives (40, 40). Reading the script does not move the live pointer.
TEST_F(DesktopInputTest, GetMouseConsumesTheScriptThenReportsTheLiveState) {
    auto* window = new ProbeWindow(BRect(100, 100, 400, 300));
    auto* view = new ProbeView(BRect(10, 10, 110, 60), "view");
    window->AddChild(view);
    desktop.MoveMouse(BPoint(150, 150));
    desktop.ScriptMouse({{BPoint(120, 130), B_PRIMARY_MOUSE_BUTTON}, {BPoint(140, 150), 0}});
    EXPECT_EQ(desktop.CountScriptedStates(), 2);

    std::vector<BPoint> points;
    std::vector<uint32> buttons;
    for (int i = 0; i < 3; i++) {
        BPoint where;
        // 99 is no real button state, so a GetMouse() that left the variable unset would show up
        // in the comparison.
        uint32 held = 99;
        view->GetMouse(&where, &held);
        points.push_back(where);
        buttons.push_back(held);
    }

    EXPECT_EQ(points, (std::vector<BPoint>{BPoint(10, 20), BPoint(30, 40), BPoint(40, 40)}));
    EXPECT_EQ(buttons, (std::vector<uint32>{B_PRIMARY_MOUSE_BUTTON, 0, 0}));
    EXPECT_EQ(desktop.CountScriptedStates(), 0);
    EXPECT_EQ(desktop.MousePosition(), BPoint(150, 150));
    // The window was not shown in this test, so it is locked and quit directly, without going
    // through a messenger. Quit() requires the lock.
    window->Lock();
    window->Quit();
}

// Resizes itself from its bottom-right corner while a button is held, as the design-time
// components do: each state read gives the new size, the last the size at release.
class CornerResizeView : public ProbeView {
public:
    CornerResizeView(BRect frame) : ProbeView(frame, "resizable") {}

    // The first read just finds out whether a button is held; resizing starts with the second. The
    // loop tests the buttons after resizing, so the state that reports the release still sets the
    // final size. The loop occupies the window's thread until then.
    void MouseDown(BPoint) override {
        BPoint where;
        uint32 buttons = 0;
        GetMouse(&where, &buttons);
        // A promise can be fulfilled once, so a view of this class supports a single gesture with
        // the button held. A second would throw here.
        if (buttons != 0)
            started.set_value();
        while (buttons != 0) {
            GetMouse(&where, &buttons);
            ResizeTo(where.x - Bounds().left, where.y - Bounds().top);
            sizes.push_back(BPoint(Bounds().Width(), Bounds().Height()));
        }
    }

    std::vector<BPoint> sizes;
    std::promise<void> started;  // the button was found held: the gesture runs
};

// The window's corner is at (100, 100) and the view sits at its origin. The first scripted state
// is used up by the check for a held button. The next two, (220, 120) and (250, 130), give sizes
// of 120 by 20 and 150 by 30.
TEST_F(DesktopInputTest, ScriptedGestureResizesAViewDeterministically) {
    auto* window = new ProbeWindow(BRect(100, 100, 500, 400));
    auto* view = new CornerResizeView(BRect(0, 0, 100, 20));
    window->AddChild(view);
    const ShownWindow<> shown(window);

    // The script is queued before the press, because the view begins reading states as soon as its
    // MouseDown() runs.
    desktop.ScriptMouse({{BPoint(195, 115), B_PRIMARY_MOUSE_BUTTON},
        {BPoint(220, 120), B_PRIMARY_MOUSE_BUTTON}, {BPoint(250, 130), 0}});
    PressAt(BPoint(195, 115), shown.Messenger());
    desktop.ReleaseMouse();
    shown.Wait();

    {
        const WindowLock locked(shown);
        EXPECT_EQ(view->sizes, (std::vector<BPoint>{BPoint(120, 20), BPoint(150, 30)}));
        // Two resizes lead to one frame event, since the window's thread is busy in the gesture
        // and reports just the final size afterwards.
        EXPECT_EQ(view->Frame(), BRect(0, 0, 150, 30));
        // The frame event came after the gesture, with the final size.
        EXPECT_EQ(view->resizes, std::vector<BPoint>{BPoint(150, 30)});
    }
    EXPECT_EQ(desktop.CountScriptedStates(), 0);
}

TEST_F(DesktopInputTest, LiveGestureEndsWhenTheTestReleasesTheButton) {
    auto* window = new ProbeWindow(BRect(100, 100, 500, 400));
    auto* view = new CornerResizeView(BRect(0, 0, 100, 20));
    window->AddChild(view);
    const ShownWindow<> shown(window);

    // The test must not release the button before the view has seen it held. Otherwise the first
    // read would find no button and the view would keep its old size.
    std::future<void> started = view->started.get_future();
    desktop.MoveMouse(BPoint(195, 115));
    desktop.PressMouse();
    started.wait();
    // The window's thread polls the live state while the pointer moves and until the release.
    desktop.MoveMouse(BPoint(260, 160));
    desktop.ReleaseMouse();
    shown.Wait();

    // The number of polls depends on timing, so the list of sizes is not compared. The end is
    // certain: the release is read at (260, 160), which is 160 by 60 from the window's corner.
    const WindowLock locked(shown);
    EXPECT_EQ(view->Frame(), BRect(0, 0, 160, 60));
}

// Starts a drag of its own bounds on every click, as a design-time component does.
class DragSourceView : public ProbeView {
public:
    DragSourceView(BRect frame) : ProbeView(frame, "source") {}

    // The message is local to this call, yet the tests read it during the drag and after the drop,
    // so the desktop has to work from its own copy. The pointer to the view lets a test recognise
    // the source.
    void MouseDown(BPoint) override {
        BMessage drag(kDrag);
        drag.AddPointer("Component", this);
        DragMessage(&drag, Bounds());
    }
};

// The press at (30, 25) is (10, 5) inside the source, and that distance from the corner of the
// dragged rectangle comes back as the drop offset. The drop point itself stays in screen
// coordinates, (440, 160), though it lands in a view of another window.
TEST_F(DesktopInputTest, DropReachesTheViewUnderThePointerWithItsDropPoint) {
    auto* sourceWindow = new ProbeWindow(BRect(0, 0, 200, 200), "source");
    auto* source = new DragSourceView(BRect(20, 20, 120, 60));
    sourceWindow->AddChild(source);
    auto* targetWindow = new ProbeWindow(BRect(300, 0, 700, 400), "target");
    auto* target = new ProbeView(BRect(50, 50, 350, 350), "design");
    targetWindow->AddChild(target);
    const BMessenger sourceMessenger = Shown(sourceWindow);
    const BMessenger targetMessenger = Shown(targetWindow);

    PressAt(BPoint(30, 25), sourceMessenger);
    // Pressing has already waited for the source window, so its MouseDown() has run and the drag
    // must be under way.
    ASSERT_TRUE(desktop.IsDragging());
    EXPECT_EQ(desktop.DraggedMessage().what, kDrag);
    ReleaseAt(BPoint(440, 160), targetMessenger);

    EXPECT_FALSE(desktop.IsDragging());
    ASSERT_TRUE(targetWindow->Lock());
    ASSERT_EQ(target->received.size(), 1u);
    // This refers into the view's own list, so it is used while the window is still locked.
    const BMessage& dropped = target->received[0];
    EXPECT_EQ(dropped.what, kDrag);
    EXPECT_TRUE(dropped.WasDropped());
    BPoint offset;
    EXPECT_EQ(dropped.DropPoint(&offset), BPoint(440, 160));
    EXPECT_EQ(offset, BPoint(10, 5));
    void* component = nullptr;
    EXPECT_EQ(dropped.FindPointer("Component", &component), B_OK);
    EXPECT_EQ(component, source);
    EXPECT_EQ(target->threads, std::vector<thread_id>{targetWindow->Thread()});
    targetWindow->Unlock();
    QuitWindow(sourceMessenger);
    QuitWindow(targetMessenger);
}

// The window's corner is the screen's origin, so screen and window points agree. The source covers
// 150 to 230 by 150 to 190, the plain child 60 to 110 both ways, and the loose view 0 to 40 by 260
// to 290. The two drops hit the last two, neither of which handles messages.
TEST_F(DesktopInputTest, ADropOnAViewThatDoesNotTakeItGoesUpToItsParentThenTheWindow) {
    auto* window = new ProbeWindow(BRect(0, 0, 300, 300));
    auto* design = new ProbeView(BRect(50, 50, 250, 250), "design");
    // Plain views pass what they receive on; the drag source drops onto itself.
    auto* plain = new BView(BRect(10, 10, 60, 60), "plain", B_FOLLOW_NONE, 0);
    design->AddChild(plain);
    auto* source = new DragSourceView(BRect(100, 100, 180, 140));
    design->AddChild(source);
    auto* loose = new BView(BRect(0, 260, 40, 290), "loose", B_FOLLOW_NONE, 0);
    window->AddChild(design);
    window->AddChild(loose);
    const BMessenger messenger = Shown(window);

    // Onto the plain child: its parent gets the drop.
    PressAt(BPoint(160, 160), messenger);
    ReleaseAt(BPoint(70, 70), messenger);
    // Onto a view on the window itself: the window gets it.
    PressAt(BPoint(160, 160), messenger);
    ReleaseAt(BPoint(20, 270), messenger);

    ASSERT_TRUE(window->Lock());
    // One message in the parent and one in the window shows that each drop stops at the first
    // taker: the first did not go on to the window.
    ASSERT_EQ(design->received.size(), 1u);
    EXPECT_EQ(design->received[0].DropPoint(), BPoint(70, 70));
    ASSERT_EQ(window->messages.size(), 1u);
    EXPECT_EQ(window->messages[0].what, kDrag);
    EXPECT_EQ(window->messages[0].DropPoint(), BPoint(20, 270));
    EXPECT_EQ(window->threads, std::vector<thread_id>{window->Thread()});
    window->Unlock();
    QuitWindow(messenger);
}

// The release reports an error because nothing lies at (800, 600), but the drag must still end.
// Nothing is returned to the source either.
TEST_F(DesktopInputTest, DropWithNothingUnderThePointerIsDroppedSilently) {
    auto* window = new ProbeWindow(BRect(0, 0, 200, 200));
    auto* source = new DragSourceView(BRect(20, 20, 120, 60));
    window->AddChild(source);
    const ShownWindow<> shown(window);

    PressAt(BPoint(30, 25), shown.Messenger());
    desktop.MoveMouse(BPoint(800, 600));
    EXPECT_EQ(desktop.ReleaseMouse(), B_ERROR);
    shown.Wait();

    EXPECT_FALSE(desktop.IsDragging());
    const WindowLock locked(shown);
    EXPECT_TRUE(source->received.empty());
    EXPECT_TRUE(window->messages.empty());
}

// The view reports entering again after it has been left, and leaving the window altogether counts
// as leaving the view. The second motion, (160, 170) on the screen, is (60, 70) in the view, whose
// corner is at (100, 100).
TEST_F(DesktopInputTest, PointerMotionEntersMovesInsideAndExitsViews) {
    auto* window = new ProbeWindow(BRect(0, 0, 300, 300));
    auto* view = new ProbeView(BRect(100, 100, 200, 200), "view");
    window->AddChild(view);
    const ShownWindow<> shown(window);

    desktop.MoveMouse(BPoint(150, 150));
    desktop.MoveMouse(BPoint(160, 170));
    desktop.MoveMouse(BPoint(50, 50));
    desktop.MoveMouse(BPoint(160, 170));
    desktop.MoveMouse(BPoint(900, 700));
    shown.Wait();

    const WindowLock locked(shown);
    EXPECT_EQ(view->transits, (std::vector<uint32>{B_ENTERED_VIEW, B_INSIDE_VIEW, B_EXITED_VIEW,
                                  B_ENTERED_VIEW, B_EXITED_VIEW}));
    EXPECT_EQ(view->motions[1], BPoint(60, 70));
}

// A messenger can outlive its window. The actions must notice that and return an error instead of
// waiting for an answer that cannot come.
TEST_F(DesktopInputTest, ActionsOnAWindowThatIsGoneFailSafely) {
    auto* window = new ProbeWindow(BRect(0, 0, 300, 300));
    const BMessenger messenger = Shown(window);
    QuitWindow(messenger);

    EXPECT_EQ(desktop.PressButton(messenger, "button"), B_BAD_PORT_ID);
    EXPECT_EQ(desktop.TypeText(messenger, "field", "text"), B_BAD_PORT_ID);
    EXPECT_EQ(desktop.CloseWindow(messenger), B_BAD_PORT_ID);
    EXPECT_NE(desktop.WaitUntilHandled(messenger), B_OK);
    EXPECT_EQ(desktop.CountWindows(), 0);
}

TEST_F(DesktopInputTest, WaitUntilIdleCoversWhatALooperPostsToItself) {
    auto* window = new ProbeWindow(BRect(0, 0, 100, 100));
    // The message that starts the chain has no "step", so FindInt32() fails and the zero set above
    // remains. Messages with steps 1, 2 and 3 follow, and the last posts nothing, which makes four
    // in all.
    window->onMessage = [window](BMessage* message) {
        int32 step = 0;
        message->FindInt32("step", &step);
        if (step < 3) {
            BMessage next(kChain);
            next.AddInt32("step", step + 1);
            window->PostMessage(&next);
        }
    };
    const BMessenger messenger = Shown(window);

    messenger.SendMessage(kChain);
    // Each link is posted while the one before it is handled, so waiting just for what is queued
    // now would miss the later ones.
    WaitIdle(messenger);

    ASSERT_TRUE(window->Lock());
    EXPECT_EQ(window->messages.size(), 4u);
    window->Unlock();
    QuitWindow(messenger);
    EXPECT_EQ(desktop.WaitUntilIdle(messenger), B_BAD_PORT_ID);
}

// A running looper that is not a window is refused with B_BAD_VALUE, which differs from the
// B_BAD_PORT_ID of a window that has gone.
TEST_F(DesktopInputTest, WaitUntilIdleIsForWindowsOnly) {
    auto* looper = new BLooper("plain");
    looper->Run();
    const BMessenger messenger(looper);
    EXPECT_EQ(desktop.WaitUntilIdle(messenger), B_BAD_VALUE);
    QuitWindow(messenger);
}

// The second window is shown last and so starts in front, at index 0. Activating the first has to
// swap them without a click.
TEST_F(DesktopInputTest, ActivateBringsAWindowToTheFrontWhereTheKeysGo) {
    auto* first = new ProbeWindow(BRect(0, 0, 200, 200), "first");
    auto* second = new ProbeWindow(BRect(300, 0, 500, 200), "second");
    const BMessenger firstMessenger = Shown(first);
    const BMessenger secondMessenger = Shown(second);
    ASSERT_EQ(desktop.WindowAt(0), secondMessenger);
    ASSERT_TRUE(first->Lock());
    first->Activate();
    first->Unlock();
    EXPECT_EQ(desktop.WindowAt(0), firstMessenger);
    QuitWindow(secondMessenger);
    QuitWindow(firstMessenger);
}

enum : uint32 { kShowAlert = 'alrt' };

// Shows an alert from its own thread when asked to.
class AlertingWindow : public BWindow {
public:
    explicit AlertingWindow(BRect frame) : BWindow(frame, "owner", B_TITLED_WINDOW, 0) {}
    // Go() without an argument holds this thread until the alert is answered, so the window
    // handles nothing else meanwhile. The alert deletes itself afterwards.
    void MessageReceived(BMessage* message) override {
        if (message->what == kShowAlert)
            (new BAlert("Alert", "Kept in front", "OK"))->Go();
        else
            BWindow::MessageReceived(message);
    }
};

// An alert stays in front of the window whose thread shows it, even when that window is clicked.
TEST_F(DesktopInputTest, AnAlertStaysInFrontOfTheWindowThatShowsIt) {
    std::promise<BMessenger> shown;
    std::promise<int32> answer;
    // The responder gets its own copy of the future and calls get() from a const lambda. A shared
    // future allows both; a plain one allows neither.
    std::shared_future<int32> answered = answer.get_future().share();
    // The responder hands out the alert's messenger and then blocks, which keeps the alert on
    // screen while the test clicks. The number it returns is the alert's answer.
    desktop.SetAlertResponder([&shown, answered](BAlert* alert) {
        shown.set_value(BMessenger(alert));
        return answered.get();
    });
    const BMessenger owner = Shown(new AlertingWindow(BRect(0, 0, 800, 600)));
    ASSERT_EQ(owner.SendMessage(kShowAlert), B_OK);
    // This waits until the alert exists, so the click that follows cannot come before it.
    const BMessenger alert = shown.get_future().get();
    desktop.MoveMouse(BPoint(10, 10));
    ASSERT_EQ(desktop.PressMouse(), B_OK);
    desktop.ReleaseMouse();
    EXPECT_EQ(desktop.WindowAt(0), alert);
    EXPECT_EQ(desktop.WindowAt(1), owner);
    // The answer has to come before the wait: the owner's thread is held in Go() until then and
    // could not respond.
    answer.set_value(0);
    Wait(owner);
    QuitWindow(owner);
}

// A rectangle includes its right and bottom edges, so 1024 by 768 pixels end at 1023 and 767.
TEST(DesktopScreenTest, ScreenIsTenTwentyFourBySevenSixtyEight) {
    EXPECT_EQ(BDesktop::Default().Frame(), BRect(0, 0, 1023, 767));
}

}  // namespace
