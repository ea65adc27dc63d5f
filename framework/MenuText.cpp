/*
 * Parses the menus text in two passes, first line by line into menus of items, then over the
 * finished result for shortcuts used twice, and hands the result over only when both succeed. A
 * refused text yields the reason instead, and the caller's menus stay as they were. Collecting
 * messages, writing shortcuts back as text or as C++ arguments, and building live menus work from
 * that parsed form. An empty label marks a separator throughout, which stays unambiguous because
 * an item without a label is refused.
 */
#include <MenuText.h>

#include <InterfaceDefs.h>
#include <Menu.h>
#include <MenuItem.h>
#include <ValueRules.h>

#include <cctype>
#include <sstream>

namespace {

const char* const kControl = "Ctrl+";

std::string Trimmed(const std::string& text) {
    const size_t first = text.find_first_not_of(" \t\r");
    if (first == std::string::npos)
        return std::string();
    return text.substr(first, text.find_last_not_of(" \t\r") - first + 1);
}

// "[Shift+][Alt+]Ctrl+K" into the item; false when it is not one.
bool ReadShortcut(std::string text, TMenuText::TItem* item) {
    // Each prefix is tried once, in this order, so Shift+Alt+Ctrl+K is read but Alt+Shift+Ctrl+K
    // is not: after Alt+ goes, the rest still starts with Shift+ and fails the test for Ctrl+.
    // Modifiers are set before that test, so the item is of no use after false.
    for (const auto& [prefix, modifier] :
        {std::pair<const char*, uint32>{"Shift+", B_SHIFT_KEY}, {"Alt+", B_OPTION_KEY}}) {
        const std::string name = prefix;
        if (text.compare(0, name.size(), name) == 0) {
            item->fModifiers |= modifier;
            text.erase(0, name.size());
        }
    }
    const std::string control = kControl;
    if (text.size() != control.size() + 1 || text.compare(0, control.size(), control) != 0 ||
        !std::isalnum(static_cast<unsigned char>(text.back())))
        return false;
    // Capitals make Ctrl+q and Ctrl+Q the same shortcut for the duplicate check in Read.
    item->fShortcut = static_cast<char>(std::toupper(static_cast<unsigned char>(text.back())));
    return true;
}

// An indented line into an item; why it is none, empty when it is one.
std::string ReadItem(const std::string& line, TMenuText::TItem* item) {
    if (line == "-")
        return std::string();
    // The last = splits the line, so a label may hold one: A = B = M_GO gives the label A = B and
    // the message M_GO.
    const size_t equals = line.rfind('=');
    if (equals == std::string::npos)
        return TValueRules::Quoted(line) + " is no item (LABEL = MESSAGE [Ctrl+K]) nor -";
    item->fLabel = Trimmed(line.substr(0, equals));
    if (item->fLabel.empty())
        return TValueRules::Quoted(line) + " has no label before =";
    std::istringstream words(line.substr(equals + 1));
    std::string shortcut;
    words >> item->fMessage;
    // The whole rest of the line is taken as the shortcut, so stray words after Ctrl+K are refused
    // rather than dropped.
    std::getline(words, shortcut);
    shortcut = Trimmed(shortcut);
    if (item->fMessage.empty())
        return TValueRules::Quoted(item->fLabel) + " names no message after =";
    std::string problem = TValueRules::MessageProblem(item->fMessage);
    if (!problem.empty())
        return problem;
    if (!shortcut.empty() && !ReadShortcut(shortcut, item))
        return TValueRules::Quoted(shortcut) +
               " is no shortcut (Ctrl+K, K a letter or digit, after Shift+ or Alt+)";
    return std::string();
}

}  // namespace

std::string TMenuText::Read(const std::string& text, std::vector<TMenu>* menus) {
    std::vector<TMenu> read;
    std::vector<const TItem*> shortcuts;
    std::istringstream lines(text);
    std::string line;
    for (int number = 1; std::getline(lines, line); number++) {
        const std::string content = Trimmed(line);
        if (content.empty())
            continue;
        const std::string where = "line " + std::to_string(number) + ": ";
        // The content is not blank here, so line[0] exists. The margin alone decides: a - without
        // an indent opens a menu titled -, not a separator.
        if (!std::isspace(static_cast<unsigned char>(line[0]))) {
            read.push_back(TMenu{content, {}});
            continue;
        }
        if (read.empty())
            return where + "the item " + TValueRules::Quoted(content) + " comes before any menu";
        TItem item;
        std::string problem = ReadItem(content, &item);
        if (!problem.empty())
            return where + problem;
        read.back().fItems.push_back(item);
    }
    // Runs only once read is complete, because shortcuts holds pointers to its items and a later
    // push_back could move them. Shortcuts must differ across all the menus; Ctrl+Q and
    // Shift+Ctrl+Q may both stand.
    for (const TMenu& menu : read) {
        for (const TItem& item : menu.fItems) {
            if (item.fShortcut == 0)
                continue;
            for (const TItem* other : shortcuts) {
                if (other->fShortcut == item.fShortcut && other->fModifiers == item.fModifiers)
                    return TValueRules::Quoted(item.fLabel) + " has the shortcut " +
                           ShortcutText(item.fShortcut, item.fModifiers) + " of " +
                           TValueRules::Quoted(other->fLabel);
            }
            shortcuts.push_back(&item);
        }
    }
    if (menus != nullptr)
        *menus = std::move(read);
    return std::string();
}

std::vector<std::string> TMenuText::Messages(const std::string& text) {
    std::vector<TMenu> menus;
    std::vector<std::string> messages;
    if (!Read(text, &menus).empty())
        return messages;
    for (const TMenu& menu : menus) {
        for (const TItem& item : menu.fItems) {
            if (!item.fMessage.empty())
                messages.push_back(item.fMessage);
        }
    }
    return messages;
}

std::vector<std::string> TMenuText::Lines(const std::string& text) {
    std::vector<std::string> result;
    std::istringstream lines(text);
    std::string line;
    while (std::getline(lines, line)) {
        // Unlike Read, this keeps the spaces around a line and takes off only the carriage return
        // of a CR LF line end.
        if (!line.empty() && line.back() == '\r')
            line.pop_back();
        if (!Trimmed(line).empty())
            result.push_back(line);
    }
    return result;
}

std::string TMenuText::ShortcutText(char shortcut, uint32 modifiers) {
    return std::string((modifiers & B_SHIFT_KEY) != 0 ? "Shift+" : "") +
           ((modifiers & B_OPTION_KEY) != 0 ? "Alt+" : "") + kControl + shortcut;
}

std::string TMenuText::ShortcutArguments(const TItem& item) {
    if (item.fShortcut == 0)
        return std::string();
    const bool shift = (item.fModifiers & B_SHIFT_KEY) != 0;
    const bool option = (item.fModifiers & B_OPTION_KEY) != 0;
    // Both modifiers on Q give ,'Q',B_SHIFT_KEY | B_OPTION_KEY; none gives ,'Q' and leaves the
    // constructor's default modifiers.
    return std::string(",'") + item.fShortcut + "'" + (shift || option ? "," : "") +
           (shift ? "B_SHIFT_KEY" : "") + (shift && option ? " | " : "") +
           (option ? "B_OPTION_KEY" : "");
}

void TMenuText::Fill(BMenu* bar, const std::vector<TMenu>& menus) {
    for (const TMenu& read : menus) {
        BMenu* menu = new BMenu(read.fTitle.c_str());
        for (const TItem& item : read.fItems) {
            if (item.fLabel.empty())
                menu->AddSeparatorItem();
            else
                menu->AddItem(
                    new BMenuItem(item.fLabel.c_str(), nullptr, item.fShortcut, item.fModifiers));
        }
        // The bar owns the menu once it is added, and the menu its items, so nothing is deleted
        // here.
        bar->AddItem(menu);
    }
}
