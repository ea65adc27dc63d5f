// Menus as a person uses them: a press on a bar's title opens its menu below it, the button let
// go of over an item invokes it (with "index"), a click keeps the menu open for a second click,
// a press elsewhere or Escape closes it, the command key with Escape opens the first menu, the
// arrow keys move through the open menus and Enter or an item's letter chooses, submenus open
// beside their items, shortcuts choose
// items of the key menu bar, a menu field shows and marks its choice, and a pop-up menu's Go
// tracks the pointer in its caller's thread.
#include "Picture.h"

#include <AppDefs.h>
#include <MenuBar.h>
#include <MenuField.h>
#include <MenuItem.h>
#include <MenuSession.h>
#include <PopUpMenu.h>
#include <SeparatorItem.h>

#include <gtest/gtest.h>

#include "WindowProbes.h"

#include <filesystem>
#include <string>
#include <unistd.h>

namespace {

enum : uint32 {
    kNew = 'new ',
    kOpen = 'open',
    kQuit = 'quit',
    kRecent = 'rcnt',
    kCopy = 'copy',
};

// A window at (100, 100) with a bar of File (New, Open, a separator, Recent > Notes, Quit)
// and Edit (Copy).
class MenuTest : public DesktopTest {
protected:
    MenuTest() : window(new ProbeWindow(BRect(100, 100, 400, 300), "menus")) {
        bar = new BMenuBar(BRect(0, 0, 300, 10), "bar");
        file = new BMenu("File");
        file->AddItem(new BMenuItem("New", new BMessage(kNew), 'N'));
        file->AddItem(new BMenuItem("Open", new BMessage(kOpen), 'O', B_SHIFT_KEY));
        file->AddSeparatorItem();
        recent = new BMenu("Recent");
        recent->AddItem(new BMenuItem("Notes", new BMessage(kRecent)));
        file->AddItem(recent);
        file->AddItem(new BMenuItem("Quit", new BMessage(kQuit), 'Q'));
        bar->AddItem(file);
        auto* edit = new BMenu("Edit");
        edit->AddItem(new BMenuItem("Copy", new BMessage(kCopy), 'C'));
        bar->AddItem(edit);
        window->AddChild(bar);
        shown = std::make_unique<ShownWindow<ProbeWindow>>(window);
    }
    // Whatever menu a failed test left open closes before the next test opens one.
    ~MenuTest() override { MenuSession::Close(); }

    // The screen point at the middle of an item of the bar or of an open menu.
    BPoint Middle(BRect screenFrame) {
        return BPoint(
            (screenFrame.left + screenFrame.right) / 2, (screenFrame.top + screenFrame.bottom) / 2);
    }
    BRect TitleFrame(int32 index) {
        const WindowLock locked(*shown);
        return bar->ConvertToScreen(bar->ItemAt(index)->Frame());
    }
    // An item of a menu shown in its own window, in screen coordinates.
    BRect ItemFrame(BMenu* menu, int32 index) {
        BWindow* menuWindow = menu->Window();
        EXPECT_NE(menuWindow, nullptr) << menu->Name() << " is not open";
        if (menuWindow == nullptr)
            return BRect();
        const WindowLock locked{BMessenger(menuWindow)};
        return menu->ConvertToScreen(menu->ItemAt(index)->Frame());
    }
    // The commands the window got, in order.
    std::vector<uint32> Commands() {
        shown->WaitIdle();
        const WindowLock locked(*shown);
        std::vector<uint32> commands;
        for (const BMessage& message : window->messages)
            commands.push_back(message.what);
        return commands;
    }
    // Until the windows the desktop shows are `count`: the menus' own come and go.
    void WaitForWindows(int32 count) {
        for (int32 round = 0; round < 1000 && desktop.CountWindows() != count; round++)
            WaitAll();
        EXPECT_EQ(desktop.CountWindows(), count);
    }
    // Lets go of the button over an open menu's item. The release reaches the menu and the
    // bar, whichever handles it first closes the menu, so the other may find it gone.
    void LetGoAt(BPoint screenPoint) {
        desktop.MoveMouse(screenPoint);
        desktop.ReleaseMouse();
        WaitAll();
    }
    void WaitAll() {
        for (int32 index = 0; index < desktop.CountWindows(); index++)
            desktop.WaitUntilIdle(desktop.WindowAt(index));
    }

    ProbeWindow* window;
    BMenuBar* bar;
    BMenu* file;
    BMenu* recent;
    std::unique_ptr<ShownWindow<ProbeWindow>> shown;
};

TEST_F(MenuTest, TheBarLaysItsTitlesOutInARowAndBecomesTheKeyMenuBar) {
    const WindowLock locked(*shown);
    EXPECT_EQ(window->KeyMenuBar(), bar);
    EXPECT_EQ(bar->Frame(), BRect(0, 0, 300, 19));
    const BRect first = bar->ItemAt(0)->Frame();
    const BRect second = bar->ItemAt(1)->Frame();
    EXPECT_EQ(first.left, 0);
    EXPECT_EQ(second.left, first.right + 1);
    EXPECT_EQ(first.Height(), 19);
    EXPECT_EQ(file->Superitem(), bar->ItemAt(0));
    EXPECT_EQ(recent->Supermenu(), file);
    EXPECT_EQ(bar->FindItem(kRecent)->Menu(), recent);
    EXPECT_EQ(bar->FindItem("Copy")->Command(), kCopy);
}

TEST_F(MenuTest, APressOpensTheMenuBelowItsTitleAndLettingGoOverAnItemInvokesIt) {
    const BRect title = TitleFrame(0);
    PressAt(Middle(title), shown->Messenger());
    ASSERT_NE(file->Window(), nullptr);
    {
        const WindowLock locked(BMessenger(file->Window()));
        EXPECT_EQ(file->Window()->Frame().LeftTop(), BPoint(title.left, title.bottom + 1));
    }
    const BRect open = ItemFrame(file, 1);
    desktop.MoveMouse(Middle(TitleFrame(0)) + BPoint(0, 5));
    desktop.MoveMouse(Middle(open));
    LetGoAt(Middle(open));
    ASSERT_EQ(Commands(), std::vector<uint32>{kOpen});
    const WindowLock locked(*shown);
    int32 index = -1;
    void* source = nullptr;
    EXPECT_EQ(window->messages[0].FindInt32("index", &index), B_OK);
    EXPECT_EQ(index, 1);
    EXPECT_EQ(window->messages[0].FindPointer("source", &source), B_OK);
    EXPECT_EQ(source, file->ItemAt(1));
}

TEST_F(MenuTest, AClickKeepsTheMenuOpenForASecondClickOnAnItem) {
    const BPoint title = Middle(TitleFrame(0));
    PressAt(title, shown->Messenger());
    ReleaseAt(title, shown->Messenger());
    WaitForWindows(2);
    const BRect quit = ItemFrame(file, 4);
    desktop.MoveMouse(Middle(quit));
    PressAt(Middle(quit), BMessenger(file->Window()));
    LetGoAt(Middle(quit));
    EXPECT_EQ(Commands(), std::vector<uint32>{kQuit});
    WaitForWindows(1);
}

TEST_F(MenuTest, APressElsewhereOrEscapeClosesTheMenuWithoutChoosing) {
    const BPoint title = Middle(TitleFrame(1));
    PressAt(title, shown->Messenger());
    ReleaseAt(title, shown->Messenger());
    WaitForWindows(2);
    PressAt(BPoint(300, 250), shown->Messenger());
    ReleaseAt(BPoint(300, 250), shown->Messenger());
    WaitForWindows(1);
    PressAt(title, shown->Messenger());
    ReleaseAt(title, shown->Messenger());
    WaitForWindows(2);
    ASSERT_EQ(desktop.PressKey("\x1b"), B_OK);
    WaitForWindows(1);
    EXPECT_EQ(Commands(), std::vector<uint32>{});
}

TEST_F(MenuTest, TheArrowKeysMoveThroughTheOpenMenusAndEnterChoosesTheHighlightedItem) {
    const std::string down = "\x1f", up = "\x1e", right = "\x1d", left = "\x1c", enter = "\n";
    struct Case {
        std::vector<std::string> keys;
        uint32 chosen;
    };
    const std::vector<Case> cases = {
        {{down, down, enter}, kOpen},
        {{up, enter}, kQuit},                         // round from the top to the last item
        {{down, down, down, right, enter}, kRecent},  // over the separator into the submenu
        {{down, down, down, right, left, up, enter}, kOpen},  // left closes the submenu only
        {{right, enter}, kCopy},        // past the chain's end: the bar's next menu
        {{right, left, " "}, kNew},     // and back, its first item highlighted
    };
    const BPoint title = Middle(TitleFrame(0));
    for (const Case& c : cases) {
        PressAt(title, shown->Messenger());
        ReleaseAt(title, shown->Messenger());
        WaitForWindows(2);
        for (const std::string& key : c.keys) {
            ASSERT_EQ(desktop.PressKey(key.c_str()), B_OK);
            WaitAll();
        }
        WaitForWindows(1);
        const std::vector<uint32> commands = Commands();
        ASSERT_FALSE(commands.empty());
        EXPECT_EQ(commands.back(), c.chosen) << c.keys.size() << " keys";
    }
    EXPECT_EQ(Commands().size(), cases.size());
}

TEST_F(MenuTest, TheCommandKeyWithEscapeOpensTheFirstMenuAndLettersChooseTheirItems) {
    {
        const WindowLock locked(*shown);
        file->FindItem(kOpen)->SetTrigger('p');
    }
    const std::vector<std::pair<std::vector<std::string>, uint32>> cases = {
        {{"\n"}, kNew},       // the first item highlighted
        {{"q"}, kQuit},        // an item without a trigger: its label's first letter
        {{"P"}, kOpen},        // a trigger, in either case
        {{"r", "n"}, kRecent}, // a submenu opens, and its own letters choose there
        {{"x", "o", "\x1d", "\n"}, kCopy},  // no item's letter does nothing ("o": Open's is "p")
    };
    for (const auto& [keys, chosen] : cases) {
        ASSERT_EQ(desktop.PressKey("\x1b", B_COMMAND_KEY), B_OK);
        WaitForWindows(2);
        for (const std::string& key : keys) {
            ASSERT_EQ(desktop.PressKey(key.c_str()), B_OK);
            WaitAll();
        }
        WaitForWindows(1);
        const std::vector<uint32> commands = Commands();
        ASSERT_FALSE(commands.empty());
        EXPECT_EQ(commands.back(), chosen) << keys.front();
    }
    EXPECT_EQ(Commands().size(), cases.size());
}

TEST_F(MenuTest, ASubmenuOpensBesideItsItemAndItsItemsInvoke) {
    PressAt(Middle(TitleFrame(0)), shown->Messenger());
    const BRect item = ItemFrame(file, 3);
    desktop.MoveMouse(Middle(item));
    WaitForWindows(3);
    ASSERT_NE(recent->Window(), nullptr);
    const BRect notes = ItemFrame(recent, 0);
    EXPECT_EQ(notes.left, item.right + 2);
    desktop.MoveMouse(BPoint(item.right + 4, item.top + 2));
    desktop.MoveMouse(Middle(notes));
    LetGoAt(Middle(notes));
    EXPECT_EQ(Commands(), std::vector<uint32>{kRecent});
    WaitForWindows(1);
}

TEST_F(MenuTest, ShortcutsChooseTheKeyMenuBarsItemsAndDisabledOnesDoNothing) {
    ASSERT_EQ(desktop.PressKey("n", B_COMMAND_KEY), B_OK);
    ASSERT_EQ(desktop.PressKey("O", B_COMMAND_KEY | B_SHIFT_KEY), B_OK);
    ASSERT_EQ(desktop.PressKey("o", B_COMMAND_KEY), B_OK);  // Open wants Shift
    ASSERT_EQ(desktop.PressKey("c", B_COMMAND_KEY), B_OK);
    shown->Wait();
    {
        const WindowLock locked(*shown);
        bar->FindItem(kCopy)->SetEnabled(false);
    }
    ASSERT_EQ(desktop.PressKey("c", B_COMMAND_KEY), B_OK);
    EXPECT_EQ(Commands(), (std::vector<uint32>{kNew, kOpen, kCopy}));
}

TEST_F(MenuTest, AnOpenMenuIsDrawnWithTheItemUnderThePointerHighlighted) {
    PressAt(Middle(TitleFrame(0)), shown->Messenger());
    const BRect item = ItemFrame(file, 0);
    desktop.MoveMouse(Middle(item));
    WaitAll();
    const std::string path = testing::TempDir() + "menu-" + std::to_string(getpid()) + ".png";
    ASSERT_EQ(desktop.WriteScreenshot(BMessenger(file->Window()), path.c_str()), B_OK);
    Picture picture(path);
    std::filesystem::remove(path);
    ASSERT_TRUE(picture.IsValid());
    const rgb_color selected = ui_color(B_MENU_SELECTED_BACKGROUND_COLOR);
    BRect local;
    {
        const WindowLock locked(BMessenger(file->Window()));
        local = file->ItemAt(0)->Frame();
    }
    EXPECT_EQ(
        picture.At(static_cast<int>(local.right) - 2, static_cast<int>(local.top) + 2), selected);
    EXPECT_EQ(
        picture.ColourBounds(BRect(0, 0, picture.Width() - 1, picture.Height() - 1), selected).top,
        local.top);
    // Its label is drawn in the menu's text colour.
    EXPECT_TRUE(picture.InkBounds(local.InsetByCopy(2, 2), selected).IsValid());
    LetGoAt(Middle(item));
    EXPECT_EQ(Commands(), std::vector<uint32>{kNew});
}

TEST_F(MenuTest, AMenuFieldShowsTheMarkedItemAndMarksTheOneChosen) {
    auto* popUp = new BPopUpMenu("size");
    popUp->AddItem(new BMenuItem("Small", new BMessage('smal')));
    auto* large = new BMenuItem("Large", new BMessage('larg'));
    popUp->AddItem(large);
    popUp->ItemAt(0)->SetMarked(true);
    auto* field = new BMenuField(BRect(10, 50, 200, 70), "field", "Size", popUp);
    BMenuBar* fieldBar = nullptr;
    {
        const WindowLock locked(*shown);
        window->AddChild(field);
        fieldBar = field->MenuBar();
        EXPECT_EQ(window->KeyMenuBar(), bar);
        EXPECT_STREQ(field->MenuItem()->Label(), "Small");
        EXPECT_EQ(fieldBar->Frame().left, field->Divider());
    }
    BRect button;
    {
        const WindowLock locked(*shown);
        button = fieldBar->ConvertToScreen(fieldBar->ItemAt(0)->Frame());
    }
    PressAt(Middle(button), shown->Messenger());
    const BRect second = ItemFrame(popUp, 1);
    EXPECT_EQ(second.left, button.left + 1);
    desktop.MoveMouse(Middle(second));
    LetGoAt(Middle(second));
    EXPECT_EQ(Commands(), std::vector<uint32>{'larg'});
    const WindowLock locked(*shown);
    EXPECT_TRUE(large->IsMarked());
    EXPECT_FALSE(popUp->ItemAt(0)->IsMarked());
    EXPECT_STREQ(field->MenuItem()->Label(), "Large");
}

TEST_F(MenuTest, GoTracksThePointerInItsCallersThreadAndReturnsTheChoice) {
    auto* popUp = new BPopUpMenu("context", false, false);
    popUp->AddItem(new BMenuItem("Cut", new BMessage('cut ')));
    popUp->AddItem(new BMenuItem("Paste", new BMessage('past')));
    popUp->SetTargetForItems(window);
    // The held button goes down the menu, and up over Paste: 1 + 18 + half of 18 below its top.
    const BPoint top(150, 150);
    desktop.ScriptMouse({{top + BPoint(5, 5), B_PRIMARY_MOUSE_BUTTON},
        {top + BPoint(10, 28), B_PRIMARY_MOUSE_BUTTON}, {top + BPoint(10, 28), 0}});
    BMenuItem* chosen = popUp->Go(top, true);
    ASSERT_NE(chosen, nullptr);
    EXPECT_STREQ(chosen->Label(), "Paste");
    EXPECT_EQ(desktop.CountScriptedStates(), 0);
    EXPECT_EQ(Commands(), std::vector<uint32>{'past'});
    WaitForWindows(1);
    delete popUp;
}

}  // namespace
