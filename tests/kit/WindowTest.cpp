/*
 * Checks a window's life from showing to deletion, and how its frame, view tree and messages
 * behave meanwhile. Most tests show a probe window, which then runs in a thread of its own, act on
 * it directly or through a messenger, and wait for it to handle the result before reading what it
 * recorded. Once a window may have quit, its pointer is dead and only the messenger, a future
 * taken earlier or copied values are used. Windows that are not shown are locked and quit in the
 * test's thread.
 */
#include <AppDefs.h>
#include <Desktop.h>
#include <Message.h>
#include <Messenger.h>
#include <View.h>
#include <Window.h>

#include <gtest/gtest.h>

#include "WindowProbes.h"

#include <functional>
#include <string>

namespace {

enum : uint32 {
    kQuitHere = 'quit',
    kPing = 'ping',
};

using WindowTest = DesktopTest;

struct QuitCase {
    const char* name;
    std::function<void(ProbeWindow*, const BMessenger&)> quit;
};

// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of
// QuitCase. Without it a failure would print the parameter as raw bytes.
void PrintTo(const QuitCase& c, std::ostream* out) {
    *out << c.name;
}

class WindowQuitTest : public DesktopTest, public testing::WithParamInterface<QuitCase> {};

TEST_P(WindowQuitTest, DestructorRunsInTheWindowsOwnThread) {
    auto* window = new ProbeWindow(BRect(10, 10, 110, 110));
    window->onMessage = [window](BMessage* message) {
        if (message->what == kQuitHere)
            window->Quit();
    };
    // The promise is a member of the window and is destroyed with it, so the future is taken
    // first; its shared state outlives the window. The thread id is copied before quitting for the
    // same reason.
    std::future<thread_id> destroyedIn = window->destroyedIn.get_future();
    const BMessenger messenger = Shown(window);
    const thread_id windowThread = window->Thread();
    ASSERT_GT(windowThread, 0);

    GetParam().quit(window, messenger);

    EXPECT_EQ(destroyedIn.get(), windowThread);
    EXPECT_NE(windowThread, find_thread(nullptr));
    EXPECT_FALSE(messenger.IsValid());
    EXPECT_EQ(BDesktop::Default().CountWindows(), 0);
}

INSTANTIATE_TEST_SUITE_P(Ways, WindowQuitTest,
    testing::Values(
        QuitCase{"FromItsOwnThread",
            [](ProbeWindow*, const BMessenger& window) { window.SendMessage(kQuitHere); }},
        QuitCase{"FromAnotherThreadHoldingTheLock",
            [](ProbeWindow* window, const BMessenger&) {
                // A failed assertion returns from this lambda only, not from the test. There is no
                // Unlock after Quit, since the window and its lock are gone by then.
                ASSERT_TRUE(window->Lock());
                window->Quit();
            }},
        QuitCase{"ThroughTheCloseBox",
            [](ProbeWindow*, const BMessenger& window) {
                BDesktop::Default().CloseWindow(window);
            }}),
    [](const testing::TestParamInfo<QuitCase>& info) { return std::string(info.param.name); });

TEST_F(WindowTest, CloseBoxAsksQuitRequestedInTheWindowsThread) {
    auto* window = new ProbeWindow(BRect(10, 10, 110, 110));
    window->allowQuit = false;
    std::future<thread_id> destroyedIn = window->destroyedIn.get_future();
    const BMessenger messenger = Shown(window);

    ASSERT_EQ(desktop.CloseWindow(messenger), B_OK);
    Wait(messenger);
    // Locking through the messenger fails cleanly if the window has quit after all, where a call
    // on the pointer would touch deleted memory. The lock also covers the change to allowQuit,
    // which the window's thread reads.
    ASSERT_TRUE(messenger.LockTarget());
    EXPECT_EQ(window->quitRequests, 1);
    window->allowQuit = true;
    window->Unlock();
    EXPECT_TRUE(messenger.IsValid());

    desktop.CloseWindow(messenger);
    destroyedIn.get();
    EXPECT_FALSE(messenger.IsValid());
    EXPECT_EQ(desktop.CloseWindow(messenger), B_BAD_PORT_ID);
}

TEST_F(WindowTest, DeletingAWindowDeletesItsViewTree) {
    int deleted = 0;
    auto* window = new ProbeWindow(BRect(0, 0, 200, 200));
    auto* outer = new ProbeView(BRect(0, 0, 100, 100), "outer");
    auto* inner = new ProbeView(BRect(10, 10, 50, 50), "inner");
    outer->deleted = &deleted;
    inner->deleted = &deleted;
    outer->AddChild(inner);
    window->AddChild(outer);
    const BMessenger messenger = Shown(window);
    // A messenger to a view stops being valid when the view is deleted, so it gives a second sign,
    // beside the counter, that the nested view went with the window.
    const BMessenger innerMessenger(inner);
    EXPECT_TRUE(innerMessenger.IsValid());

    QuitWindow(messenger);

    EXPECT_EQ(deleted, 2);
    EXPECT_FALSE(innerMessenger.IsValid());
}

TEST_F(WindowTest, FrameIsOnTheScreenAndBoundsAtTheOrigin) {
    auto* window = new ProbeWindow(BRect(100, 50, 300, 250));
    EXPECT_EQ(window->Frame(), BRect(100, 50, 300, 250));
    EXPECT_EQ(window->Bounds(), BRect(0, 0, 200, 200));
    // The window's origin is at (100, 50) on the screen, so (5, 6) becomes (105, 56), and
    // converting back subtracts the same offset.
    EXPECT_EQ(window->ConvertToScreen(BPoint(5, 6)), BPoint(105, 56));
    EXPECT_EQ(window->ConvertFromScreen(BRect(110, 60, 120, 70)), BRect(10, 10, 20, 20));

    window->MoveTo(20, 30);
    window->ResizeBy(10, -100);
    EXPECT_EQ(window->Frame(), BRect(20, 30, 230, 130));
    window->Lock();
    window->Quit();
}

TEST_F(WindowTest, MovesAndResizesReachTheWindowsHooksAndTheDesktop) {
    const ShownWindow<ProbeWindow> window(new ProbeWindow(BRect(100, 100, 300, 200)));
    {
        const WindowLock locked(window);
        window->MoveTo(400, 300);
        window->ResizeTo(150, 80);
    }
    // The hooks run in the window's thread under its lock, so waiting inside the block above would
    // never end.
    window.Wait();

    {
        const WindowLock locked(window);
        EXPECT_EQ(window->moves, std::vector<BPoint>{BPoint(400, 300)});
        EXPECT_EQ(window->resizes, std::vector<BPoint>{BPoint(150, 80)});
    }
    EXPECT_EQ(desktop.WindowAt(BPoint(500, 350)), window.Messenger());
    EXPECT_FALSE(desktop.WindowAt(BPoint(150, 150)).IsValid());
}

TEST_F(WindowTest, ShowAndHideNestAndKeepTheDesktopsZOrder) {
    auto* back = new ProbeWindow(BRect(0, 0, 100, 100), "back");
    auto* front = new ProbeWindow(BRect(50, 50, 150, 150), "front");
    const BMessenger backMessenger = Shown(back);
    const BMessenger frontMessenger = Shown(front);
    ASSERT_EQ(desktop.CountWindows(), 2);
    EXPECT_EQ(desktop.WindowAt(0), frontMessenger);
    EXPECT_EQ(desktop.WindowAt(BPoint(75, 75)), frontMessenger);

    // Hides are counted: after two of them the first Show leaves the window hidden, and the second
    // brings it back in front.
    front->Hide();
    front->Hide();
    front->Show();
    EXPECT_TRUE(front->IsHidden());
    EXPECT_EQ(desktop.WindowAt(BPoint(75, 75)), backMessenger);
    front->Show();
    EXPECT_FALSE(front->IsHidden());
    EXPECT_EQ(desktop.WindowAt(0), frontMessenger);

    QuitWindow(frontMessenger);
    EXPECT_EQ(desktop.CountWindows(), 1);
    QuitWindow(backMessenger);
    EXPECT_EQ(desktop.CountWindows(), 0);
}

TEST_F(WindowTest, FindViewSearchesTheWholeTree) {
    auto* window = new ProbeWindow(BRect(0, 0, 200, 200));
    auto* outer = new ProbeView(BRect(0, 0, 100, 100), "outer");
    auto* inner = new ProbeView(BRect(10, 10, 50, 50), "inner");
    auto* deepest = new ProbeView(BRect(5, 5, 20, 20), "deepest");
    inner->AddChild(deepest);
    outer->AddChild(inner);
    window->AddChild(outer);

    EXPECT_EQ(window->CountChildren(), 1);
    EXPECT_EQ(window->ChildAt(0), outer);
    EXPECT_EQ(window->ChildAt(1), nullptr);
    EXPECT_EQ(window->FindView("deepest"), deepest);
    EXPECT_EQ(window->FindView("missing"), nullptr);
    // Each view's frame is relative to its parent, so the deepest view starts at 10 + 5 = 15 in
    // the window and contains (16, 16). The point (60, 60) is past the inner view, which ends at
    // 50, but within the outer one.
    EXPECT_EQ(window->FindView(BPoint(16, 16)), deepest);
    EXPECT_EQ(window->FindView(BPoint(60, 60)), outer);
    EXPECT_EQ(window->FindView(BPoint(150, 150)), nullptr);
    window->Lock();
    window->Quit();
}

TEST_F(WindowTest, MessagesWithoutAViewGoToTheWindowsHandler) {
    auto* window = new ProbeWindow(BRect(0, 0, 100, 100));
    const ShownWindow<> shown(window);
    ASSERT_EQ(shown.Messenger().SendMessage(kPing), B_OK);
    shown.Wait();
    // Stops the test unless exactly one message arrived, as the lines below index the first entry
    // of both lists.
    ASSERT_EQ(window->messages.size(), 1u);
    EXPECT_EQ(window->messages[0].what, kPing);
    EXPECT_EQ(window->threads[0], window->Thread());
}

}  // namespace
