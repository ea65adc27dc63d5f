// Copy, cut and paste in the builder, headless: design text on the clipboard, names made
// unique, the place a paste takes, between designs, inside a box, and what is refused.
#include "BuilderDesk.h"

#include <DesignReader.h>

#include <InterfaceDefs.h>

namespace {

using namespace hosttest;

const std::string kOneSlider =
    BuilderDesk::oneSlider(R"("Label": "Loud", "Message": "MSG_VOLUME")");

// Group, a box at (10, 60) holding Low at (10, 20) within it.
const char* const kBoxed = R"({
  "container": { "class": "TFormView", "frame": [0, 0, 400, 300] },
  "components": [
    {
      "kind": "TBoxComponent",
      "name": "Group",
      "frame": [10, 60, 170, 140],
      "children": [
        { "kind": "TRadioButtonComponent", "name": "Low", "frame": [10, 20, 150, 40] }
      ]
    }
  ]
}
)";

class BuilderClipboardTest : public BuilderDesk {
public:
    void selectAt(BPoint inDesign) { click(designScreen(inDesign)); }
    std::vector<ComponentDesign> components() {
        return DesignReader::fromText(designText(), "design").design().components;
    }
};

TEST_F(BuilderClipboardTest, APasteIsANewlyNamedCopyBesideTheOriginalAndOneUndoStep) {
    open(writeDesign(kOneSlider, "panel.json"));
    selectAt(BPoint(14, 25));
    key('c', kCtrl);
    EXPECT_EQ(statusLine(), "Copied Volume.");
    EXPECT_FALSE(dirty()) << "a copy changes nothing";
    key('v', kCtrl);
    EXPECT_EQ(statusLine(), "Pasted Volume2.");
    key('v', kCtrl);
    std::vector<ComponentDesign> pasted = components();
    ASSERT_EQ(pasted.size(), 3u);
    EXPECT_EQ(pasted[1].name, "Volume2");
    EXPECT_EQ(pasted[1].frame.LeftTop(), BPoint(20, 20));
    EXPECT_EQ(pasted[2].name, "Volume3");
    EXPECT_EQ(pasted[2].frame.LeftTop(), BPoint(30, 30));
    // Each copy sends a message of its own, so the design still builds and opens again.
    const Rows copied = {{"Label", "Loud"}, {"Message", "MSG_VOLUME3"}};
    EXPECT_EQ(pasted[2].properties, copied);
    EXPECT_EQ(row("Name"), "Volume3") << "the pasted is selected";
    key('z', kCtrl);
    EXPECT_EQ(components().size(), 2u);
    key('z', kCtrl);
    EXPECT_EQ(components().size(), 1u);
    EXPECT_FALSE(dirty());
    key('z', kCtrl | B_SHIFT_KEY);
    EXPECT_EQ(frameOf("Volume2").LeftTop(), BPoint(20, 20));
}

// The clipboard holds a design document of the container copied from, which check reads.
TEST_F(BuilderClipboardTest, TheClipboardHoldsADesignOfTheCopiedComponents) {
    open(writeDesign(kOneSlider, "panel.json"));
    selectAt(BPoint(14, 25));
    key('c', kCtrl);
    const Design clip = DesignReader::fromText(BDesktop::Default().Clipboard(), "clip").design();
    EXPECT_EQ(clip.containerClass, "TPanelView");
    ASSERT_EQ(clip.components.size(), 1u);
    EXPECT_EQ(clip.components[0].name, "Volume");
    EXPECT_EQ(clip.components[0].frame, BRect(10, 10, 160, 40));
}

// Cut in one design and pasted into another, a component keeps its place unless one of that
// design stands there; its name is made unique there.
TEST_F(BuilderClipboardTest, CutInOneDesignAndPastedInAnotherKeepsItsPlace) {
    open(writeDesign(kOneSlider, "panel.json"));
    selectAt(BPoint(14, 25));
    key('x', kCtrl);
    EXPECT_EQ(statusLine(), "Cut Volume.");
    EXPECT_TRUE(components().empty());
    key('v', kCtrl);
    EXPECT_EQ(frameOf("Volume"), BRect(10, 10, 160, 40)) << "pasted back where it was";

    open(writeDesign(R"({
  "container": { "class": "TOtherView", "frame": [0, 0, 300, 200] },
  "components": [ { "kind": "TSliderComponent", "name": "Volume", "frame": [10, 100, 160, 130] } ]
}
)",
        "other.json"));
    key('v', kCtrl);
    const std::vector<ComponentDesign> pasted = components();
    ASSERT_EQ(pasted.size(), 2u);
    EXPECT_EQ(pasted[1].name, "Volume2");
    EXPECT_EQ(pasted[1].frame.LeftTop(), BPoint(10, 10));
}

// A box comes with what it holds; a component copied out of a box goes into the container
// where it was shown.
TEST_F(BuilderClipboardTest, ABoxIsPastedWithWhatItHoldsAndAChildComesOutWhereItWasShown) {
    open(writeDesign(kBoxed, "form.json"));
    selectAt(BPoint(20, 65));
    EXPECT_EQ(row("Name"), "Group");
    key('c', kCtrl);
    key('v', kCtrl);
    std::vector<ComponentDesign> pasted = components();
    ASSERT_EQ(pasted.size(), 4u);
    EXPECT_EQ(pasted[2].name, "Group2");
    EXPECT_EQ(pasted[3].name, "Low2");
    EXPECT_EQ(pasted[3].parent, std::optional<std::size_t>(2));
    EXPECT_EQ(pasted[3].frame.LeftTop(), BPoint(10, 20));
    key('z', kCtrl);
    EXPECT_EQ(components().size(), 2u) << "one step takes the box and what it holds";

    selectAt(BPoint(25, 85));
    EXPECT_EQ(row("Name"), "Low");
    key('c', kCtrl);
    key('v', kCtrl);
    pasted = components();
    ASSERT_EQ(pasted.size(), 3u);
    EXPECT_EQ(pasted[2].name, "Low2");
    EXPECT_EQ(pasted[2].parent, std::nullopt);
    EXPECT_EQ(pasted[2].frame.LeftTop(), BPoint(20, 80));
}

// Whatever text the clipboard holds, only a design that check accepts is pasted.
TEST_F(BuilderClipboardTest, TextThatIsNoGoodDesignIsRefusedAndChangesNothing) {
    open(writeDesign(kOneSlider, "panel.json"));
    const std::string before = designText();
    const std::vector<std::pair<std::string, std::string>> refused = {
        {"", "the clipboard is empty"},
        {"Volume", "the clipboard holds no design"},
        {R"({"container":{"class":"TPanelView","frame":[0,0,300,200]},"components":[]})",
            "holds no components"},
        {R"({"container":{"class":"TPanelView","frame":[0,0,300,200]},"components":[)"
         R"({"kind":"TNoSuchComponent","name":"A","frame":[0,0,10,10]}]})",
            "TNoSuchComponent"},
        {R"({"container":{"class":"TPanelView","frame":[0,0,300,200]},"components":[)"
         R"({"kind":"TSliderComponent","name":"A","frame":[0,0,10,10],)"
         R"("properties":{"Minimum":"ten"}}]})",
            "Minimum"},
    };
    for (const auto& [text, why] : refused) {
        BDesktop::Default().SetClipboard(text.c_str());
        key('v', kCtrl);
        EXPECT_TRUE(holds(statusLine(), "Nothing pasted: ")) << statusLine();
        EXPECT_TRUE(holds(statusLine(), why)) << statusLine();
    }
    EXPECT_EQ(designText(), before);
    EXPECT_FALSE(dirty());
}

// The Edit menu's items run the same commands.
TEST_F(BuilderClipboardTest, TheEditMenuCopiesCutsAndPastes) {
    open(writeDesign(kOneSlider, "panel.json"));
    selectAt(BPoint(14, 25));
    chooseFromMenu("Edit", "Copy");
    chooseFromMenu("Edit", "Paste");
    EXPECT_EQ(components().size(), 2u);
    chooseFromMenu("Edit", "Cut");
    EXPECT_EQ(components().size(), 1u);
    EXPECT_EQ(statusLine(), "Cut Volume2.");
}

}  // namespace
