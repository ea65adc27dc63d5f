#ifndef KORVALINT_SHOWN_WINDOW_H
#define KORVALINT_SHOWN_WINDOW_H

// A window shown for the length of a scope and quit at its end, whatever the test did meanwhile:
//
//     ShownWindow<ProbeWindow> window(new ProbeWindow(frame));
//     window.Wait();                         // what was posted to it has been handled
//     {
//         const WindowLock locked(window);   // the window's lock, held for the block
//         EXPECT_EQ(window->moves.size(), 1u);
//     }
//
// The window deletes itself when it quits; a window that has quit already is left alone.
#include <Desktop.h>
#include <Looper.h>
#include <Messenger.h>
#include <Window.h>

#include <gtest/gtest.h>

// Quits a window through its messenger (safe when it is already gone) and waits until it is.
inline void QuitWindow(const BMessenger& window) {
    if (!window.LockTarget())
        return;
    BLooper* looper = nullptr;
    window.Target(&looper);
    looper->Quit();
}

// Puts the desktop's pointer, script and alert responder back as a test found them.
inline void ResetDesktop() {
    BDesktop& desktop = BDesktop::Default();
    desktop.ClearMouseScript();
    desktop.ReleaseMouse();
    desktop.MoveMouse(BPoint(-1000, -1000));
    desktop.SetAlertResponder(nullptr);
}

template <typename Window = BWindow> class ShownWindow {
public:
    explicit ShownWindow(Window* window) : fWindow(window) {
        window->Show();
        fMessenger = BMessenger(window);
    }
    ShownWindow(const ShownWindow&) = delete;
    ShownWindow& operator=(const ShownWindow&) = delete;
    ~ShownWindow() { Quit(); }

    // Valid while the window lives; read its records with the lock held.
    Window* operator->() const { return fWindow; }
    Window* Get() const { return fWindow; }
    const BMessenger& Messenger() const { return fMessenger; }

    // Until the window has handled what was posted to it before the call.
    void Wait() const { ASSERT_EQ(BDesktop::Default().WaitUntilHandled(fMessenger), B_OK); }
    // Until its queue is empty, the messages it posted itself meanwhile handled too.
    void WaitIdle() const { ASSERT_EQ(BDesktop::Default().WaitUntilIdle(fMessenger), B_OK); }

    // Quits the window now and waits until it is gone; nothing when it is gone already.
    void Quit() { QuitWindow(fMessenger); }

private:
    Window* fWindow;
    BMessenger fMessenger;
};

// Holds a window's lock for a block; a lock not got (the window is gone) fails the test.
class WindowLock {
public:
    explicit WindowLock(const BMessenger& window) {
        fLocked = window.LockTarget();
        EXPECT_TRUE(fLocked) << "the window could not be locked";
        BLooper* looper = nullptr;
        window.Target(&looper);
        fWindow = fLocked ? dynamic_cast<BWindow*>(looper) : nullptr;
    }
    template <typename Window>
    explicit WindowLock(const ShownWindow<Window>& window) : WindowLock(window.Messenger()) {}
    WindowLock(const WindowLock&) = delete;
    WindowLock& operator=(const WindowLock&) = delete;
    ~WindowLock() {
        if (fLocked)
            fWindow->Unlock();
    }

    // The locked window; NULL when the lock was not got.
    BWindow* operator->() const { return fWindow; }
    BWindow* Get() const { return fWindow; }

private:
    BWindow* fWindow = nullptr;
    bool fLocked = false;
};

#endif
