// Several components selected at once, headless through the desktop: Shift+click, the rubber
// band and Select All; the group dragged, nudged, deleted, duplicated, aligned and distributed,
// each one undo step; the grid and the snapping of moves and resizes, with their guides.
#include "BuilderDesk.h"
#include "Picture.h"

#include <BuilderDesignView.h>
#include <BuilderMessages.h>

#include <BOption.h>
#include <InterfaceDefs.h>

namespace {

using namespace hosttest;
using Names = std::vector<std::string>;
using Guide = Snapping::Guide;

// Three sliders of 150 x 30 down a slope: Bass at (10, 10), Treble at (200, 60), Master at
// (400, 110).
const char* const kTrio = R"({
  "container": { "class": "TMixerView", "frame": [0, 0, 600, 300] },
  "components": [
    { "kind": "TSliderComponent", "name": "Bass", "frame": [10, 10, 160, 40] },
    { "kind": "TSliderComponent", "name": "Treble", "frame": [200, 60, 350, 90] },
    { "kind": "TSliderComponent", "name": "Master", "frame": [400, 110, 550, 140] }
  ]
}
)";

class BuilderSelectionTest : public BuilderDesk {
public:
    void SetUp() override {
        BuilderDesk::SetUp();
        const fs::path path = folder_ / "mixer.json";
        WriteFile(path, kTrio);
        open(path);
    }

    Names selection() {
        Names names;
        session().withBuilder([&](Builder& builder) { names = builder.selectedNames(); });
        return names;
    }
    TBuilderDesignView::Marks marks() {
        TBuilderDesignView::Marks shown;
        session().withBuilder([&](Builder&) {
            BLooper* looper = nullptr;
            session().designWindow().Target(&looper);
            if (auto* view = dynamic_cast<TBuilderDesignView*>(
                    static_cast<BWindow*>(looper)->FindView("DesignView")))
                shown = view->CurrentMarks();
        });
        return shown;
    }
    // Shift held down, as pressing it alone gives it, for what `act` does, then let go of.
    void withShift(const std::function<void()>& act) {
        BDesktop::Default().PressKey("", B_SHIFT_KEY);
        settle();
        act();
        BDesktop::Default().ReleaseKey("", 0);
        settle();
    }
    void shiftClick(BPoint inDesign) {
        withShift([&] { click(designScreen(inDesign)); });
    }
    // A press at `from`, the pointer taken to `to` (design view coordinates); `whileHeld`
    // looks before the button is let go of.
    void hold(BPoint from, BPoint to, const std::function<void()>& whileHeld) {
        BDesktop& desktop = BDesktop::Default();
        desktop.MoveMouse(designScreen(from));
        desktop.PressMouse();
        settle();
        desktop.MoveMouse(designScreen(to));
        settle();
        whileHeld();
        desktop.ReleaseMouse();
        settle();
    }
    std::unique_ptr<Picture> designPicture() {
        const std::string path = (folder_ / "design.png").string();
        EXPECT_EQ(BDesktop::Default().WriteScreenshot(session().designWindow(), path.c_str()), B_OK);
        return std::make_unique<Picture>(path);
    }
    // The band from the empty corner over Bass and Treble.
    void bandBassAndTreble() { drag(designScreen(BPoint(5, 5)), designScreen(BPoint(210, 70))); }
};

TEST_F(BuilderSelectionTest, ShiftClickAddsAndTakesOutAndSeveralShowNoProperties) {
    click(designScreen(BPoint(14, 20)));
    EXPECT_EQ(selection(), Names{"Bass"});
    shiftClick(BPoint(204, 70));
    EXPECT_EQ(selection(), (Names{"Bass", "Treble"}));
    EXPECT_EQ(rows(), Rows()) << "several selected show no properties";
    EXPECT_EQ(marks().selected, (std::vector<BRect>{frameOf("Bass"), frameOf("Treble")}));
    shiftClick(BPoint(14, 20));
    EXPECT_EQ(selection(), Names{"Treble"});
    EXPECT_EQ(row("Name"), "Treble");
    EXPECT_TRUE(marks().selected.empty()) << "one selected shows its own outline";
    EXPECT_EQ(frameOf("Treble"), BRect(200, 60, 350, 90)) << "a Shift+click moves nothing";
    EXPECT_FALSE(dirty());
}

TEST_F(BuilderSelectionTest, TheRubberBandSelectsWhatItTouchesAndShiftKeepsTheSelection) {
    hold(BPoint(5, 5), BPoint(210, 70), [this] {
        EXPECT_EQ(marks().band, BRect(5, 5, 210, 70));
        EXPECT_EQ(selection(), (Names{"Bass", "Treble"})) << "touched, Treble's corner only";
    });
    EXPECT_EQ(marks().band, std::nullopt);
    EXPECT_EQ(selection(), (Names{"Bass", "Treble"}));
    withShift([this] { drag(designScreen(BPoint(590, 290)), designScreen(BPoint(520, 130))); });
    EXPECT_EQ(selection(), (Names{"Bass", "Treble", "Master"}));
    click(designScreen(BPoint(250, 250)));
    EXPECT_EQ(selection(), Names());
    key('a', kCtrl);
    EXPECT_EQ(selection(), (Names{"Bass", "Treble", "Master"}));
    EXPECT_FALSE(dirty());
}

// Begun in the darker area around the container, left of it and above it, a band selects too.
TEST_F(BuilderSelectionTest, TheRubberBandStartsInTheAreaAroundTheContainerToo) {
    const fs::path path = folder_ / "offset.json";
    std::string text = kTrio;
    text.replace(text.find("[0, 0, 600, 300]"), 16, "[40, 30, 640, 330]");
    WriteFile(path, text);
    open(path);
    ASSERT_EQ(frameOf("DesignView"), BRect(40, 30, 640, 330));
    hold(BPoint(-20, -20), BPoint(210, 70), [this] {
        EXPECT_EQ(marks().band, BRect(-20, -20, 210, 70));
        EXPECT_EQ(selection(), (Names{"Bass", "Treble"}));
    });
    EXPECT_EQ(selection(), (Names{"Bass", "Treble"}));
}

// As a person sees them: an outline on each of several selected, a guide while a drag meets
// another's edge. In the window the design view stands 20 below the top.
TEST_F(BuilderSelectionTest, SeveralSelectedShowAnOutlineEachAndADragItsGuide) {
    bandBassAndTreble();
    std::unique_ptr<Picture> picture = designPicture();
    const rgb_color outline = ui_color(B_KEYBOARD_NAVIGATION_COLOR);
    EXPECT_EQ(picture->At(80, 30), outline) << "Bass's top edge";
    EXPECT_EQ(picture->At(300, 80), outline) << "Treble's top edge";
    EXPECT_NE(picture->At(450, 130), outline) << "Master is not selected";
    // Past Master's right end, on the line of its top edge, which the group's bottom meets.
    rgb_color guided = {};
    hold(BPoint(14, 30), BPoint(72, 52), [&] { guided = designPicture()->At(590, 130); });
    EXPECT_NE(designPicture()->At(590, 130), guided) << "no guide drawn, or left after the drop";
}

TEST_F(BuilderSelectionTest, TheGroupDragsSnapsWithGuidesAndUndoesInOneStep) {
    bandBassAndTreble();
    const std::string before = designText();
    // Bass held 4 in and 20 down, taken 58 right and 22 down: the group's left edge goes to
    // the grid (70), its bottom edge (112) meets Master's top (110).
    hold(BPoint(14, 30), BPoint(72, 52), [this] {
        EXPECT_EQ(marks().guides, (std::vector<Guide>{{false, 110}}));
        EXPECT_EQ(frameOf("Treble"), BRect(260, 80, 410, 110)) << "it follows while dragged";
    });
    EXPECT_EQ(frameOf("Bass"), BRect(70, 30, 220, 60));
    EXPECT_EQ(frameOf("Treble"), BRect(260, 80, 410, 110));
    EXPECT_TRUE(marks().guides.empty());
    EXPECT_EQ(selection(), (Names{"Bass", "Treble"}));
    key(B_RIGHT_ARROW, B_SHIFT_KEY);
    key(B_DOWN_ARROW);
    EXPECT_EQ(frameOf("Bass"), BRect(80, 31, 230, 61));
    EXPECT_EQ(frameOf("Treble"), BRect(270, 81, 420, 111));
    for (int step = 0; step < 3; step++)
        key('z', kCtrl);
    EXPECT_EQ(designText(), before);
    EXPECT_FALSE(dirty());
    // A click on one of the group, dragging nothing, selects it alone.
    click(designScreen(BPoint(204, 70)));
    EXPECT_EQ(selection(), Names{"Treble"});
}

TEST_F(BuilderSelectionTest, TheGroupIsDeletedAndDuplicatedInOneStepEach) {
    bandBassAndTreble();
    const std::string before = designText();
    key('d', kCtrl);
    EXPECT_EQ(selection(), (Names{"Bass2", "Treble2"}));
    EXPECT_EQ(statusLine(), "Duplicated 2 components.");
    EXPECT_EQ(frameOf("Bass2"), BRect(20, 20, 170, 50));
    EXPECT_EQ(frameOf("Treble2"), BRect(210, 70, 360, 100));
    const std::string duplicated = designText();
    EXPECT_TRUE(holds(duplicated, "\"name\": \"Treble2\"")) << duplicated;
    key(B_DELETE);
    EXPECT_EQ(designText(), before);
    key('z', kCtrl);
    EXPECT_EQ(designText(), duplicated);
    EXPECT_EQ(selection(), (Names{"Bass2", "Treble2"}));
    key('z', kCtrl);
    EXPECT_EQ(designText(), before);
    EXPECT_EQ(selection(), (Names{"Bass", "Treble"}));
    key(B_DELETE);
    const std::string deleted = designText();
    EXPECT_FALSE(holds(deleted, "Bass")) << deleted;
    EXPECT_FALSE(holds(deleted, "Treble")) << deleted;
    key('z', kCtrl);
    EXPECT_EQ(designText(), before) << "both back, in their places";
    key('z', kCtrl | B_SHIFT_KEY);
    EXPECT_EQ(designText(), deleted);
}

TEST_F(BuilderSelectionTest, APastedGroupIsTheSelection) {
    bandBassAndTreble();
    key('c', kCtrl);
    key('v', kCtrl);
    EXPECT_EQ(selection(), (Names{"Bass2", "Treble2"}));
    key(B_RIGHT_ARROW, B_SHIFT_KEY);
    EXPECT_EQ(frameOf("Bass2"), BRect(30, 20, 180, 50)) << "pasted 10 on, then moved 10";
    EXPECT_EQ(frameOf("Treble2"), BRect(220, 70, 370, 100));
    EXPECT_EQ(frameOf("Bass"), BRect(10, 10, 160, 40));
}

TEST_F(BuilderSelectionTest, TheArrangeMenuAlignsAndDistributesInOneStepEach) {
    key('a', kCtrl);
    const std::string before = designText();
    chooseFromMenu("Arrange", "Align Top");
    EXPECT_EQ(frameOf("Bass").top, 10);
    EXPECT_EQ(frameOf("Treble").top, 10);
    EXPECT_EQ(frameOf("Master").top, 10);
    // From Bass's left (10) to Master's right (550), 453 units taken: two gaps of 44.
    chooseFromMenu("Arrange", "Distribute Horizontally");
    EXPECT_EQ(frameOf("Treble"), BRect(205, 10, 355, 40));
    chooseFromMenu("Arrange", "Align Right");
    EXPECT_EQ(frameOf("Bass").left, 400);
    EXPECT_EQ(frameOf("Treble").left, 400);
    EXPECT_EQ(statusLine(), "Aligned 3 components.");
    key('z', kCtrl);
    EXPECT_EQ(frameOf("Treble"), BRect(205, 10, 355, 40));
    key('z', kCtrl);
    key('z', kCtrl);
    EXPECT_EQ(designText(), before);
    click(designScreen(BPoint(14, 20)));
    shiftClick(BPoint(204, 70));
    chooseFromMenu("Arrange", "Distribute Vertically");
    EXPECT_EQ(statusLine(), "Nothing to distribute: select three components or more.");
    EXPECT_EQ(designText(), before);
}

// A box holding Inner at (10, 20) of its own, and Outer beside it.
const char* const kBoxed = R"({
  "container": { "class": "TFormView", "frame": [0, 0, 400, 300] },
  "components": [
    { "kind": "TBoxComponent", "name": "Group", "frame": [10, 10, 210, 110],
      "children": [
        { "kind": "TSliderComponent", "name": "Inner", "frame": [10, 20, 160, 50] }
      ] },
    { "kind": "TSliderComponent", "name": "Outer", "frame": [220, 150, 370, 180] }
  ]
}
)";

TEST_F(BuilderSelectionTest, WhatASelectedBoxHoldsGoesWithItOnce) {
    const fs::path path = folder_ / "form.json";
    WriteFile(path, kBoxed);
    open(path);
    const std::string before = designText();
    // Over the box's corner and Inner's, in the design view: Inner is at (20, 30) there.
    hold(BPoint(5, 5), BPoint(25, 35), [] {});
    EXPECT_EQ(selection(), (Names{"Group", "Inner"}));
    key('a', kCtrl);
    key(B_RIGHT_ARROW, B_SHIFT_KEY);
    EXPECT_EQ(frameOf("Group"), BRect(20, 10, 220, 110));
    EXPECT_EQ(frameOf("Inner"), BRect(10, 20, 160, 50)) << "it moved with its box, in the box";
    EXPECT_EQ(frameOf("Outer"), BRect(230, 150, 380, 180));
    key('z', kCtrl);
    EXPECT_EQ(designText(), before);
    // Outer alone taken 6 left: its left edge (214) meets the box's right edge (210).
    click(designScreen(BPoint(224, 160)));
    EXPECT_EQ(selection(), Names{"Outer"}) << "a click on one of a group selects it alone";
    drag(designScreen(BPoint(224, 160)), designScreen(BPoint(218, 160)));
    EXPECT_EQ(frameOf("Outer"), BRect(210, 150, 360, 180));
    click(designScreen(BPoint(15, 15)));
    EXPECT_EQ(selection(), Names{"Group"});
    key(B_DELETE);
    EXPECT_FALSE(holds(designText(), "Inner"));
    key('z', kCtrl);
    EXPECT_TRUE(holds(designText(), "\"name\": \"Inner\"")) << "back with its box";
}

TEST_F(BuilderSelectionTest, TheGridSnapsUntilItIsSwitchedOffAndStaysSoNextTime) {
    EXPECT_EQ(marks().grid, GridSettings::kDefaultSize);
    // Master taken 27 right and 33 down: on the grid at (425, 145).
    drag(designScreen(BPoint(404, 130)), designScreen(BPoint(431, 163)));
    EXPECT_EQ(frameOf("Master"), BRect(425, 145, 575, 175));
    // Resized by the corner to 148 x 27: the corner goes to the grid, 150 x 25.
    resize("Master", 148, 27);
    EXPECT_EQ(frameOf("Master"), BRect(425, 145, 575, 170));
    chooseFromMenu("Arrange", "Grid");
    EXPECT_EQ(marks().grid, 0);
    EXPECT_EQ(statusLine(), "Grid off.");
    drag(designScreen(BPoint(429, 149)), designScreen(BPoint(432, 152)));
    EXPECT_EQ(frameOf("Master"), BRect(428, 148, 578, 173));
    open(folder_ / "mixer.json");
    EXPECT_EQ(marks().grid, 0) << "the preferences keep it off";
    bool on = true;
    session().withBuilder([&](Builder& builder) { on = builder.gridOn(); });
    EXPECT_FALSE(on);
}

}  // namespace
