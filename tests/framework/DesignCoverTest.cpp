// A component whose view has children of its own is covered at design time: a real press on a
// child reaches the component, at the same point in its coordinates, and never the child.
#include <DesignCover.h>
#include <Desktop.h>
#include <Messenger.h>
#include <View.h>
#include <Window.h>

#include <gtest/gtest.h>

#include <vector>

namespace {

// Keeps where each press reached it; guarded by the window's lock.
class PressedView : public BView {
public:
    explicit PressedView(BRect frame) : BView(frame, "Pressed", B_FOLLOW_NONE, B_WILL_DRAW) {}

    void MouseDown(BPoint where) override { fPresses.push_back(where); }

    std::vector<BPoint> fPresses;
};

TEST(DesignCoverTest, APressOnACoveredChildReachesTheViewItCovers) {
    BDesktop& desktop = BDesktop::Default();
    BWindow* window = new BWindow(BRect(100, 100, 399, 299), "Cover", B_TITLED_WINDOW, 0);
    auto* covered = new PressedView(BRect(10, 10, 210, 40));
    auto* child = new PressedView(BRect(50, 0, 200, 30));  // the field's button, say
    auto* bare = new PressedView(BRect(10, 60, 210, 90));
    auto* bareChild = new PressedView(BRect(50, 0, 200, 30));
    covered->AddChild(child);
    bare->AddChild(bareChild);
    TDesignCover::Cover(covered);
    window->AddChild(covered);
    window->AddChild(bare);
    window->Show();
    const BMessenger messenger(window);
    for (BView* view : {static_cast<BView*>(covered), static_cast<BView*>(bare)}) {
        window->Lock();
        const BPoint screen = view->ConvertToScreen(BPoint(60, 15));
        window->Unlock();
        desktop.MoveMouse(screen);
        ASSERT_EQ(desktop.PressMouse(), B_OK);
        ASSERT_EQ(desktop.ReleaseMouse(), B_OK);
        desktop.WaitUntilHandled(messenger);
    }
    window->Lock();
    EXPECT_EQ(covered->fPresses, std::vector<BPoint>{BPoint(60, 15)});
    EXPECT_TRUE(child->fPresses.empty());
    // Without a cover the child takes the press.
    EXPECT_TRUE(bare->fPresses.empty());
    EXPECT_EQ(bareChild->fPresses, std::vector<BPoint>{BPoint(10, 15)});
    window->Quit();
}

}  // namespace
