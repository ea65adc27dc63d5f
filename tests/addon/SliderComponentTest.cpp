// A slider as the host sees it: its defaults, its trace on destruction, and edits that reach it
// through its window's message loop.
#include <SliderComponent.h>

#include <CodeGenerator.h>
#include <Desktop.h>
#include <Message.h>
#include <MessageCodes.h>
#include <Messenger.h>
#include <PropertyList.h>
#include <Window.h>

#include <gtest/gtest.h>

#include <map>
#include <string>

namespace {

// Checks a TSliderComponent in two settings. Alone, on the test's own thread, it is compared with
// the values a new slider must have and destroyed through its TComponent face. In a shown window
// its messages run on the window's thread, so the tests send an update or drive the mouse, wait
// until the window has handled what is queued, and take the lock to copy state out before
// comparing it. Several checks set the property list, which is text, beside the live view, because
// an edit may change one and not the other.
std::map<std::string, std::string> Properties(TSliderComponent* slider) {
    std::map<std::string, std::string> values;
    for (const auto& entry : slider->fPropertyList->fProperties)
        values[entry.first] = slider->fPropertyList->GetPropertyValue(entry.first);
    return values;
}

TEST(SliderComponentTest, NewSliderTakesItsPreferredSizeAtTheGivenCorner) {
    TSliderComponent parent("Panel", "TSliderComponent", BRect(0, 0, 10, 10), nullptr);
    // Only the left top corner of this rectangle counts. The preferred size is 150 by 30, so the
    // right edge is 10 + 150 = 160 and the bottom 20 + 30 = 50, whatever was asked for.
    TSliderComponent slider("Volume", "TSliderComponent", BRect(10, 20, 300, 100), &parent);

    EXPECT_EQ(slider.Frame(), BRect(10, 20, 160, 50));
    EXPECT_EQ(Properties(&slider), (std::map<std::string, std::string>{
                                       {"Name", "Volume"},
                                       {"ClassName", "TSliderComponent"},
                                       {"Label", "TSliderComponent"},
                                       {"Minimum", "0"},
                                       {"Maximum", "100"},
                                       {"ThumbType", "B_BLOCK_THUMB"},
                                       {"Message", ""},
                                       {"ResizingMode", "B_FOLLOW_LEFT | B_FOLLOW_TOP"},
                                       {"Flags", "B_WILL_DRAW | B_NAVIGABLE | B_FRAME_EVENTS"},
                                       {"Top", "20.000000"},
                                       {"Left", "10.000000"},
                                       {"Right", "160.000000"},
                                       {"Bottom", "50.000000"},
                                   }));
    // The live label shows the name until "Label" is first edited.
    EXPECT_STREQ(slider.Label(), "Volume");
    EXPECT_STREQ(slider.Name(), "Volume");
    // Starts outside the expected values, so a GetLimits that wrote nothing would show.
    int32 minimum = -1;
    int32 maximum = -1;
    slider.GetLimits(&minimum, &maximum);
    EXPECT_EQ(minimum, 0);
    EXPECT_EQ(maximum, 100);
    EXPECT_EQ(slider.Style(), B_BLOCK_THUMB);
    // The numeric form of the ResizingMode text: B_FOLLOW_LEFT is 0x0202 and B_FOLLOW_TOP is
    // 0x1010. The flags below combine 0x20000000, 0x02000000 and 0x04000000 in the same way.
    EXPECT_EQ(slider.ResizingMode(), 0x1212u);
    EXPECT_EQ(slider.Flags(), 0x26000000u);
    EXPECT_EQ(slider.Message(), nullptr);
    EXPECT_EQ(slider.fName, "Volume");
    EXPECT_EQ(slider.fClassName, "TSliderComponent");
    EXPECT_EQ(slider.fParent, static_cast<TComponent*>(&parent));
    EXPECT_EQ(slider.fView, static_cast<BView*>(&slider));
    EXPECT_NE(slider.fCodeGenerator, nullptr);
}

TEST(SliderComponentTest, DestroyingThroughTheComponentFaceReleasesGeneratorThenProperties) {
    TComponent* component =
        new TSliderComponent("Volume", "TSliderComponent", BRect(0, 0, 10, 10), nullptr);
    testing::internal::CaptureStdout();
    delete component;
    fflush(stdout);
    const std::string output = testing::internal::GetCapturedStdout();

    const size_t own = output.find("Destructor de TSliderComponent Name : Volume\n");
    const size_t generator = output.find("TCodeGenerator destructor \n");
    const size_t properties = output.find("TPropertyList destructor\n");
    const size_t base = output.find("TComponent destructor\n");
    // Checking one position is enough. For a missing text find returns npos, the largest size_t,
    // so a rising chain that ends in a found base line holds only if the other three were found as
    // well.
    ASSERT_NE(base, std::string::npos) << output;
    EXPECT_LT(own, generator);
    EXPECT_LT(generator, properties);
    EXPECT_LT(properties, base);
}

// A slider in a shown design window, reached only through messengers and the window's lock.
class LiveSliderTest : public testing::Test {
protected:
    void SetUp() override {
        fWindow = new BWindow(BRect(100, 100, 500, 400), "Design", B_TITLED_WINDOW, 0);
        fSlider =
            new TSliderComponent("Volume", "TSliderComponent", BRect(10, 10, 100, 20), nullptr);
        fWindow->AddChild(fSlider);
        fWindow->Show();
        fWindowMessenger = BMessenger(fWindow);
    }

    void TearDown() override {
        fWindow->Lock();
        // Quit must be called with the window locked. It deletes the window and with it the
        // slider, so neither an Unlock nor a delete may follow.
        fWindow->Quit();
    }

    // Sends and waits twice: once for the update, once for the frame events it queued.
    void Send(BMessage* message) {
        // A failed ASSERT in a helper ends only the helper, so the test itself would go on.
        ASSERT_EQ(BMessenger(fSlider).SendMessage(message), B_OK);
        BDesktop::Default().WaitUntilHandled(fWindowMessenger);
        BDesktop::Default().WaitUntilHandled(fWindowMessenger);
    }

    std::string Property(const char* name) {
        fWindow->Lock();
        // Copied while the lock is held, so the text stays valid after Unlock.
        std::string value = fSlider->fPropertyList->GetPropertyValue(name);
        fWindow->Unlock();
        return value;
    }

    BWindow* fWindow = nullptr;
    TSliderComponent* fSlider = nullptr;  // owned by the window
    BMessenger fWindowMessenger;
};

TEST_F(LiveSliderTest, UpdateAppliesStringFieldsInOrderAndIgnoresOthers) {
    BMessage update(MSG_PROPERTY_UPDATE);
    update.AddString("Left", "30");
    // Top is sent as a number, not a string, so it must be skipped and the slider stays at 10.
    update.AddInt32("Top", 99);
    // B_FRAME_EVENTS is kept because the edge properties are rewritten from frame events, which a
    // view without this flag does not receive.
    update.AddString("Flags", "B_WILL_DRAW | B_FRAME_EVENTS");
    testing::internal::CaptureStdout();
    Send(&update);
    fflush(stdout);
    EXPECT_NE(testing::internal::GetCapturedStdout().find(
                  "TSliderComponent::Message Received. Message d'update recu!\n"),
        std::string::npos);

    fWindow->Lock();
    const BRect frame = fSlider->Frame();
    const uint32 flags = fSlider->Flags();
    fWindow->Unlock();
    // A new left edge keeps the right one; frame tracking rewrites all four edges.
    EXPECT_EQ(frame, BRect(30, 10, 160, 40));
    EXPECT_EQ(Property("Left"), "30.000000");
    EXPECT_EQ(Property("Right"), "160.000000");
    EXPECT_EQ(Property("Top"), "10.000000");
    EXPECT_EQ(flags, uint32(B_WILL_DRAW | B_FRAME_EVENTS));
    EXPECT_EQ(Property("Flags"), "B_WILL_DRAW | B_FRAME_EVENTS");
}

// Label is passed on to the live view. Minimum and Message change only as property text, so the
// running slider keeps its limits of 0 to 100 and has no BMessage.
TEST_F(LiveSliderTest, LabelChangesTheLiveSliderAndMinimumOnlyTheProperty) {
    BMessage update(MSG_PROPERTY_UPDATE);
    update.AddString("Label", "Loudness");
    update.AddString("Minimum", "5");
    update.AddString("Message", "MSG_VOLUME");
    Send(&update);

    fWindow->Lock();
    const std::string label = fSlider->Label();
    int32 minimum = -1;
    int32 maximum = -1;
    fSlider->GetLimits(&minimum, &maximum);
    BMessage* message = fSlider->Message();
    fWindow->Unlock();
    EXPECT_EQ(label, "Loudness");
    EXPECT_EQ(Property("Label"), "Loudness");
    EXPECT_EQ(Property("Minimum"), "5");
    EXPECT_EQ(Property("Message"), "MSG_VOLUME");
    EXPECT_EQ(minimum, 0);
    EXPECT_EQ(maximum, 100);
    EXPECT_EQ(message, nullptr);
}

// fName, which names the variable in generated code, follows the property; the BView name given at
// construction does not.
TEST_F(LiveSliderTest, NameChangesTheComponentButNotTheView) {
    BMessage update(MSG_PROPERTY_UPDATE);
    update.AddString("Name", "Treble");
    Send(&update);

    fWindow->Lock();
    const std::string componentName = fSlider->fName;
    const std::string viewName = fSlider->Name();
    fWindow->Unlock();
    EXPECT_EQ(componentName, "Treble");
    EXPECT_EQ(viewName, "Volume");
}

TEST_F(LiveSliderTest, OtherMessagesChangeNoProperty) {
    // Carries a field that a real update would apply, so only the message code can make the slider
    // ignore it.
    BMessage update('abcd');
    update.AddString("Label", "Loudness");
    Send(&update);

    EXPECT_EQ(Property("Label"), "TSliderComponent");
}

TEST_F(LiveSliderTest, DroppedOnViewMovesTheSliderAndItsEdges) {
    // The point becomes the left top corner and the size of 150 by 30 is kept: 40 + 150 = 190 and
    // 60 + 30 = 90. The wait lets the frame events rewrite the four edge properties.
    fSlider->DroppedOnView(BPoint(40, 60));
    BDesktop::Default().WaitUntilHandled(fWindowMessenger);

    fWindow->Lock();
    const BRect frame = fSlider->Frame();
    fWindow->Unlock();
    EXPECT_EQ(frame, BRect(40, 60, 190, 90));
    EXPECT_EQ(Property("Left"), "40.000000");
    EXPECT_EQ(Property("Top"), "60.000000");
    EXPECT_EQ(Property("Right"), "190.000000");
    EXPECT_EQ(Property("Bottom"), "90.000000");
}

// At design time a click drags the component instead of moving the slider's value.
TEST_F(LiveSliderTest, ClickStartsADragOfTheComponentFace) {
    fWindow->Lock();
    // Well away from the bottom right corner, where a press would resize instead of drag.
    const BPoint screen = fSlider->ConvertToScreen(BPoint(20, 5));
    fWindow->Unlock();
    BDesktop& desktop = BDesktop::Default();
    desktop.MoveMouse(screen);
    ASSERT_EQ(desktop.PressMouse(), B_OK);
    desktop.WaitUntilHandled(fWindowMessenger);

    ASSERT_TRUE(desktop.IsDragging());
    const BMessage drag = desktop.DraggedMessage();
    void* component = nullptr;
    EXPECT_EQ(drag.what, uint32(DRAG_COMPONENT));
    EXPECT_EQ(drag.FindPointer("Component", &component), B_OK);
    // The message carries the TComponent address as a void pointer. With several base classes that
    // can differ from the slider's own address, so the cast must come before the comparison.
    EXPECT_EQ(component, static_cast<TComponent*>(fSlider));
    desktop.ReleaseMouse();
    desktop.WaitUntilHandled(fWindowMessenger);
    fWindow->Lock();
    EXPECT_EQ(fSlider->Value(), 0);
    fWindow->Unlock();
}

TEST_F(LiveSliderTest, ClickInTheCornerResizesAndTheEdgesFollow) {
    fWindow->Lock();
    // The slider is 150 by 30, so this point lies 5 inside the corner on both axes. With the
    // release at 180, 40 the corner goes to 185, 45 in the view, and the view's origin at 10, 10
    // makes that 195 and 55 in the window.
    const BPoint corner = fSlider->ConvertToScreen(BPoint(145, 25));
    const BPoint released = fSlider->ConvertToScreen(BPoint(180, 40));
    fWindow->Unlock();
    BDesktop& desktop = BDesktop::Default();
    desktop.MoveMouse(corner);
    // Set before the press, so the pointer's states are ready when the window's thread handles it:
    // first at the corner with the button down, then at the new point with no button.
    desktop.ScriptMouse({{corner, B_PRIMARY_MOUSE_BUTTON}, {released, 0}});
    ASSERT_EQ(desktop.PressMouse(), B_OK);
    desktop.WaitUntilHandled(fWindowMessenger);
    desktop.ReleaseMouse();
    desktop.WaitUntilHandled(fWindowMessenger);

    // Pressed 5 in from the corner both ways, the corner stays 5 past the pointer.
    EXPECT_FALSE(desktop.IsDragging());
    EXPECT_EQ(Property("Right"), "195.000000");
    EXPECT_EQ(Property("Bottom"), "55.000000");
}

}  // namespace
