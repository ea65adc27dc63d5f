/*
 * Writes the code that rebuilds a menu bar from its Menus property. SetupCode and TargetCode each
 * parse the property again through Menus and address a menu by its position, so the generated bar
 * must receive its menus in the parsed order.
 */
#include "MenuBarCodeGenerator.h"

#include <CodeText.h>

namespace {

// What adds `item` to its menu.
std::string AddItemCall(const TMenuText::TItem& item) {
    // An empty label stands for a separator, which has no message or shortcut to write.
    if (item.fLabel.empty())
        return "AddSeparatorItem();\n";
    // The label is escaped to fit inside quotes, while the message goes in bare, as an expression
    // for BMessage's constructor.
    return "AddItem(new BMenuItem(\"" + EscapedLiteral(item.fLabel) + "\",new BMessage(" +
           item.fMessage + ")" + TMenuText::ShortcutArguments(item) + "));\n";
}

}  // namespace

TMenuBarCodeGenerator::TMenuBarCodeGenerator(TComponent* component)
    : TControlCodeGenerator(
          component, "BMenuBar", "MenuBar.h", {"Name", "ResizingMode"}, {{"SetFlags", "Flags"}}) {}

bool TMenuBarCodeGenerator::InsertionContructor(TFileRW* header, TFileRW* source) {
    return InsertInclude(header, "MenuItem.h") &&
           TControlCodeGenerator::InsertionContructor(header, source);
}

std::string TMenuBarCodeGenerator::SetupCode() const {
    std::string code;
    const std::vector<TMenuText::TMenu> menus = Menus();
    for (size_t index = 0; index < menus.size(); index++) {
        // The menu is added before its items because SubmenuAt can find it only once it is in the
        // bar. With ABar and a first menu File, the File line comes first, then each item through
        // ABar->SubmenuAt(0)->.
        code += "\t" + ComponentName() + "->AddItem(new BMenu(\"" +
                EscapedLiteral(menus[index].fTitle) + "\"));\n";
        for (const TMenuText::TItem& item : menus[index].fItems)
            code += MenuCall(index) + AddItemCall(item);
    }
    return code;
}

std::string TMenuBarCodeGenerator::TargetCode() const {
    std::string targets;
    const size_t count = Menus().size();
    // SetTargetForItems covers the items of one menu and not those of its submenus, so each menu
    // gets its own line.
    for (size_t index = 0; index < count; index++)
        targets += MenuCall(index) + "SetTargetForItems(this);\n";
    return targets;
}

std::vector<TMenuText::TMenu> TMenuBarCodeGenerator::Menus() const {
    std::vector<TMenuText::TMenu> menus;
    TMenuText::Read(Property("Menus"), &menus);
    return menus;
}

std::string TMenuBarCodeGenerator::MenuCall(size_t index) const {
    return "\t" + ComponentName() + "->SubmenuAt(" + std::to_string(index) + ")->";
}
