#ifndef KORVALINT_WINDOW_PROBES_H
#define KORVALINT_WINDOW_PROBES_H

// Windows and views that record what reaches them, and a fixture that leaves the desktop clean,
// shared by the interface kit tests. Read the records after WaitUntilHandled or with the window
// locked.
#include <Desktop.h>
#include <Message.h>
#include <Messenger.h>
#include <OS.h>
#include <View.h>
#include <Window.h>

#include <gtest/gtest.h>

#include <functional>
#include <future>
#include <string>
#include <vector>

#include "ShownWindow.h"

// A window that records the messages it handles, its frame hooks and the thread that deletes it.
class ProbeWindow : public BWindow {
public:
    explicit ProbeWindow(BRect frame, const char* title = "probe")
        : BWindow(frame, title, B_TITLED_WINDOW, 0) {}
    ~ProbeWindow() override { destroyedIn.set_value(find_thread(nullptr)); }

    void MessageReceived(BMessage* message) override {
        if (onMessage)
            onMessage(message);
        messages.push_back(*message);
        threads.push_back(find_thread(nullptr));
    }
    bool QuitRequested() override {
        quitRequests++;
        return allowQuit;
    }
    void FrameMoved(BPoint where) override { moves.push_back(where); }
    void FrameResized(float width, float height) override {
        resizes.push_back(BPoint(width, height));
    }

    std::function<void(BMessage*)> onMessage;  // set before Show
    std::vector<BMessage> messages;
    std::vector<thread_id> threads;
    std::vector<BPoint> moves;
    std::vector<BPoint> resizes;  // width in x, height in y
    int32 quitRequests = 0;
    bool allowQuit = true;
    std::promise<thread_id> destroyedIn;
};

// A view that records its hooks: where, in which thread, and what was dropped on it.
class ProbeView : public BView {
public:
    ProbeView(BRect frame, const char* name, uint32 mode = B_FOLLOW_LEFT | B_FOLLOW_TOP,
        uint32 flags = B_WILL_DRAW | B_FRAME_EVENTS)
        : BView(frame, name, mode, flags) {}
    ~ProbeView() override {
        if (deleted != nullptr)
            (*deleted)++;
    }

    void AttachedToWindow() override { attached++; }
    void DetachedFromWindow() override { detached++; }
    void MouseDown(BPoint where) override {
        downs.push_back(where);
        threads.push_back(find_thread(nullptr));
        if (onMouseDown)
            onMouseDown(where);
    }
    void MouseUp(BPoint where) override { ups.push_back(where); }
    void MouseMoved(BPoint where, uint32 transit, const BMessage*) override {
        motions.push_back(where);
        transits.push_back(transit);
    }
    void Draw(BRect) override { draws++; }
    void FrameMoved(BPoint where) override {
        moves.push_back(where);
        threads.push_back(find_thread(nullptr));
    }
    void FrameResized(float width, float height) override {
        resizes.push_back(BPoint(width, height));
        threads.push_back(find_thread(nullptr));
    }
    void MessageReceived(BMessage* message) override {
        received.push_back(*message);
        threads.push_back(find_thread(nullptr));
    }

    std::function<void(BPoint)> onMouseDown;  // runs in MouseDown, in the window's thread
    int* deleted = nullptr;                   // counts deletions when set
    int32 attached = 0;
    int32 detached = 0;
    int32 draws = 0;
    std::vector<BPoint> downs;
    std::vector<BPoint> ups;
    std::vector<BPoint> motions;
    std::vector<uint32> transits;
    std::vector<BPoint> moves;
    std::vector<BPoint> resizes;  // width in x, height in y
    std::vector<BMessage> received;
    std::vector<thread_id> threads;  // of every hook that records one
};

// Leaves the pointer up and unscripted, with no responder, before and after each test.
class DesktopTest : public testing::Test {
protected:
    void SetUp() override { ResetDesktop(); }
    void TearDown() override {
        // Windows a failed assertion left open would disturb the tests after it.
        while (desktop.CountWindows() > 0)
            QuitWindow(desktop.WindowAt(0));
        ResetDesktop();
    }


    // Shows a window and returns a messenger to it.
    static BMessenger Shown(BWindow* window) {
        window->Show();
        return BMessenger(window);
    }

    static void Wait(const BMessenger& looper) {
        ASSERT_EQ(BDesktop::Default().WaitUntilHandled(looper), B_OK);
    }
    static void WaitIdle(const BMessenger& looper) {
        ASSERT_EQ(BDesktop::Default().WaitUntilIdle(looper), B_OK);
    }

    // Presses the button with the pointer moved to `screenPoint` and waits until `window` has
    // handled the press (its MouseDown has returned).
    void PressAt(BPoint screenPoint, const BMessenger& window) {
        desktop.MoveMouse(screenPoint);
        ASSERT_EQ(desktop.PressMouse(), B_OK);
        Wait(window);
    }
    // Releases the button with the pointer moved to `screenPoint` (dropping a drag there) and
    // waits until `window` has handled it.
    void ReleaseAt(BPoint screenPoint, const BMessenger& window) {
        desktop.MoveMouse(screenPoint);
        ASSERT_EQ(desktop.ReleaseMouse(), B_OK);
        Wait(window);
    }

    BDesktop& desktop = BDesktop::Default();
};

#endif
