// With nothing selected, "Properties" shows the design's own properties: the container's class
// and size, the window's title, look and flags, each edited in place as a component's are;
// resizing the design window by hand resizes the container, as one undo step.
#include "BuilderDesk.h"

#include <BGeneralWindowOption.h>
#include <BuilderMessages.h>
#include <PropertyRowView.h>

#include <CheckBox.h>
#include <InterfaceDefs.h>
#include <MenuField.h>
#include <MenuItem.h>
#include <Window.h>

namespace {

using namespace hosttest;

const std::string kOneSlider = BuilderDesk::oneSlider();

class BuilderDesignSheetTest : public BuilderDesk {
public:
    void SetUp() override {
        BuilderDesk::SetUp();
        const fs::path path = folder_ / "panel.json";
        WriteFile(path, kOneSlider);
        open(path);
    }
    void resizeWindow(float width, float height) {
        const BMessenger design = session().designWindow();
        BLooper* looper = nullptr;
        if (design.LockTarget()) {
            design.Target(&looper);
            static_cast<BWindow*>(looper)->ResizeTo(width, height);
            looper->Unlock();
        }
        settle();
    }
};

TEST_F(BuilderDesignSheetTest, NothingSelectedShowsTheContainerAndTheWindow) {
    const Rows design = {{"ClassName", "TPanelView"}, {"Width", "300"}, {"Height", "200"},
        {"Title", ""}, {"Look", "B_TITLED_WINDOW"}, {"Flags", "B_NOT_RESIZABLE | B_NOT_ZOOMABLE"}};
    EXPECT_EQ(rows(), design);
    click(designScreen(BPoint(14, 25)));
    EXPECT_EQ(row("Name"), "Volume");
    click(designScreen(BPoint(250, 150)));
    EXPECT_EQ(rows(), design) << "a press on the container shows the design's rows again";
}

TEST_F(BuilderDesignSheetTest, TheContainerAndTheWindowAreEditedInPlaceEachAsOneStep) {
    const std::string before = designText();
    typeInPlace("ClassName", "2x");
    EXPECT_FALSE(refusal("ClassName").empty());
    typeInPlace("Height", "0");
    EXPECT_TRUE(holds(refusal("Height"), "is not from 1")) << refusal("Height");
    // A class named as a component is one the builder would not open again.
    typeInPlace("ClassName", "Volume");
    EXPECT_TRUE(holds(refusal("ClassName"), "may not have its class's name"))
        << refusal("ClassName");
    EXPECT_EQ(designText(), before);

    typeInPlace("ClassName", "TMixerView");
    EXPECT_TRUE(holds(designTitle(), "TMixerView *")) << designTitle();
    typeInPlace("Width", "360");
    EXPECT_EQ(frameOf("DesignView"), BRect(0, 0, 360, 200));
    BRect window;
    {
        const BMessenger design = session().designWindow();
        BLooper* looper = nullptr;
        ASSERT_TRUE(design.LockTarget());
        design.Target(&looper);
        window = static_cast<BWindow*>(looper)->Bounds();
        looper->Unlock();
    }
    EXPECT_GE(window.Width(), 360) << "the window grows to hold the container";
    typeInPlace("Title", "Mixer");
    click(middleOf("Flags", "B_NOT_ZOOMABLE"));
    const std::string edited = designText();
    EXPECT_TRUE(holds(edited, "\"class\": \"TMixerView\", \"frame\": [0, 0, 360, 200]")) << edited;
    EXPECT_TRUE(holds(edited, "\"title\": \"Mixer\"")) << edited;
    EXPECT_TRUE(holds(edited, "\"flags\": [\"B_NOT_RESIZABLE\"]")) << edited;
    for (int step = 0; step < 4; step++)
        key('z', kCtrl);
    EXPECT_EQ(designText(), before);
    EXPECT_EQ(frameOf("DesignView"), BRect(0, 0, 300, 200));
    EXPECT_TRUE(holds(designTitle(), "TPanelView")) << designTitle();
    EXPECT_FALSE(dirty());
}

// The design window's frame is kept under the container class it last showed, so the design
// saved with its new class reopens where it was.
TEST_F(BuilderDesignSheetTest, TheWindowsFrameIsKeptUnderTheRenamedClass) {
    typeInPlace("ClassName", "TMixerView");
    key('s', kCtrl);
    const BMessenger design = session().designWindow();
    BLooper* looper = nullptr;
    ASSERT_TRUE(design.LockTarget());
    design.Target(&looper);
    static_cast<BWindow*>(looper)->MoveTo(130, 140);
    const BRect frame = static_cast<BWindow*>(looper)->Frame();
    looper->Unlock();
    session_.reset();
    const auto stored = [](const char* name) {
        BGeneralWindowOption option(builder::kPreferencesFile, name);
        return BRect(option.fLeft, option.fTop, option.fRight, option.fBottom);
    };
    EXPECT_EQ(stored("TMixerView"), frame);
    EXPECT_EQ(stored("TPanelView"), BRect(0, 0, 0, 0));
    open(folder_ / "panel.json");
    BRect reopened;
    ASSERT_TRUE(session().designWindow().LockTarget());
    session().designWindow().Target(&looper);
    reopened = static_cast<BWindow*>(looper)->Frame();
    looper->Unlock();
    EXPECT_EQ(reopened, frame);
}

// However many sizes the window goes through, one undo gives the container its size back,
// while the window keeps its own and shows the container's edge.
TEST_F(BuilderDesignSheetTest, ResizingTheWindowResizesTheContainerAsOneStep) {
    resizeWindow(350, 250);
    resizeWindow(400, 300);
    EXPECT_EQ(frameOf("DesignView"), BRect(0, 0, 400, 264));
    EXPECT_EQ(row("Width"), "400");
    EXPECT_TRUE(holds(designText(), "\"frame\": [0, 0, 400, 264]")) << designText();
    key('z', kCtrl);
    EXPECT_EQ(frameOf("DesignView"), BRect(0, 0, 300, 200));
    EXPECT_EQ(row("Height"), "200");
    EXPECT_FALSE(dirty());
    key('z', kCtrl | B_SHIFT_KEY);
    EXPECT_EQ(frameOf("DesignView"), BRect(0, 0, 400, 264));
}

}  // namespace
