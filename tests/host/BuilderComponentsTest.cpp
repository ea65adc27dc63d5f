// The "Components" window: the design as a tree, each component under the one holding it, and
// the selection the same in the list and in the design, whichever was clicked.
#include "BuilderDesk.h"

#include <BuilderComponentsWindow.h>
#include <ComponentItem.h>

#include <InterfaceDefs.h>
#include <OutlineListView.h>

#include <ostream>

namespace {

using namespace hosttest;

// Volume stands in the container; Group holds Low and Go.
const char* const kGrouped = R"({
  "container": { "class": "TPanelView", "frame": [0, 0, 400, 300] },
  "components": [
    { "kind": "TSliderComponent", "name": "Volume", "frame": [10, 220, 200, 250] },
    {
      "kind": "TBoxComponent", "name": "Group", "frame": [10, 10, 300, 200],
      "children": [
        { "kind": "TRadioButtonComponent", "name": "Low", "frame": [10, 20, 100, 40] },
        { "kind": "TButtonComponent", "name": "Go", "frame": [210, 20, 280, 44] }
      ]
    }
  ]
}
)";

// An item as the list shows it: its name, its outline level and the name of its superitem.
struct Shown {
    std::string name;
    uint32 level;
    std::string holder;
    bool operator==(const Shown&) const = default;
};

// GoogleTest finds this by argument-dependent lookup and uses it when a comparison of trees fails,
// so an item reads as "Low 1 in Group" instead of raw bytes.
void PrintTo(const Shown& shown, std::ostream* out) {
    *out << shown.name << " " << shown.level << " in " << shown.holder;
}

class BuilderComponentsTest : public BuilderDesk {
public:
    // The base goes first: it points the settings at the test's folder and resets the desktop,
    // which has to be done before a session opens its windows.
    void SetUp() override {
        BuilderDesk::SetUp();
        const fs::path path = folder_ / "grouped.json";
        WriteFile(path, kGrouped);
        open(path);
    }
    // Walks the full list, so items under a collapsed one would count too. The window stays locked
    // while its items are read; if it can't be locked the result is empty and the comparison
    // fails.
    std::vector<Shown> tree() {
        std::vector<Shown> shown;
        TBuilderComponentsWindow* window = session().components();
        if (!window->Lock())
            return shown;
        BOutlineListView* list = window->List();
        for (int32 i = 0; i < list->FullListCountItems(); i++) {
            auto* item = dynamic_cast<TComponentItem*>(list->FullListItemAt(i));
            // An item at level 0 has no superitem; the cast of null stays null, and the holder is
            // then written as "".
            auto* holder = dynamic_cast<TComponentItem*>(list->Superitem(item));
            shown.push_back({item->Name(), item->OutlineLevel(), holder ? holder->Name() : ""});
        }
        window->Unlock();
        return shown;
    }
    // The name of the item selected in the list; empty when none is.
    std::string listSelection() {
        std::string name;
        TBuilderComponentsWindow* window = session().components();
        if (window->Lock()) {
            BOutlineListView* list = window->List();
            // With no selection the index is negative and ItemAt gives null, so the name stays
            // empty.
            if (auto* item = dynamic_cast<TComponentItem*>(list->ItemAt(list->CurrentSelection())))
                name = item->Name();
            window->Unlock();
        }
        return name;
    }
    void clickItem(const std::string& name) {
        // Kept when no item has that name, so the click then lands off the desktop instead of on
        // some other item.
        BPoint where(-1000, -1000);
        TBuilderComponentsWindow* window = session().components();
        if (window->Lock()) {
            BOutlineListView* list = window->List();
            // Unlike tree(), this counts just the items not hidden under a collapsed one, since a
            // click needs an item's frame on the screen.
            for (int32 i = 0; i < list->CountItems(); i++) {
                auto* item = dynamic_cast<TComponentItem*>(list->ItemAt(i));
                if (item != nullptr && item->Name() == name)
                    where = list->ConvertToScreen(list->ItemFrame(i).LeftTop() + BPoint(30, 4));
            }
            // Unlocked before the click, which waits until the windows are idle; the list's window
            // could not handle the press while this thread held its lock.
            window->Unlock();
        }
        click(where);
    }
};

TEST_F(BuilderComponentsTest, TheListShowsTheDesignAsATree) {
    EXPECT_EQ(windowTitled("Components"), session().componentsWindow());
    const std::vector<Shown> grouped = {
        {"Volume", 0, ""}, {"Group", 0, ""}, {"Low", 1, "Group"}, {"Go", 1, "Group"}};
    EXPECT_EQ(tree(), grouped);
    // Group's right edge is at 300, so a drop at x 320 lands on the container and the new item
    // comes last at level 0.
    placeFromPalette(BPoint(320, 20));
    std::vector<Shown> placed = grouped;
    placed.push_back({"ASliderComponent", 0, ""});
    EXPECT_EQ(tree(), placed);
    key(B_DELETE);
    EXPECT_EQ(tree(), grouped);
    key('z', kCtrl);
    EXPECT_EQ(tree(), placed) << "undone, the delete gives the item back";
    editProperty("Name", "Master");
    placed.back().name = "Master";
    EXPECT_EQ(tree(), placed);
}

TEST_F(BuilderComponentsTest, ASelectionInTheListIsTheDesignsAndTheOtherWayRound) {
    EXPECT_EQ(listSelection(), "");
    clickItem("Low");
    EXPECT_EQ(row("Name"), "Low");
    EXPECT_EQ(listSelection(), "Low");
    // Inside Volume, which spans y 220 to 250, and below Group, which ends at 200.
    click(designScreen(BPoint(14, 235)));
    EXPECT_EQ(row("Name"), "Volume");
    EXPECT_EQ(listSelection(), "Volume");
    clickItem("Group");
    EXPECT_EQ(row("Name"), "Group");
    key(B_RIGHT_ARROW);
    EXPECT_EQ(frameOf("Group"), BRect(10, 10, 300, 200))
        << "the keys stay with the list that was clicked";
    click(designScreen(BPoint(390, 290)));
    EXPECT_EQ(listSelection(), "") << "a press on the container selects nothing";
}

}  // namespace
