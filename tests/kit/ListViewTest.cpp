// A list in a scroll view as a person uses it: clicks select (Shift extends, the command key
// toggles in a multiple-selection list), arrows move the selection and scroll it into view, a
// double click and Enter invoke, every message carries an "index" per selected item, the bar
// and the wheel scroll, and only the items in view are drawn.
#include "Picture.h"

#include <AppDefs.h>
#include <ListView.h>
#include <RenderPass.h>
#include <ScrollView.h>
#include <StringItem.h>

#include <gtest/gtest.h>

#include "WindowProbes.h"

#include <string>
#include <vector>

namespace {

enum : uint32 {
    kSelected = 'slct',
    kInvoked = 'invk',
};

// Counts its draws, to see which items a redraw reaches.
class CountingItem : public BStringItem {
public:
    explicit CountingItem(const char* text) : BStringItem(text) {}
    void DrawItem(BView* owner, BRect frame, bool everything) override {
        draws++;
        BStringItem::DrawItem(owner, frame, everything);
    }
    int32 draws = 0;
};

// A window at (100, 100) holding a list of 50 items, 16 units each, 100 high (some six items
// in view), in a scroll view with a vertical bar.
class ListViewTest : public DesktopTest {
protected:
    void Build(list_view_type type) {
        window = new ProbeWindow(BRect(100, 100, 300, 300), "list");
        list = new BListView(BRect(10, 10, 109, 109), "list", type);
        for (int32 index = 0; index < 50; index++) {
            items.push_back(new CountingItem(("Item " + std::to_string(index)).c_str()));
            list->AddItem(items.back());
        }
        list->SetSelectionMessage(new BMessage(kSelected));
        list->SetInvocationMessage(new BMessage(kInvoked));
        scroll = new BScrollView("scroll", list, B_FOLLOW_LEFT | B_FOLLOW_TOP, 0, false, true);
        window->AddChild(scroll);
        shown = std::make_unique<ShownWindow<ProbeWindow>>(window);
    }
    ~ListViewTest() override {
        shown.reset();
        for (CountingItem* item : items)
            delete item;
    }

    // A click in the middle of an item in view, with modifiers held.
    void Click(int32 index, uint32 modifiers = 0, int32 clicks = 1) {
        BPoint point;
        {
            const WindowLock locked(*shown);
            const BRect frame = list->ItemFrame(index);
            point = list->ConvertToScreen(BPoint(20, (frame.top + frame.bottom) / 2));
        }
        desktop.MoveMouse(point);
        if (modifiers != 0)
            desktop.PressKey("", modifiers);  // holds the modifiers, as the display reports them
        ASSERT_EQ(desktop.PressMouse(B_PRIMARY_MOUSE_BUTTON, clicks), B_OK);
        ReleaseAt(point, shown->Messenger());
    }
    // The "index" fields of each message with `what`, in order.
    std::vector<std::vector<int32>> Indices(uint32 what) {
        shown->WaitIdle();
        const WindowLock locked(*shown);
        std::vector<std::vector<int32>> all;
        for (const BMessage& message : window->messages) {
            if (message.what != what)
                continue;
            std::vector<int32> indices;
            int32 index = 0;
            for (int32 at = 0; message.FindInt32("index", at, &index) == B_OK; at++)
                indices.push_back(index);
            all.push_back(indices);
        }
        return all;
    }
    float Top() {
        const WindowLock locked(*shown);
        return list->Bounds().top;
    }

    ProbeWindow* window = nullptr;
    BListView* list = nullptr;
    BScrollView* scroll = nullptr;
    std::vector<CountingItem*> items;
    std::unique_ptr<ShownWindow<ProbeWindow>> shown;
};

TEST_F(ListViewTest, AScrollViewTakesItsTargetsPlaceAndItsBarSpansTheItems) {
    Build(B_SINGLE_SELECTION_LIST);
    const WindowLock locked(*shown);
    EXPECT_EQ(scroll->Frame(), BRect(8, 8, 111 + B_V_SCROLL_BAR_WIDTH, 111));
    EXPECT_EQ(list->Frame(), BRect(2, 2, 101, 101));
    EXPECT_EQ(scroll->Target(), list);
    BScrollBar* bar = scroll->ScrollBar(B_VERTICAL);
    ASSERT_NE(bar, nullptr);
    EXPECT_EQ(list->ScrollBar(B_VERTICAL), bar);
    EXPECT_EQ(scroll->ScrollBar(B_HORIZONTAL), nullptr);
    float min = -1;
    float max = -1;
    bar->GetRange(&min, &max);
    EXPECT_EQ(min, 0);
    EXPECT_EQ(max, 50 * 16 - 100);
    EXPECT_FLOAT_EQ(bar->Proportion(), 100.0f / 800);
    EXPECT_EQ(list->ItemFrame(3), BRect(0, 48, 99, 63));
    EXPECT_EQ(list->IndexOf(BPoint(5, 63)), 3);
    EXPECT_EQ(list->IndexOf(BPoint(5, 800)), -1);
}

TEST_F(ListViewTest, AClickSelectsOneItemAndSendsItsIndex) {
    Build(B_SINGLE_SELECTION_LIST);
    Click(2);
    Click(4, B_SHIFT_KEY);  // a single-selection list does not extend
    Click(4);               // no change, no message
    EXPECT_EQ(Indices(kSelected), (std::vector<std::vector<int32>>{{2}, {4}}));
    const WindowLock locked(*shown);
    EXPECT_EQ(list->CurrentSelection(), 4);
    EXPECT_EQ(list->CurrentSelection(1), -1);
    EXPECT_TRUE(list->IsFocus());
}

TEST_F(ListViewTest, ShiftExtendsAndTheCommandKeyTogglesInAMultipleSelectionList) {
    Build(B_MULTIPLE_SELECTION_LIST);
    Click(1);
    Click(3, B_SHIFT_KEY);
    Click(2, B_COMMAND_KEY);
    Click(5, B_COMMAND_KEY);
    EXPECT_EQ(
        Indices(kSelected), (std::vector<std::vector<int32>>{{1}, {1, 2, 3}, {1, 3}, {1, 3, 5}}));
}

TEST_F(ListViewTest, ArrowsMoveTheSelectionAndScrollItIntoView) {
    Build(B_MULTIPLE_SELECTION_LIST);
    Click(4);
    for (int32 press = 0; press < 3; press++)
        ASSERT_EQ(desktop.PressKey("\x1f"), B_OK);  // down
    ASSERT_EQ(desktop.PressKey("\x1f", B_SHIFT_KEY), B_OK);
    ASSERT_EQ(desktop.PressKey("\x1e"), B_OK);  // up, alone again
    EXPECT_EQ(
        Indices(kSelected), (std::vector<std::vector<int32>>{{4}, {5}, {6}, {7}, {7, 8}, {7}}));
    // Item 8 (to 143) went below the view's 100 units; it scrolled so that it just fits.
    EXPECT_EQ(Top(), 144 - 100);
    ASSERT_EQ(desktop.PressKey("\x01"), B_OK);  // Home
    shown->Wait();
    EXPECT_EQ(Top(), 0);
}

TEST_F(ListViewTest, ADoubleClickAndEnterInvokeWithTheSelection) {
    Build(B_SINGLE_SELECTION_LIST);
    Click(3);
    Click(3, 0, 2);
    ASSERT_EQ(desktop.PressKey("\n"), B_OK);
    EXPECT_EQ(Indices(kInvoked), (std::vector<std::vector<int32>>{{3}, {3}}));
}

TEST_F(ListViewTest, TheWheelAndTheBarScrollTheList) {
    Build(B_SINGLE_SELECTION_LIST);
    Click(0);
    ASSERT_EQ(desktop.TurnWheel(0, 1), B_OK);
    shown->Wait();
    EXPECT_EQ(Top(), 3 * 16);
    {
        const WindowLock locked(*shown);
        scroll->ScrollBar(B_VERTICAL)->SetValue(10000);
    }
    EXPECT_EQ(Top(), 700);
    EXPECT_EQ(Indices(kSelected), (std::vector<std::vector<int32>>{{0}}));
}

TEST_F(ListViewTest, OnlyTheItemsInViewAreDrawnAndTheSelectedOneIsHighlighted) {
    Build(B_SINGLE_SELECTION_LIST);
    {
        const WindowLock locked(*shown);
        list->Select(21);
        list->ScrollTo(0, 20 * 16);
    }
    // The redraws those queued run without a picture first.
    shown->WaitIdle();
    {
        const WindowLock locked(*shown);
        for (CountingItem* item : items)
            item->draws = 0;
    }
    auto picture = std::make_unique<Picture>(201, 201);
    cairo_t* context = cairo_create(picture->Surface());
    {
        const WindowLock locked(*shown);
        RenderPass::DrawWindow(window, context, BPoint(0, 0));
    }
    cairo_destroy(context);
    int32 drawn = 0;
    for (int32 index = 0; index < 50; index++) {
        drawn += items[index]->draws;
        if (index < 20 || index > 26) {
            EXPECT_EQ(items[index]->draws, 0) << index;
        }
    }
    EXPECT_EQ(drawn, 7);  // 20 to 26: 100 units from 320
    // Item 21 stands 16 below the list's top (window y 10), from 26 to 41.
    const rgb_color selected = ui_color(B_LIST_SELECTED_BACKGROUND_COLOR);
    // Right of the texts, only the selected row has its colour.
    EXPECT_EQ(picture->ColourBounds(BRect(80, 10, 109, 109), selected), BRect(80, 26, 109, 41));
    EXPECT_TRUE(picture->InkBounds(BRect(10, 26, 79, 41), selected).IsValid());
}

}  // namespace
