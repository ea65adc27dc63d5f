/*
 * Adds a pop-up menu and its items to the code generated for a menu field. The menu is created
 * inside the field's constructor call, so the later lines reach it through Menu().
 */
#include "MenuFieldCodeGenerator.h"

#include <CodeText.h>
#include <MenuText.h>
#include <PropertyEntry.h>

TMenuFieldCodeGenerator::TMenuFieldCodeGenerator(TComponent* component)
    : TControlCodeGenerator(component, "BMenuField", "MenuField.h",
          {"Name", "Label", "new BPopUpMenu(\"\")", "ResizingMode", "Flags"}) {}

bool TMenuFieldCodeGenerator::InsertionContructor(TFileRW* header, TFileRW* source) {
    return InsertInclude(header, "PopUpMenu.h") && InsertInclude(header, "MenuItem.h") &&
           TControlCodeGenerator::InsertionContructor(header, source);
}

std::string TMenuFieldCodeGenerator::SetupCode() const {
    const std::string menu = "\t" + ComponentName() + "->Menu()->";
    // Worked out once, as each item is written with this same message expression.
    const std::string message = TPropertyEntry::Message("Message").Code(Property("Message"));
    std::string code;
    for (const std::string& item : TMenuText::Lines(Property("Items")))
        code +=
            menu + "AddItem(new BMenuItem(\"" + EscapedLiteral(item) + "\"," + message + "));\n";
    // The first item starts out marked. Without items the line is left out, since ItemAt(0) would
    // return null in the generated program.
    if (!code.empty())
        code += menu + "ItemAt(0)->SetMarked(true);\n";
    return code;
}

std::string TMenuFieldCodeGenerator::TargetCode() const {
    return "\t" + ComponentName() + "->Menu()->SetTargetForItems(this);\n";
}
