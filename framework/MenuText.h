#ifndef KORVALINT_MENU_TEXT_H
#define KORVALINT_MENU_TEXT_H

// The text forms of a menu bar's menus and of a list's or pop-up menu's items, read once for the
// rules, the live view and the generated code alike.
//
// Menus: a line at the left margin opens a menu with that title; an indented line is an item of
// the last menu opened: "LABEL = MESSAGE", optionally followed by a shortcut "Ctrl+K" (K a
// letter or digit, "Shift+" and "Alt+" may come before "Ctrl+"), or "-" for a separator. Blank
// lines are skipped.
#include <SupportDefs.h>

#include <string>
#include <vector>

class BMenu;

class TMenuText {
public:
    struct TItem {
        std::string fLabel;  // empty: a separator
        std::string fMessage;
        char fShortcut = 0;     // 0: none; a letter in capitals
        uint32 fModifiers = 0;  // B_SHIFT_KEY, B_OPTION_KEY besides the command key
    };
    struct TMenu {
        std::string fTitle;
        std::vector<TItem> fItems;
    };

    // Why `text` is no menus text ("line 2: ..."), empty when accepted; `menus` (when given)
    // receives what was read. Each message obeys the message rule, a message is needed, and no
    // two items share a shortcut.
    static std::string Read(const std::string& text, std::vector<TMenu>* menus = nullptr);
    // The messages of the items, in order; none for a text Read refuses.
    static std::vector<std::string> Messages(const std::string& text);
    // The lines of an items text, one item a line, blank lines skipped.
    static std::vector<std::string> Lines(const std::string& text);
    // The shortcut as written in the text ("Shift+Ctrl+Q").
    static std::string ShortcutText(char shortcut, uint32 modifiers);
    // The shortcut as BMenuItem's constructor takes it after the message (",'Q',B_SHIFT_KEY");
    // nothing without one.
    static std::string ShortcutArguments(const TItem& item);
    // Puts the menus of `menus` into `bar` after its items, as a design window shows them:
    // the items send nothing.
    static void Fill(BMenu* bar, const std::vector<TMenu>& menus);
};

#endif
