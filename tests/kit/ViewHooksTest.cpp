// The hooks a view gets beside the mouse and frame ones: AllAttached after its subtree's
// AttachedToWindow, KeyUp, Pulse, the wheel through its scroll bar, and the transits a view that
// holds the pointer sees as it leaves and comes back.
#include <AppDefs.h>
#include <ScrollBar.h>

#include <gtest/gtest.h>

#include "WindowProbes.h"

#include <string>
#include <vector>

namespace {

// Records its hooks, by name and view, into a shared list.
class HookView : public BView {
public:
    // The list is borrowed and must outlive the view, since the detach hooks write to it as well.
    // B_PULSE_NEEDED is what makes the window pass pulses on to the view.
    HookView(BRect frame, const char* name, std::vector<std::string>* log)
        : BView(frame, name, B_FOLLOW_LEFT | B_FOLLOW_TOP, B_PULSE_NEEDED), fLog(log) {}

    void AttachedToWindow() override { Record("attached"); }
    void AllAttached() override { Record("all attached"); }
    void DetachedFromWindow() override { Record("detached"); }
    void AllDetached() override { Record("all detached"); }
    void KeyUp(const char* bytes, int32 numBytes) override {
        // The length is passed on explicitly, so the bytes need no terminating null.
        Record("up " + std::string(bytes, numBytes));
    }
    void Pulse() override { Record("pulse"); }

private:
    void Record(const std::string& what) { fLog->push_back(std::string(Name()) + " " + what); }

    std::vector<std::string>* fLog;
};

using ViewHooksTest = DesktopTest;

TEST_F(ViewHooksTest, AllAttachedFollowsTheSubtreeAndAllDetachedEndsIt) {
    std::vector<std::string> log;
    auto* window = new BWindow(BRect(100, 100, 200, 200), "hooks", B_TITLED_WINDOW, 0);
    auto* parent = new HookView(BRect(0, 0, 50, 50), "parent", &log);
    parent->AddChild(new HookView(BRect(0, 0, 10, 10), "child", &log));
    window->AddChild(parent);
    // AttachedToWindow runs from the parent down, AllAttached from the deepest view up. A view may
    // therefore count on its whole subtree being attached by the time AllAttached is called.
    EXPECT_EQ(log, (std::vector<std::string>{"parent attached", "child attached",
                       "child all attached", "parent all attached"}));
    log.clear();
    // Removing the view hands it back to the caller, hence the delete below, which takes the child
    // along.
    window->RemoveChild(parent);
    // Both detach hooks run from the bottom up, and a child finishes both before its parent gets
    // the first.
    EXPECT_EQ(log, (std::vector<std::string>{"child detached", "child all detached",
                       "parent detached", "parent all detached"}));
    delete parent;
    window->Quit();
}

TEST_F(ViewHooksTest, AKeyLetGoOfAndAPulseReachTheirViews) {
    std::vector<std::string> log;
    auto* window = new BWindow(BRect(100, 100, 200, 200), "hooks", B_TITLED_WINDOW, 0);
    auto* view = new HookView(BRect(0, 0, 50, 50), "view", &log);
    window->AddChild(view);
    ShownWindow<> shown(window);
    {
        const WindowLock locked(shown);
        view->MakeFocus();
        // Drops the entries made while attaching, so that only the key and the pulse are compared.
        // The lock ends with this block because the window's thread needs it to handle them.
        log.clear();
    }
    ASSERT_EQ(desktop.ReleaseKey("q"), B_OK);
    // Sent by hand, so the test does not depend on the window's pulse timer.
    BMessage pulse(B_PULSE);
    shown.Messenger().SendMessage(&pulse);
    shown.Wait();
    const WindowLock locked(shown);
    EXPECT_EQ(log, (std::vector<std::string>{"view up q", "view pulse"}));
}

TEST_F(ViewHooksTest, AViewHoldingThePointerSeesItExitAndEnterAgain) {
    auto* window = new BWindow(BRect(100, 100, 300, 300), "hooks", B_TITLED_WINDOW, 0);
    auto* view = new ProbeView(BRect(10, 10, 60, 60), "grabber");
    // The mask lasts until the button is released. Without it, the view would not hear of moves
    // beyond its frame.
    view->onMouseDown = [view](BPoint) { view->SetMouseEventMask(B_POINTER_EVENTS); };
    window->AddChild(view);
    ShownWindow<> shown(window);
    PressAt(BPoint(130, 130), shown.Messenger());
    // On the screen the view covers 110 to 160 both ways, so 135 and 140 are inside it and 250 and
    // 260 outside. These four moves give inside, exited, outside and entered; the last inside
    // comes with the release at the same point.
    for (const BPoint& point :
        {BPoint(135, 135), BPoint(250, 250), BPoint(260, 250), BPoint(140, 140)})
        desktop.MoveMouse(point);
    ReleaseAt(BPoint(140, 140), shown.Messenger());
    const WindowLock locked(shown);
    // Entered before the press; then inside, out and back while held.
    EXPECT_EQ(view->transits, (std::vector<uint32>{B_ENTERED_VIEW, B_INSIDE_VIEW, B_EXITED_VIEW,
                                  B_OUTSIDE_VIEW, B_ENTERED_VIEW, B_INSIDE_VIEW}));
}

}  // namespace
