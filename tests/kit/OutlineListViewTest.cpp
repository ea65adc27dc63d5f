// An outline list: subitems under their superitems, hidden while it is collapsed (and no longer
// selected), a latch that a click opens and closes, arrows that expand and collapse; and a
// status bar's value, texts and messages.
#include <AppDefs.h>
#include <OutlineListView.h>
#include <StatusBar.h>
#include <StringItem.h>

#include <gtest/gtest.h>

#include "WindowProbes.h"

#include <memory>
#include <string>
#include <vector>

namespace {

// Fruit (Apple, Pear > Conference), Vegetables (Leek), as a window at (100, 100) shows them.
class OutlineListViewTest : public DesktopTest {
protected:
    // The window comes from new and is handed to shown below. The list is filled before the window
    // is shown; after that the tests hold a WindowLock around their calls to the list.
    OutlineListViewTest() : window(new ProbeWindow(BRect(100, 100, 300, 300), "outline")) {
        list = new BOutlineListView(BRect(10, 10, 189, 189), "outline");
        for (const char* name : {"Fruit", "Apple", "Pear", "Conference", "Vegetables", "Leek"})
            items.push_back(std::make_unique<BStringItem>(name));
        list->AddItem(items[0].get());
        list->AddUnder(items[1].get(), items[0].get());
        // A new subitem goes after those already under the same superitem, so Pear follows Apple
        // and the full list reads in the order of the names above.
        list->AddUnder(items[2].get(), items[0].get());
        list->AddUnder(items[3].get(), items[2].get());
        list->AddItem(items[4].get());
        list->AddUnder(items[5].get(), items[4].get());
        list->SetSelectionMessage(new BMessage('slct'));
        window->AddChild(list);
        shown = std::make_unique<ShownWindow<ProbeWindow>>(window);
    }
    // The window goes first, while the items its list points at still exist.
    ~OutlineListViewTest() override { shown.reset(); }

    // Returns the texts of the rows on view from top to bottom, since CountItems and ItemAt leave
    // out what a collapsed item hides. With Fruit collapsed it gives three names of the six items.
    // It takes the lock itself and copies the texts, so the result can be compared after the lock
    // is released.
    std::vector<std::string> Shown() {
        const WindowLock locked(*shown);
        std::vector<std::string> names;
        for (int32 index = 0; index < list->CountItems(); index++)
            names.push_back(static_cast<BStringItem*>(list->ItemAt(index))->Text());
        return names;
    }
    // Turns a point of the list into one for the mouse probes. The window starts at (100, 100) and
    // the list at (10, 10) in it, so (5, 7) becomes (115, 117).
    BPoint Screen(BPoint inList) {
        const WindowLock locked(*shown);
        return list->ConvertToScreen(inList);
    }

    ProbeWindow* window;
    BOutlineListView* list;
    // The list gets bare pointers to these; the fixture keeps the ownership.
    std::vector<std::unique_ptr<BStringItem>> items;
    std::unique_ptr<ShownWindow<ProbeWindow>> shown;
};

TEST_F(OutlineListViewTest, SubitemsFollowTheirSuperitemsOneLevelDeeper) {
    const WindowLock locked(*shown);
    EXPECT_EQ(list->FullListCountItems(), 6);
    // Levels count from 0: Fruit is 0, Pear 1 and Conference 2.
    EXPECT_EQ(items[3]->OutlineLevel(), 2u);
    EXPECT_EQ(list->Superitem(items[3].get()), items[2].get());
    EXPECT_EQ(list->Superitem(items[0].get()), nullptr);
    // With true only the direct subitems count, Apple and Pear; with false Conference, one level
    // further down, counts too.
    EXPECT_EQ(list->CountItemsUnder(items[0].get(), true), 2);
    EXPECT_EQ(list->CountItemsUnder(items[0].get(), false), 3);
    EXPECT_EQ(list->ItemUnderAt(items[0].get(), true, 1), items[2].get());
    EXPECT_EQ(list->FullListIndexOf(items[4].get()), 4);
}

TEST_F(OutlineListViewTest, ACollapsedItemHidesItsSubtreeAndItsSelection) {
    {
        const WindowLock locked(*shown);
        // Select takes an index among the visible rows. Nothing is collapsed yet, so it equals the
        // index in the full list.
        list->Select(3);  // Conference
        list->Collapse(items[0].get());
        EXPECT_EQ(list->CurrentSelection(), -1);
        EXPECT_FALSE(items[3]->IsSelected());
    }
    EXPECT_EQ(Shown(), (std::vector<std::string>{"Fruit", "Vegetables", "Leek"}));
    {
        const WindowLock locked(*shown);
        list->Expand(items[0].get());
        // Fruit is open again and Pear closed, so one leaf is hidden below an item that is itself
        // visible.
        list->Collapse(items[2].get());
    }
    EXPECT_EQ(Shown(), (std::vector<std::string>{"Fruit", "Apple", "Pear", "Vegetables", "Leek"}));
    {
        const WindowLock locked(*shown);
        // Removing a superitem takes its whole subtree along, including Conference, hidden at that
        // moment: 6 - 4 leaves 2.
        list->RemoveItem(items[0].get());
        EXPECT_EQ(list->FullListCountItems(), 2);
    }
    EXPECT_EQ(Shown(), (std::vector<std::string>{"Vegetables", "Leek"}));
}

TEST_F(OutlineListViewTest, TheLatchAndTheArrowsExpandAndCollapse) {
    // Fruit's latch stands at the left of its row: a click there collapses, away from it selects.
    PressAt(Screen(BPoint(5, 7)), shown->Messenger());
    ReleaseAt(Screen(BPoint(5, 7)), shown->Messenger());
    EXPECT_EQ(Shown(), (std::vector<std::string>{"Fruit", "Vegetables", "Leek"}));
    // This click selects Fruit without opening it, which gives the arrow keys below an item to
    // work on.
    PressAt(Screen(BPoint(60, 7)), shown->Messenger());
    ReleaseAt(Screen(BPoint(60, 7)), shown->Messenger());
    ASSERT_EQ(desktop.PressKey("\x1d"), B_OK);  // right
    // The key is handled in the window's thread, so the rows are read after that work is done.
    shown->Wait();
    EXPECT_EQ(Shown().size(), 6u);
    ASSERT_EQ(desktop.PressKey("\x1c"), B_OK);  // left
    shown->Wait();
    EXPECT_EQ(Shown().size(), 3u);
}

TEST(StatusBarTest, TheValueStaysWithinItsMaximumAndTheMessagesMoveIt) {
    BStatusBar bar(BRect(0, 0, 199, 40), "progress", "Copying: ", " files");
    bar.SetMaxValue(50);
    bar.Update(20, "a.txt", "3");
    EXPECT_EQ(bar.CurrentValue(), 20);
    EXPECT_STREQ(bar.Text(), "a.txt");
    EXPECT_STREQ(bar.TrailingText(), "3");
    // 20 + 100 would be 120 and is cut to the maximum of 50. Leaving out the texts keeps the old
    // ones.
    bar.Update(100);
    EXPECT_EQ(bar.CurrentValue(), 50);
    EXPECT_STREQ(bar.Text(), "a.txt");
    // The message is handed straight to MessageReceived, so no looper is needed. A reset takes the
    // value to 0, sets the new label and empties the text.
    BMessage reset(B_RESET_STATUS_BAR);
    reset.AddString("text", "Moving: ");
    bar.MessageReceived(&reset);
    EXPECT_EQ(bar.CurrentValue(), 0);
    EXPECT_STREQ(bar.Label(), "Moving: ");
    EXPECT_STREQ(bar.Text(), "");
    BMessage update(B_UPDATE_STATUS_BAR);
    // The delta is added to the value the reset left: 0 + 5.
    update.AddFloat("delta", 5);
    bar.MessageReceived(&update);
    EXPECT_EQ(bar.CurrentValue(), 5);
    // The bar runs under the text row, 16 high.
    EXPECT_EQ(bar.BarFrame(), BRect(0, 14, 199, 29));
}

}  // namespace
