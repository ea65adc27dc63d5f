// A menu bar's menus are one text: a title at the margin opens a menu, indented lines are its
// items with their messages and shortcuts; what the text holds is read once, and a text the
// generated code could not build from is refused with its line.
#include <InterfaceDefs.h>
#include <MenuText.h>

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

TEST(MenuTextTest, ReadsMenusItemsSeparatorsAndShortcuts) {
    std::vector<TMenuText::TMenu> menus;
    ASSERT_EQ(TMenuText::Read("File\n\tOpen... = MSG_OPEN Ctrl+o\n  -\n\n  A = B = MSG_AB "
                              "Shift+Alt+Ctrl+1\r\nView\n",
                  &menus),
        "");
    ASSERT_EQ(menus.size(), 2u);
    EXPECT_EQ(menus[0].fTitle, "File");
    EXPECT_EQ(menus[1].fTitle, "View");
    EXPECT_TRUE(menus[1].fItems.empty());
    ASSERT_EQ(menus[0].fItems.size(), 3u);
    const TMenuText::TItem& open = menus[0].fItems[0];
    EXPECT_EQ(open.fLabel, "Open...");
    EXPECT_EQ(open.fMessage, "MSG_OPEN");
    EXPECT_EQ(open.fShortcut, 'O');
    EXPECT_EQ(open.fModifiers, 0u);
    EXPECT_TRUE(menus[0].fItems[1].fLabel.empty());
    // The label runs to the last "=".
    const TMenuText::TItem& both = menus[0].fItems[2];
    EXPECT_EQ(both.fLabel, "A = B");
    EXPECT_EQ(both.fShortcut, '1');
    EXPECT_EQ(both.fModifiers, uint32(B_SHIFT_KEY | B_OPTION_KEY));
    EXPECT_EQ(TMenuText::Messages("File\n  Open = MSG_OPEN\n  -\nEdit\n  Copy = MSG_COPY Ctrl+C"),
        (std::vector<std::string>{"MSG_OPEN", "MSG_COPY"}));
}

TEST(MenuTextTest, RefusesWhatNoMenuCanHoldWithItsLine) {
    const struct {
        const char* text;
        const char* problem;
    } cases[] = {
        {"  Open = MSG_OPEN", "line 1: the item \"Open = MSG_OPEN\" comes before any menu"},
        {"File\n  Open", "line 2: \"Open\" is no item (LABEL = MESSAGE [Ctrl+K]) nor -"},
        {"File\n  = MSG_OPEN", "line 2: \"= MSG_OPEN\" has no label before ="},
        {"File\n\n  Open =  ", "line 3: \"Open\" names no message after ="},
        {"File\n  Open = GO", "line 2: \"GO\" is shorter than four characters"},
        {"File\n  Open = B_OPEN", "line 2: \"B_OPEN\" names a constant of the kit"},
        {"File\n  Open = MSG_OPEN Ctrl+", "line 2: \"Ctrl+\" is no shortcut"},
        {"File\n  Open = MSG_OPEN Meta+O", "line 2: \"Meta+O\" is no shortcut"},
        {"File\n  Open = MSG_OPEN Ctrl+O now", "line 2: \"Ctrl+O now\" is no shortcut"},
        {"File\n  Open = MSG_OPEN Ctrl+O\nEdit\n  Other = MSG_OTHER Ctrl+o",
            "\"Other\" has the shortcut Ctrl+O of \"Open\""},
    };
    for (const auto& each : cases) {
        const std::string problem = TMenuText::Read(each.text);
        EXPECT_EQ(problem.compare(0, std::string(each.problem).size(), each.problem), 0)
            << each.text << ": " << problem;
        EXPECT_TRUE(TMenuText::Messages(each.text).empty()) << each.text;
    }
    // Modifiers tell shortcuts apart.
    EXPECT_EQ(TMenuText::Read("File\n  A = MSG_AAAA Ctrl+O\n  B = MSG_BBBB Shift+Ctrl+O"), "");
}

TEST(MenuTextTest, ItemLinesSkipBlankOnes) {
    EXPECT_EQ(TMenuText::Lines("One\n\n  \nTwo words\r\n"),
        (std::vector<std::string>{"One", "Two words"}));
    EXPECT_TRUE(TMenuText::Lines("").empty());
}

}  // namespace
