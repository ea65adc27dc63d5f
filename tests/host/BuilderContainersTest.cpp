// The builder's boxes: a component dropped from the palette onto a box goes inside it, a box
// moves and goes with what it holds, and undo and redo take each step back and again.
#include "BuilderDesk.h"

#include <DesignReader.h>

#include <string>

namespace {

using namespace hosttest;

// A box, Group, at (10, 10) holding one radio button, and a slider beside it.
const char* const kBoxed = R"({
  "container": { "class": "TPanelView", "frame": [0, 0, 400, 300] },
  "program": "Panel",
  "components": [
    {
      "kind": "TBoxComponent",
      "name": "Group",
      "frame": [10, 10, 210, 130],
      "children": [
        {
          "kind": "TRadioButtonComponent",
          "name": "Low",
          "frame": [10, 20, 100, 40]
        }
      ]
    },
    {
      "kind": "TSliderComponent",
      "name": "Volume",
      "frame": [220, 10, 390, 40]
    }
  ]
}
)";

class BuilderContainersTest : public BuilderDesk {
public:
    void SetUp() override {
        BuilderDesk::SetUp();
        const fs::path path = folder_ / "panel.json";
        WriteFile(path, kBoxed);
        open(path);
    }
    // Where a view of the design shows on the screen.
    BRect shownAt(const char* view) {
        BRect frame;
        BLooper* looper = nullptr;
        const BMessenger design = session().designWindow();
        if (design.LockTarget()) {
            design.Target(&looper);
            if (BView* found = static_cast<BWindow*>(looper)->FindView(view))
                frame = found->ConvertToScreen(found->Bounds());
            looper->Unlock();
        }
        return frame;
    }
};

TEST_F(BuilderContainersTest, APaletteDropOnABoxPutsTheNewComponentInsideIt) {
    const std::string opened = designText();
    // On the box's free part, and on the radio button it holds: both go into the box.
    placeFromPalette("TCheckBoxComponent", BPoint(30, 80));
    placeFromPalette("TButtonComponent", BPoint(30, 35));
    placeFromPalette("TStringViewComponent", BPoint(250, 200));
    const std::string text = designText();
    const std::size_t children = text.find("\"children\": [");
    const std::size_t check = text.find("\"name\": \"ACheckBox\"");
    const std::size_t button = text.find("\"name\": \"AButton\"");
    const std::size_t volume = text.find("\"name\": \"Volume\"");
    const std::size_t string = text.find("\"name\": \"AStringView\"");
    ASSERT_NE(string, std::string::npos) << text;
    EXPECT_TRUE(children < check && check < button && button < volume && volume < string) << text;
    // In the box's coordinates.
    EXPECT_EQ(frameOf("ACheckBox").LeftTop(), BPoint(20, 70));
    EXPECT_EQ(frameOf("AButton").LeftTop(), BPoint(20, 25));
    EXPECT_EQ(frameOf("AStringView").LeftTop(), BPoint(250, 200));
    key('z', kCtrl);
    key('z', kCtrl);
    key('z', kCtrl);
    EXPECT_EQ(designText(), opened);
    key('z', kCtrl | B_SHIFT_KEY);
    EXPECT_EQ(frameOf("ACheckBox").LeftTop(), BPoint(20, 70));
    EXPECT_TRUE(holds(designText(), "\"name\": \"ACheckBox\"")) << designText();
    EXPECT_LT(designText().find("\"name\": \"ACheckBox\""), designText().find("Volume"));
}

TEST_F(BuilderContainersTest, ABoxMovesWithWhatItHoldsAndUndoPutsThemBack) {
    const std::string opened = designText();
    const BRect lowBefore = shownAt("Low");
    drag(designScreen(BPoint(14, 100)), designScreen(BPoint(44, 130)));
    EXPECT_EQ(frameOf("Group").LeftTop(), BPoint(40, 40));
    EXPECT_EQ(frameOf("Low").LeftTop(), BPoint(10, 20));
    EXPECT_EQ(shownAt("Low"), lowBefore.OffsetByCopy(30, 30));
    // The radio button dragged inside the box moves in the box's coordinates.
    drag(designScreen(BPoint(54, 70)), designScreen(BPoint(64, 90)));
    EXPECT_EQ(frameOf("Low").LeftTop(), BPoint(20, 40));
    key('z', kCtrl);
    key('z', kCtrl);
    EXPECT_EQ(shownAt("Low"), lowBefore);
    EXPECT_EQ(designText(), opened);
}

TEST_F(BuilderContainersTest, DeletingABoxDeletesWhatItHoldsAndUndoBringsThemBack) {
    placeFromPalette("TCheckBoxComponent", BPoint(30, 80));
    const std::string before = designText();
    click(designScreen(BPoint(14, 100)));
    key(B_DELETE);
    const std::string deleted = designText();
    EXPECT_FALSE(holds(deleted, "Group")) << deleted;
    EXPECT_FALSE(holds(deleted, "Low")) << deleted;
    EXPECT_FALSE(holds(deleted, "ACheckBox")) << deleted;
    EXPECT_EQ(frameOf("Low"), BRect());
    key('z', kCtrl);
    EXPECT_EQ(designText(), before);
    EXPECT_EQ(row("Name"), "Group");
    key('z', kCtrl | B_SHIFT_KEY);
    EXPECT_EQ(designText(), deleted);
}

// A component inside a box, resized, snaps to another's edge where the design view shows
// both: Low's right edge, 3 short of Volume's left one there, goes onto it.
TEST_F(BuilderContainersTest, AResizeInsideABoxSnapsToEdgesWhereTheyAreShown) {
    open(writeDesign(R"({
  "container": { "class": "TPanelView", "frame": [0, 0, 400, 300] },
  "components": [
    { "kind": "TBoxComponent", "name": "Group", "frame": [12, 10, 212, 130],
      "children": [ { "kind": "TRadioButtonComponent", "name": "Low", "frame": [10, 20, 100, 40] } ] },
    { "kind": "TSliderComponent", "name": "Volume", "frame": [220, 10, 390, 40] }
  ]
}
)"));
    click(designScreen(BPoint(30, 35)));
    ASSERT_EQ(row("Name"), "Low");
    // To 205 in the box, 217 in the design view.
    resize("Low", 195, 20);
    EXPECT_EQ(frameOf("Low"), BRect(10, 20, 208, 40));
}

// A duplicated box holds copies of what it held, each named and sending a message of its own,
// and one undo takes them all away.
TEST_F(BuilderContainersTest, ADuplicatedBoxHoldsCopiesOfWhatItHeldInOneStep) {
    placeFromPalette("TCheckBoxComponent", BPoint(30, 80));
    editProperty("Message", "MSG_CHECK");
    const BRect check = frameOf("ACheckBox");
    click(designScreen(BPoint(14, 100)));
    const std::string before = designText();
    key('d', kCtrl);
    EXPECT_EQ(statusLine(), "Duplicated Group2.");
    EXPECT_EQ(row("Name"), "Group2");
    EXPECT_EQ(holderOf("Group2"), "");
    EXPECT_EQ(frameOf("Group2"), BRect(20, 20, 220, 140));
    EXPECT_EQ(holderOf("Low2"), "Group2");
    EXPECT_EQ(frameOf("Low2"), BRect(10, 20, 100, 40));
    EXPECT_EQ(holderOf("ACheckBox2"), "Group2");
    EXPECT_EQ(frameOf("ACheckBox2"), check);
    const std::string duplicated = designText();
    EXPECT_TRUE(holds(duplicated, "\"Message\": \"MSG_CHECK2\"")) << duplicated;
    key('z', kCtrl);
    EXPECT_EQ(designText(), before);
    EXPECT_EQ(frameOf("Low2"), BRect());
    key('z', kCtrl | B_SHIFT_KEY);
    EXPECT_EQ(designText(), duplicated);
}

TEST_F(BuilderContainersTest, ADraggedComponentGoesIntoTheBoxItIsDroppedOnAndOutAgain) {
    const std::string opened = designText();
    // Pressed 4 right and 10 down of their left-top corners, dropped where the pointer lets go.
    const BPoint grab(4, 10);
    drag(designScreen(BPoint(220, 10) + grab), designScreen(BPoint(60, 80) + grab));
    EXPECT_EQ(holderOf("Volume"), "Group");
    EXPECT_EQ(frameOf("Volume").LeftTop(), BPoint(50, 70));
    drag(designScreen(BPoint(20, 30) + grab), designScreen(BPoint(300, 150) + grab));
    EXPECT_EQ(holderOf("Low"), "");
    EXPECT_EQ(frameOf("Low").LeftTop(), BPoint(300, 150));
    const std::string moved = designText();
    key('z', kCtrl);
    EXPECT_EQ(holderOf("Low"), "Group");
    EXPECT_EQ(frameOf("Low").LeftTop(), BPoint(10, 20));
    key('z', kCtrl);
    EXPECT_EQ(designText(), opened);
    key('z', kCtrl | B_SHIFT_KEY);
    key('z', kCtrl | B_SHIFT_KEY);
    EXPECT_EQ(designText(), moved);
}

TEST_F(BuilderContainersTest, WhatMovedIntoALaterBoxComesBackInsideItAfterTheBoxIsDeleted) {
    // A box from the palette comes with room inside.
    placeFromPalette("TBoxComponent", BPoint(220, 150));
    EXPECT_EQ(frameOf("ABox"), BRect(220, 150, 380, 250));
    const BPoint grab(4, 10);
    drag(designScreen(BPoint(220, 10) + grab), designScreen(BPoint(240, 180) + grab));
    ASSERT_EQ(holderOf("Volume"), "ABox");
    const std::string before = designText();
    click(designScreen(BPoint(224, 240)));
    key(B_DELETE);
    EXPECT_EQ(holderOf("Volume"), "(no Volume)");
    key('z', kCtrl);
    EXPECT_EQ(designText(), before);
    EXPECT_EQ(shownAt("Volume").LeftTop(), shownAt("ABox").LeftTop() + BPoint(20, 30));
}

}  // namespace
