// Handlers that throw in a window's thread, hundreds of times in a row: the window must go on
// answering its messages, its mouse and its close box.
#include <Desktop.h>
#include <Looper.h>
#include <Message.h>
#include <Messenger.h>
#include <OS.h>
#include <View.h>
#include <Window.h>

#include <gtest/gtest.h>

#include "LooperProbes.h"

#include <atomic>
#include <future>
#include <stdexcept>

namespace {

enum : uint32 {
    kThrow = 'thrw',
    kThrowOther = 'thro',
    kPing = 'ping',
};

// Throws from MouseDown and from MessageReceived; counts what it got before throwing.
class ThrowingView : public BView {
public:
    ThrowingView() : BView(BRect(0, 0, 99, 99), "thrower", B_FOLLOW_ALL, B_WILL_DRAW) {}

    void MouseDown(BPoint) override {
        downs++;
        throw std::runtime_error("view MouseDown failed");
    }
    void MessageReceived(BMessage* message) override {
        if (message->what == kThrow)
            throw std::runtime_error("view handler failed");
        BView::MessageReceived(message);
    }

    int32 downs = 0;  // read with the window locked
};

class ThrowingWindow : public BWindow {
public:
    ThrowingWindow() : BWindow(BRect(100, 100, 199, 199), "throwing", B_TITLED_WINDOW, 0) {
        AddChild(view);
    }
    ~ThrowingWindow() override { destroyed.set_value(); }

    void MessageReceived(BMessage* message) override {
        switch (message->what) {
            case kThrow:
                Lock();  // a level the handler never gets to release
                throw std::runtime_error("window handler failed");
            case kThrowOther:
                throw 42;
            case kPing:
                pings++;
                break;
            default:
                BWindow::MessageReceived(message);
        }
    }

    ThrowingView* view = new ThrowingView;  // owned by the window once added
    int32 pings = 0;                        // read with the window locked
    std::promise<void> destroyed;
};

class WindowFaultTest : public testing::Test {
protected:
    void TearDown() override {
        BDesktop::Default().ReleaseMouse();
        BDesktop::Default().MoveMouse(BPoint(-1000, -1000));
    }
    static void Count(std::exception_ptr) { sReported++; }

    static std::atomic<int32> sReported;
    ScopedExceptionHook fHook{Count};
};

std::atomic<int32> WindowFaultTest::sReported = 0;

TEST_F(WindowFaultTest, WindowKeepsAnsweringAfterManyThrowingHandlers) {
    const int32 kRounds = 300;
    BDesktop& desktop = BDesktop::Default();
    auto* window = new ThrowingWindow;
    std::future<void> destroyed = window->destroyed.get_future();
    const BMessenger windowMessenger(window);
    const BMessenger viewMessenger(window->view);
    window->Show();
    desktop.MoveMouse(BPoint(150, 150));
    sReported = 0;

    for (int32 i = 0; i < kRounds; i++) {
        ASSERT_EQ(windowMessenger.SendMessage(kThrow), B_OK);
        ASSERT_EQ(windowMessenger.SendMessage(kThrowOther), B_OK);
        ASSERT_EQ(viewMessenger.SendMessage(kThrow), B_OK);
        ASSERT_EQ(desktop.PressMouse(), B_OK);
        ASSERT_EQ(desktop.ReleaseMouse(), B_OK);
    }
    ASSERT_EQ(windowMessenger.SendMessage(kPing), B_OK);
    ASSERT_EQ(desktop.WaitUntilIdle(windowMessenger), B_OK);

    EXPECT_EQ(sReported, 4 * kRounds);
    EXPECT_TRUE(windowMessenger.IsValid());
    EXPECT_EQ(desktop.CountWindows(), 1);
    ASSERT_TRUE(window->Lock());
    // A single level: nothing that a throwing handler took is still held.
    EXPECT_EQ(window->CountLocks(), 1);
    EXPECT_EQ(window->pings, 1);
    EXPECT_EQ(window->view->downs, kRounds);
    window->Unlock();

    // Still answering its close box.
    ASSERT_EQ(desktop.CloseWindow(windowMessenger), B_OK);
    destroyed.get();
    EXPECT_FALSE(windowMessenger.IsValid());
    EXPECT_EQ(desktop.CountWindows(), 0);
}

}  // namespace
