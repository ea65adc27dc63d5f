/*
 * Presses, drags and moves a component in a shown window and checks what the design-time
 * operations make of it: a press near the right-bottom corner resizes, one elsewhere starts a
 * drag, and frame events rewrite the four edge properties. The test thread moves the desktop's
 * mouse while the window's thread runs the hooks, so each test waits for the window and then reads
 * views and properties under its lock. Mouse states that a resize or drag reads while MouseDown
 * runs have to be scripted before the press. The desktop is shared by all tests, so each one
 * leaves it with no script and no button down.
 */
#include <Component.h>
#include <Desktop.h>
#include <InterfaceDefs.h>
#include <Message.h>
#include <MessageCodes.h>
#include <Messenger.h>
#include <PropertyList.h>
#include <View.h>
#include <Window.h>

#include <gtest/gtest.h>

#include <string>

namespace {

// A component whose view turns its mouse and frame events into the design-time operations,
// the way a concrete component does.
class DesignComponent : public BView, public TComponent {
public:
    // B_FRAME_EVENTS is what makes the window call FrameMoved and FrameResized; without it the
    // edges would stay empty.
    explicit DesignComponent(BRect frame)
        : BView(frame, "Slider1", B_FOLLOW_LEFT | B_FOLLOW_TOP,
              B_WILL_DRAW | B_NAVIGABLE | B_FRAME_EVENTS),
          TComponent("Slider1", "TSlider") {
        fView = this;
        // The edges start empty, so any number a test finds in them was written by a frame event.
        for (const char* edge : {"Top", "Left", "Right", "Bottom"})
            fPropertyList->AddProperty(edge, "");
    }
    ~DesignComponent() override { delete fPropertyList; }

    // The name goes in as a writable array because the parameter is not const. It is also the
    // field under which DropTarget looks up the pointer.
    void MouseDown(BPoint where) override {
        char field[] = "Component";
        MouseDownComponent(field, DRAG_COMPONENT, this, where);
    }
    // Moves and resizes share one path: either way all four edges are written again from the
    // view's frame.
    void FrameMoved(BPoint) override { FrameMovedComponent(this); }
    void FrameResized(float, float) override { FrameMovedComponent(this); }
};

// Stands for the host's design view: keeps what a dropped component drag brought.
class DropTarget : public BView {
public:
    explicit DropTarget(BRect frame) : BView(frame, "Drop", B_FOLLOW_NONE, 0) {}

    void MessageReceived(BMessage* message) override {
        if (message->what != DRAG_COMPONENT) {
            BView::MessageReceived(message);
            return;
        }
        // Counted rather than flagged, so that a drop delivered twice would be noticed.
        fDrops++;
        fWasDropped = message->WasDropped();
        message->FindPointer("Component", &fComponent);
    }

    // Guarded by the window's lock, like the rest of the view.
    int32 fDrops = 0;
    bool fWasDropped = false;
    // Holds the address of the TComponent part, which need not equal the address of the view.
    void* fComponent = nullptr;
};

// One shown window holding the component (frame 10, 10, 110, 30: bounds 0, 0, 100, 20) and a
// drop target beside it.
class DesignTimeTest : public testing::Test {
protected:
    void SetUp() override {
        fWindow = new BWindow(BRect(100, 100, 399, 299), "Design", B_TITLED_WINDOW, 0);
        fComponent = new DesignComponent(BRect(10, 10, 110, 30));
        fTarget = new DropTarget(BRect(150, 100, 250, 150));
        fWindow->AddChild(fComponent);
        fWindow->AddChild(fTarget);
        fWindow->Show();
        fMessenger = BMessenger(fWindow);
    }

    // Unread states go first, so the release below and the next test do not meet them. A drag test
    // can end with the button still down; the release is handled before the window goes away.
    void TearDown() override {
        fDesktop.ClearMouseScript();
        if (fDesktop.MouseButtons() != 0) {
            fDesktop.ReleaseMouse();
            fDesktop.WaitUntilHandled(fMessenger);
        }
        // Quit must be called with the window locked, and it deletes the window, so no Unlock
        // follows.
        fWindow->Lock();
        fWindow->Quit();
    }

    // Locks because the views belong to the window's thread. With the window at (100, 100) and the
    // component at (10, 10), its point (150, 30) is (260, 140) on the screen.
    BPoint ToScreen(BView* view, BPoint where) {
        fWindow->Lock();
        BPoint screen = view->ConvertToScreen(where);
        fWindow->Unlock();
        return screen;
    }

    // A real click at `where` in the component's coordinates; returns once MouseDown has run.
    void PressOnComponent(BPoint where) {
        fDesktop.MoveMouse(ToScreen(fComponent, where));
        // A failed ASSERT leaves only this helper, not the test that called it.
        ASSERT_EQ(fDesktop.PressMouse(), B_OK);
        fDesktop.WaitUntilHandled(fMessenger);
    }

    BRect ComponentBounds() {
        fWindow->Lock();
        BRect bounds = fComponent->Bounds();
        fWindow->Unlock();
        return bounds;
    }

    // The text is copied while the lock is held, since a frame event on the window's thread may
    // rewrite the property.
    std::string Property(const char* name) {
        fWindow->Lock();
        std::string value = fComponent->fPropertyList->GetPropertyValue(name);
        fWindow->Unlock();
        return value;
    }

    // One object for the whole process, which is why TearDown has to put it back in order.
    BDesktop& fDesktop = BDesktop::Default();
    BWindow* fWindow = nullptr;             // deleted by its own thread when it quits
    DesignComponent* fComponent = nullptr;  // owned by the window
    DropTarget* fTarget = nullptr;          // owned by the window
    BMessenger fMessenger;
};

struct ClickCase {
    BPoint where;
    bool resizes;
};

class CornerClickTest : public DesignTimeTest, public testing::WithParamInterface<ClickCase> {};

TEST_P(CornerClickTest, OnlyClicksInsideTheCornerResize) {
    // Whatever starts reads the button down at (150, 30), then released there.
    BPoint release = ToScreen(fComponent, BPoint(150, 30));
    // Two states tell the paths apart: a resize reads on until the button is up and uses both,
    // while a drag checks the button once and leaves the second.
    fDesktop.ScriptMouse({{release, B_PRIMARY_MOUSE_BUTTON}, {release, 0}});
    PressOnComponent(GetParam().where);

    BRect bounds = ComponentBounds();
    if (GetParam().resizes) {
        // Pressed 5 in from the corner both ways: the corner stays 5 past the pointer.
        EXPECT_FALSE(fDesktop.IsDragging());
        EXPECT_EQ(fDesktop.CountScriptedStates(), 0);
        // The pointer ends at (150, 30) and the distance of 5 is added both ways: 155 and 35.
        EXPECT_FLOAT_EQ(bounds.Width(), 155);
        EXPECT_FLOAT_EQ(bounds.Height(), 35);
    } else {
        EXPECT_TRUE(fDesktop.IsDragging());
        // The one state left is the release, so the drag looked at the mouse exactly once.
        EXPECT_EQ(fDesktop.CountScriptedStates(), 1);
        EXPECT_FLOAT_EQ(bounds.Width(), 100);
        EXPECT_FLOAT_EQ(bounds.Height(), 20);
    }
}

// With the corner at (100, 20), a press resizes when it is more than 0 and less than 10 away both
// ways. (95, 15) is 5 and 5 away; (90, 15) and (95, 10) are 10 away one way, and (100, 15) and
// (95, 20) are 0 away one way.
INSTANTIATE_TEST_SUITE_P(CornerPoints, CornerClickTest,
    testing::Values(ClickCase{BPoint(95, 15), true}, ClickCase{BPoint(90, 15), false},
        ClickCase{BPoint(95, 10), false}, ClickCase{BPoint(100, 15), false},
        ClickCase{BPoint(95, 20), false}));

TEST_F(DesignTimeTest, ResizeFollowsPointerAndEndsAtReleasePosition) {
    // Pressed at (97, 18), 3 and 2 in from the corner; the corner keeps that distance.
    fDesktop.ScriptMouse({{ToScreen(fComponent, BPoint(97, 18)), B_PRIMARY_MOUSE_BUTTON},
        {ToScreen(fComponent, BPoint(120, 40)), B_PRIMARY_MOUSE_BUTTON},
        {ToScreen(fComponent, BPoint(150, 30)), 0}});
    PressOnComponent(BPoint(97, 18));
    BRect bounds = ComponentBounds();
    // The state with the button up still counts: 150 + 3 = 153 and 30 + 2 = 32. Stopping at the
    // last state with the button down would give 123 and 42.
    EXPECT_FLOAT_EQ(bounds.Width(), 153);
    EXPECT_FLOAT_EQ(bounds.Height(), 32);
    EXPECT_EQ(fDesktop.CountScriptedStates(), 0);

    // The resize event was queued while MouseDown ran; a second wait sees it handled.
    fDesktop.WaitUntilHandled(fMessenger);
    EXPECT_EQ(Property("Left"), "10.000000");
    EXPECT_EQ(Property("Top"), "10.000000");
    // The left-top corner stays at 10, 10, so the right edge is 10 + 153 and the bottom 10 + 32.
    EXPECT_EQ(Property("Right"), "163.000000");
    EXPECT_EQ(Property("Bottom"), "42.000000");
}

// Pressed in the corner and let go where it was pressed: nothing moved, nothing jumps.
TEST_F(DesignTimeTest, AResizeLetGoWhereItWasPressedKeepsTheSize) {
    const BPoint press = ToScreen(fComponent, BPoint(96, 17));
    // The distances of 4 and 3 are added back to the pointer, 96 + 4 and 17 + 3, which gives the
    // old 100 and 20.
    fDesktop.ScriptMouse({{press, B_PRIMARY_MOUSE_BUTTON}, {press, 0}});
    PressOnComponent(BPoint(96, 17));
    EXPECT_EQ(ComponentBounds(), BRect(0, 0, 100, 20));
}

// Released left of and above the view's left-top corner: the view stays 1 x 1, never inverted.
TEST_F(DesignTimeTest, ResizePastTheLeftTopCornerStopsAtOneByOne) {
    // The press is 5 in both ways. The last state gives a width of -10 + 5 = -5 and a height of
    // -4.5 + 5 = 0.5; the second is positive but below 1, so it shows that the limit is 1 and not
    // 0.
    fDesktop.ScriptMouse({{ToScreen(fComponent, BPoint(95, 15)), B_PRIMARY_MOUSE_BUTTON},
        {ToScreen(fComponent, BPoint(-40, -30)), B_PRIMARY_MOUSE_BUTTON},
        {ToScreen(fComponent, BPoint(-10, -4.5f)), 0}});
    PressOnComponent(BPoint(95, 15));
    BRect bounds = ComponentBounds();
    EXPECT_FLOAT_EQ(bounds.Width(), 1);
    EXPECT_FLOAT_EQ(bounds.Height(), 1);

    fDesktop.WaitUntilHandled(fMessenger);
    EXPECT_EQ(Property("Left"), "10.000000");
    EXPECT_EQ(Property("Top"), "10.000000");
    EXPECT_EQ(Property("Right"), "11.000000");
    EXPECT_EQ(Property("Bottom"), "11.000000");
}

// A "Flags" text without B_FRAME_EVENTS must not stop the edges from following the view.
TEST_F(DesignTimeTest, EdgesFollowMovesAfterAFlagsEditWithoutFrameEvents) {
    char flags[] = "Flags";
    char value[] = "B_WILL_DRAW";
    fWindow->Lock();
    fComponent->SetFlagsProperties(flags, value, fComponent);
    // Moved under the same lock as the flags edit. The wait comes after Unlock, because the window
    // cannot handle its events while this thread holds the lock.
    fComponent->MoveBy(15, 5);
    fWindow->Unlock();
    fDesktop.WaitUntilHandled(fMessenger);

    EXPECT_EQ(Property("Left"), "25.000000");
    EXPECT_EQ(Property("Top"), "15.000000");
    EXPECT_EQ(Property("Right"), "125.000000");
    EXPECT_EQ(Property("Bottom"), "35.000000");
}

TEST_F(DesignTimeTest, DragFindingButtonUpMakesNoMessage) {
    // The press starts the drag path, 80 and 15 from the corner, but the first state read there
    // already has the button up.
    fDesktop.ScriptMouse({{ToScreen(fComponent, BPoint(20, 5)), 0}});
    testing::internal::CaptureStdout();
    // MouseDown prints from the window's thread; this call returns after it has run, so the
    // capture holds the whole trace.
    PressOnComponent(BPoint(20, 5));
    std::string trace = testing::internal::GetCapturedStdout();

    EXPECT_FALSE(fDesktop.IsDragging());
    EXPECT_NE(trace.find("Inside TComponent::CreateDragMessage\n"), std::string::npos);
    EXPECT_EQ(trace.find("Before Message Drag"), std::string::npos);
}

TEST_F(DesignTimeTest, ViewInNoWindowNeitherReadsMouseNorDrags) {
    // Lives on the stack and is added to no window, so its MouseDownComponent is called directly
    // instead of through a click.
    DesignComponent loose(BRect(10, 10, 110, 30));
    fDesktop.ScriptMouse({{BPoint(20, 20), B_PRIMARY_MOUSE_BUTTON}});
    char field[] = "Component";

    testing::internal::CaptureStdout();
    loose.MouseDownComponent(field, DRAG_COMPONENT, &loose, BPoint(10, 5));
    // The third line is the distance to the corner: 100 - 10 = 90 and 20 - 5 = 15.
    EXPECT_EQ(testing::internal::GetCapturedStdout(),
        "TComponent::MouseDownComponent : BRect R: 100.000000, B: 20.000000 \n"
        "TComponent::MouseDownComponent : BPoint 10.000000, 5.000000 \n"
        "TComponent::MouseDownComponent : 90.000000, 15.000000 \n"
        "Inside TComponent::CreateDragMessage\n");
    // The scripted state has the button down, so a read would have used it up; it is still there.
    EXPECT_EQ(fDesktop.CountScriptedStates(), 1);
    EXPECT_FALSE(fDesktop.IsDragging());
}

TEST_F(DesignTimeTest, DropOnAnotherViewDeliversTheComponent) {
    testing::internal::CaptureStdout();
    // Nothing is scripted, so the drag sees the button that PressMouse left down and goes ahead.
    PressOnComponent(BPoint(20, 5));
    std::string trace = testing::internal::GetCapturedStdout();
    EXPECT_NE(trace.find("Inside TComponent::CreateDragMessage Before Message Drag! \n"
                         "Inside TComponent::CreateDragMessage After Message Drag! \n"),
        std::string::npos);
    ASSERT_TRUE(fDesktop.IsDragging());
    BMessage dragged = fDesktop.DraggedMessage();
    EXPECT_EQ(dragged.what, static_cast<uint32>(DRAG_COMPONENT));

    // The pointer has to be over the target before the button goes up, as the release decides
    // where the message is dropped.
    fDesktop.MoveMouse(ToScreen(fTarget, BPoint(50, 25)));
    fDesktop.ReleaseMouse();
    fDesktop.WaitUntilHandled(fMessenger);

    fWindow->Lock();
    EXPECT_EQ(fTarget->fDrops, 1);
    EXPECT_TRUE(fTarget->fWasDropped);
    // The cast matters: with two bases, the TComponent part can lie at another address than the
    // object, and the message carries a bare pointer.
    EXPECT_EQ(fTarget->fComponent, static_cast<TComponent*>(fComponent));
    fWindow->Unlock();
}

TEST_F(DesignTimeTest, MoveRewritesAllFourEdges) {
    fWindow->Lock();
    // A sideways move leaves top and bottom as they were, so stale texts there show whether those
    // two are rewritten too.
    fComponent->fPropertyList->SetPropertyValue("Top", "stale");
    fComponent->fPropertyList->SetPropertyValue("Bottom", "stale");
    fComponent->MoveBy(10, 0);
    fWindow->Unlock();
    fDesktop.WaitUntilHandled(fMessenger);

    EXPECT_EQ(Property("Left"), "20.000000");
    EXPECT_EQ(Property("Right"), "120.000000");
    EXPECT_EQ(Property("Top"), "10.000000");
    EXPECT_EQ(Property("Bottom"), "30.000000");
}

}  // namespace
