/*
 * Checks how views keep their frames, coordinates, focus and hooks as they are resized, moved,
 * attached and drawn. Frames change during the call itself, so the layout tests compare them right
 * away, some without a window. Frame events and drawing are carried out by the window's thread:
 * those tests make their changes under a WindowLock, let go of it, Wait for the queue to be
 * handled, and lock again to read what ProbeView recorded. A view added to another belongs to it
 * and is deleted with it, while a removed view is the caller's to delete.
 */
#include <InterfaceDefs.h>
#include <Messenger.h>
#include <View.h>
#include <Window.h>

#include <gtest/gtest.h>

#include "WindowProbes.h"

#include <memory>
#include <string>

namespace {

using ViewTest = DesktopTest;

struct FollowCase {
    const char* name;
    uint32 mode;
    // Added to the parent's size; negative values shrink it.
    float dWidth;
    float dHeight;
    BRect expected;  // the child's frame after the parent's resize
};

void PrintTo(const FollowCase& c, std::ostream* out) {
    *out << c.name;
}

// The child starts at (10, 20, 40, 50) in a parent of 100 x 100.
class ResizingModeTest : public testing::TestWithParam<FollowCase> {};

TEST_P(ResizingModeTest, ChildFollowsItsParentsResize) {
    const FollowCase& test = GetParam();
    BView parent(BRect(0, 0, 100, 100), "parent", B_FOLLOW_NONE, 0);
    // Allocated on the heap because the parent, a local, deletes its children when it goes out of
    // scope.
    auto* child = new BView(BRect(10, 20, 40, 50), "child", test.mode, 0);
    parent.AddChild(child);

    parent.ResizeBy(test.dWidth, test.dHeight);

    EXPECT_EQ(child->Frame(), test.expected);
}

// With the parent 40 wider, following the right side shifts 10..40 to 50..80, following both sides
// moves only the right edge, to 10..80, and centring shifts by half, to 30..60. Shrinking by 20
// and 10 pulls the right edge from 40 to 20 and the bottom from 50 to 40. Half of 5 is kept as
// 2.5, not rounded.
INSTANTIATE_TEST_SUITE_P(Modes, ResizingModeTest,
    testing::Values(FollowCase{"None", B_FOLLOW_NONE, 40, 20, BRect(10, 20, 40, 50)},
        FollowCase{"LeftTop", B_FOLLOW_LEFT | B_FOLLOW_TOP, 40, 20, BRect(10, 20, 40, 50)},
        FollowCase{"RightTop", B_FOLLOW_RIGHT | B_FOLLOW_TOP, 40, 20, BRect(50, 20, 80, 50)},
        FollowCase{
            "LeftRightTop", B_FOLLOW_LEFT_RIGHT | B_FOLLOW_TOP, 40, 20, BRect(10, 20, 80, 50)},
        FollowCase{"HCenterTop", B_FOLLOW_H_CENTER | B_FOLLOW_TOP, 40, 20, BRect(30, 20, 60, 50)},
        FollowCase{"LeftBottom", B_FOLLOW_LEFT | B_FOLLOW_BOTTOM, 40, 20, BRect(10, 40, 40, 70)},
        FollowCase{
            "LeftTopBottom", B_FOLLOW_LEFT | B_FOLLOW_TOP_BOTTOM, 40, 20, BRect(10, 20, 40, 70)},
        FollowCase{"LeftVCenter", B_FOLLOW_LEFT | B_FOLLOW_V_CENTER, 40, 20, BRect(10, 30, 40, 60)},
        FollowCase{"Centre", B_FOLLOW_H_CENTER | B_FOLLOW_V_CENTER, 40, 20, BRect(30, 30, 60, 60)},
        FollowCase{"RightBottom", B_FOLLOW_RIGHT | B_FOLLOW_BOTTOM, 40, 20, BRect(50, 40, 80, 70)},
        FollowCase{"AllSides", B_FOLLOW_ALL_SIDES, 40, 20, BRect(10, 20, 80, 70)},
        FollowCase{"AllSidesShrinking", B_FOLLOW_ALL_SIDES, -20, -10, BRect(10, 20, 20, 40)},
        FollowCase{
            "OddCentreShift", B_FOLLOW_H_CENTER | B_FOLLOW_TOP, 5, 0, BRect(12.5, 20, 42.5, 50)}),
    [](const testing::TestParamInfo<FollowCase>& info) { return std::string(info.param.name); });

TEST(ViewResizeTest, GrandchildrenFollowTheirOwnParentsResize) {
    BView root(BRect(0, 0, 100, 100), "root", B_FOLLOW_NONE, 0);
    auto* middle = new BView(BRect(0, 0, 100, 100), "middle", B_FOLLOW_ALL_SIDES, 0);
    auto* leaf = new BView(BRect(80, 80, 90, 90), "leaf", B_FOLLOW_RIGHT | B_FOLLOW_BOTTOM, 0);
    middle->AddChild(leaf);
    root.AddChild(middle);

    // The root grows by 50 and 20 and the middle view takes on all of it. The leaf then moves by
    // its own parent's growth, once: 80 + 50 = 130 and 80 + 20 = 100.
    root.ResizeTo(150, 120);

    EXPECT_EQ(middle->Frame(), BRect(0, 0, 150, 120));
    EXPECT_EQ(leaf->Frame(), BRect(130, 100, 140, 110));
}

TEST(ViewResizeTest, MovingAParentLeavesItsChildrenInPlaceWithinIt) {
    BView parent(BRect(0, 0, 100, 100), "parent", B_FOLLOW_NONE, 0);
    auto* child = new BView(BRect(10, 10, 20, 20), "child", B_FOLLOW_RIGHT | B_FOLLOW_BOTTOM, 0);
    parent.AddChild(child);
    // Resizing modes answer only to a change of size. A child's frame is in its parent's
    // coordinates, so even one that follows the right and bottom keeps its numbers when the parent
    // moves.
    parent.MoveBy(30, 40);
    EXPECT_EQ(parent.Frame(), BRect(30, 40, 130, 140));
    EXPECT_EQ(child->Frame(), BRect(10, 10, 20, 20));
}

TEST_F(ViewTest, WindowResizeMovesTheViewsInItByTheirModes) {
    auto* window = new ProbeWindow(BRect(0, 0, 200, 100));
    auto* fill = new BView(BRect(0, 0, 200, 100), "fill", B_FOLLOW_ALL_SIDES, 0);
    // No vertical mode is given, so the field keeps its top and bottom at 10 and 28 while the
    // window grows taller.
    auto* field = new BView(BRect(10, 10, 190, 28), "field", B_FOLLOW_LEFT_RIGHT, 0);
    auto* corner =
        new BView(BRect(150, 70, 190, 90), "corner", B_FOLLOW_RIGHT | B_FOLLOW_BOTTOM, 0);
    window->AddChild(fill);
    fill->AddChild(field);
    fill->AddChild(corner);

    // Adds 100 to the width and 50 to the height. The window resizes "fill", which passes the
    // change on: the field's right edge goes from 190 to 290, and the corner's origin from (150,
    // 70) to (250, 120).
    window->ResizeTo(300, 150);

    EXPECT_EQ(fill->Frame(), BRect(0, 0, 300, 150));
    EXPECT_EQ(field->Frame(), BRect(10, 10, 290, 28));
    EXPECT_EQ(corner->Frame(), BRect(250, 120, 290, 140));
    // Quit must be called with the window locked; it also deletes the window and the views in it.
    window->Lock();
    window->Quit();
}

TEST_F(ViewTest, ConversionsGoThroughEveryParentAndTheWindow) {
    auto* window = new ProbeWindow(BRect(100, 50, 400, 350));
    auto* outer = new BView(BRect(10, 20, 110, 120), "outer", B_FOLLOW_NONE, 0);
    auto* inner = new BView(BRect(5, 5, 55, 45), "inner", B_FOLLOW_NONE, 0);
    outer->AddChild(inner);
    window->AddChild(outer);

    EXPECT_EQ(inner->Parent(), outer);
    // A view placed directly in a window reports no parent, so code that climbs the tree must stop
    // at null and go on to the window.
    EXPECT_EQ(outer->Parent(), nullptr);
    EXPECT_EQ(inner->Window(), window);
    EXPECT_EQ(inner->Bounds(), BRect(0, 0, 50, 40));
    EXPECT_EQ(inner->ConvertToParent(BPoint(1, 2)), BPoint(6, 7));
    EXPECT_EQ(inner->ConvertFromParent(BPoint(6, 7)), BPoint(1, 2));
    // The origins add up on the way out: 100 + 10 + 5 + 1 = 116 across and 50 + 20 + 5 + 2 = 77
    // down.
    EXPECT_EQ(inner->ConvertToScreen(BPoint(1, 2)), BPoint(116, 77));
    EXPECT_EQ(inner->ConvertFromScreen(BPoint(116, 77)), BPoint(1, 2));
    EXPECT_EQ(inner->ConvertToScreen(inner->Bounds()), BRect(115, 75, 165, 115));
    EXPECT_EQ(inner->ConvertFromScreen(BRect(115, 75, 165, 115)), inner->Bounds());
    EXPECT_EQ(outer->ConvertToParent(BRect(0, 0, 1, 1)), BRect(10, 20, 11, 21));
    BPoint point(0, 0);
    // The pointer form converts the point in place.
    inner->ConvertToScreen(&point);
    EXPECT_EQ(point, BPoint(115, 75));
    window->Lock();
    window->Quit();
}

struct FrameEventCase {
    const char* name;
    uint32 flags;
    size_t events;  // FrameMoved and FrameResized calls each
};

void PrintTo(const FrameEventCase& c, std::ostream* out) {
    *out << c.name;
}

// DesktopTest is already a fixture, so only the parameter interface is added; TestWithParam would
// bring in a second testing::Test base.
class FrameEventTest : public DesktopTest, public testing::WithParamInterface<FrameEventCase> {};

TEST_P(FrameEventTest, MovesAndResizesArriveAsFrameEventsOnlyWithTheFlag) {
    auto* window = new ProbeWindow(BRect(0, 0, 300, 300));
    auto* view = new ProbeView(BRect(10, 10, 60, 40), "view", B_FOLLOW_NONE, GetParam().flags);
    window->AddChild(view);
    const ShownWindow<> shown(window);
    {
        // Holding the lock keeps the window's thread from delivering anything yet. It has to be
        // released before Wait, or that thread could not get to the events.
        const WindowLock locked(shown);
        view->MoveTo(30, 40);
        view->ResizeTo(50, 60);
    }
    shown.Wait();

    const WindowLock locked(shown);
    // Stops the test on a wrong count, so the indexing below cannot reach into an empty vector.
    ASSERT_EQ(view->moves.size(), GetParam().events);
    ASSERT_EQ(view->resizes.size(), GetParam().events);
    if (GetParam().events > 0) {
        EXPECT_EQ(view->moves[0], BPoint(30, 40));
        // A resize reports the new width and height, not the frame's right and bottom, which are
        // 80 and 100 here.
        EXPECT_EQ(view->resizes[0], BPoint(50, 60));
        // One entry for the move and one for the resize, both from the window's thread although
        // the test's thread made the changes.
        EXPECT_EQ(view->threads, std::vector<thread_id>(2, window->Thread()));
    }
}

INSTANTIATE_TEST_SUITE_P(Flags, FrameEventTest,
    testing::Values(FrameEventCase{"WithFrameEvents", B_WILL_DRAW | B_FRAME_EVENTS, 1},
        FrameEventCase{"WithoutFrameEvents", B_WILL_DRAW | B_NAVIGABLE, 0}),
    [](const testing::TestParamInfo<FrameEventCase>& info) {
        return std::string(info.param.name);
    });

TEST_F(ViewTest, QueuedFrameEventsCoalesceToTheLatestFrame) {
    auto* window = new ProbeWindow(BRect(0, 0, 300, 300));
    auto* parent = new ProbeView(BRect(0, 0, 100, 100), "parent");
    auto* child = new ProbeView(BRect(50, 50, 60, 60), "child", B_FOLLOW_RIGHT | B_FOLLOW_BOTTOM);
    parent->AddChild(child);
    window->AddChild(parent);
    const ShownWindow<> shown(window);
    {
        // All four changes are made under one lock, so none of their events can be delivered in
        // between and each kind is left with its last value.
        const WindowLock locked(shown);
        parent->MoveTo(5, 5);
        parent->MoveTo(7, 9);
        parent->ResizeTo(120, 110);
        // The parent grows by (20, 10) and then by (20, 20), which takes the child from (50, 50)
        // through (70, 60) to (90, 80). Only the last position is reported.
        parent->ResizeTo(140, 130);
    }
    shown.Wait();

    const WindowLock locked(shown);
    EXPECT_EQ(parent->moves, std::vector<BPoint>{BPoint(7, 9)});
    EXPECT_EQ(parent->resizes, std::vector<BPoint>{BPoint(140, 130)});
    // The child was moved by its parent's resizes, not resized.
    EXPECT_EQ(child->moves, std::vector<BPoint>{BPoint(90, 80)});
    EXPECT_TRUE(child->resizes.empty());
}

TEST_F(ViewTest, OneViewHoldsTheFocusPerWindow) {
    auto* window = new ProbeWindow(BRect(0, 0, 300, 300));
    auto* first = new ProbeView(BRect(0, 0, 10, 10), "first");
    auto* second = new ProbeView(BRect(20, 0, 30, 10), "second");
    window->AddChild(first);
    window->AddChild(second);
    // Never added to a window, so it has no focus to take.
    BView loose(BRect(0, 0, 10, 10), "loose", B_FOLLOW_NONE, 0);

    first->MakeFocus();
    second->MakeFocus();
    EXPECT_FALSE(first->IsFocus());
    EXPECT_TRUE(second->IsFocus());
    EXPECT_EQ(window->CurrentFocus(), second);
    // Giving up a focus the view does not hold must not take it from the view that does.
    first->MakeFocus(false);
    EXPECT_EQ(window->CurrentFocus(), second);
    // Removal also clears the focus; otherwise the window would keep a pointer to the view deleted
    // just below.
    window->RemoveChild(second);
    EXPECT_EQ(window->CurrentFocus(), nullptr);
    delete second;
    loose.MakeFocus();
    EXPECT_FALSE(loose.IsFocus());
    window->Lock();
    window->Quit();
}

TEST_F(ViewTest, AttachingAndDetachingCallTheHooksAndJoinTheWindowsLooper) {
    auto* window = new ProbeWindow(BRect(0, 0, 300, 300));
    const ShownWindow<> shown(window);
    auto* parent = new ProbeView(BRect(0, 0, 100, 100), "parent");
    auto* child = new ProbeView(BRect(0, 0, 10, 10), "child");
    // Joining a parent that is in no window calls no hooks and gives the child no looper, so a
    // messenger to it is not valid yet.
    parent->AddChild(child);
    EXPECT_EQ(child->attached, 0);
    EXPECT_FALSE(BMessenger(child).IsValid());

    {
        const WindowLock locked(shown);
        window->AddChild(parent);
        EXPECT_EQ(parent->attached, 1);
        EXPECT_EQ(child->attached, 1);
        EXPECT_EQ(child->Window(), window);
        EXPECT_EQ(child->Looper(), window);
        // Kept across the removal to show that validity follows the handler's present state: the
        // same messenger stops being valid once the child has left the window.
        const BMessenger toChild(child);
        EXPECT_TRUE(toChild.IsValid());

        EXPECT_TRUE(window->RemoveChild(parent));
        // The parent is no longer in the window, so removing it again fails and calls no further
        // hooks.
        EXPECT_FALSE(window->RemoveChild(parent));
        EXPECT_EQ(child->detached, 1);
        EXPECT_EQ(child->Window(), nullptr);
        EXPECT_FALSE(toChild.IsValid());
    }

    int deleted = 0;
    // The probe reports its destruction through this pointer, so the counter has to outlive the
    // child.
    child->deleted = &deleted;
    delete parent;
    EXPECT_EQ(deleted, 1);
}

TEST_F(ViewTest, InvalidateDrawsTheViewsThatWillDrawInTheWindowsThread) {
    auto* window = new ProbeWindow(BRect(0, 0, 300, 300));
    auto* drawing = new ProbeView(BRect(0, 0, 100, 100), "drawing");
    // Its flags lack B_WILL_DRAW, so it gets no Draw call even though it lies inside the
    // invalidated area.
    auto* silent = new ProbeView(BRect(0, 0, 10, 10), "silent", B_FOLLOW_NONE, 0);
    drawing->AddChild(silent);
    window->AddChild(drawing);
    const ShownWindow<> shown(window);
    {
        const WindowLock locked(shown);
        drawing->Invalidate();
        // Requested under the same lock as the full update, so both are merged into one Draw.
        drawing->Invalidate(BRect(0, 0, 5, 5));
    }
    shown.Wait();

    const WindowLock locked(shown);
    EXPECT_EQ(drawing->draws, 1);
    EXPECT_EQ(silent->draws, 0);
}

TEST(ViewTreeTest, AViewWithAParentIsNotAddedElsewhere) {
    BView first(BRect(0, 0, 100, 100), "first", B_FOLLOW_NONE, 0);
    BView second(BRect(0, 0, 100, 100), "second", B_FOLLOW_NONE, 0);
    auto* child = new BView(BRect(0, 0, 10, 10), "child", B_FOLLOW_NONE, 0);
    first.AddChild(child);

    testing::internal::CaptureStderr();
    // A refused child stays where it was. Were it in both trees, both parents would delete it at
    // the end of the test.
    second.AddChild(child);
    EXPECT_EQ(testing::internal::GetCapturedStderr(),
        "BView::AddChild: \"child\" already has a parent\n");
    EXPECT_EQ(child->Parent(), &first);
    EXPECT_EQ(second.CountChildren(), 0);
    EXPECT_EQ(first.FindView("child"), child);
    EXPECT_EQ(first.FindView(""), nullptr);
}

TEST(ViewPropertiesTest, ModeFlagsAndColourAreKept) {
    BView view(BRect(0, 0, 10, 10), "props", B_FOLLOW_LEFT | B_FOLLOW_TOP, B_WILL_DRAW);
    // Comparing with literal numbers fixes how the modes are encoded, so a change to the constants
    // fails here even if setting and reading still agree.
    EXPECT_EQ(view.ResizingMode(), 0x1212u);
    view.SetResizingMode(B_FOLLOW_ALL_SIDES);
    view.SetFlags(B_NAVIGABLE | B_FRAME_EVENTS);
    view.SetViewColor(219, 219, 219);
    EXPECT_EQ(view.ResizingMode(), 0x1234u);
    // SetFlags replaces the whole set: the B_WILL_DRAW given to the constructor is gone and only
    // the two new bits remain.
    EXPECT_EQ(view.Flags(), 0x06000000u);
    // The form with three components fills in an opaque alpha of 255. The high and low colours
    // keep their defaults, black and white.
    EXPECT_EQ(view.ViewColor(), (rgb_color{219, 219, 219, 255}));
    EXPECT_EQ(view.HighColor(), (rgb_color{0, 0, 0, 255}));
    EXPECT_EQ(view.LowColor(), (rgb_color{255, 255, 255, 255}));
    EXPECT_STREQ(view.Name(), "props");
}

}  // namespace
