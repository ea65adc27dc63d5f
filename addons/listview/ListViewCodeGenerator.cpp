#include "ListViewCodeGenerator.h"

#include <CodeText.h>
#include <MenuText.h>

TListViewCodeGenerator::TListViewCodeGenerator(TComponent* component)
    : TControlCodeGenerator(component, "BListView", "ListView.h",
          {"Name", "SelectionType", "ResizingMode", "Flags"},
          {{"SetSelectionMessage", "Message"}}) {}

bool TListViewCodeGenerator::InsertionContructor(TFileRW* header, TFileRW* source) {
    return InsertInclude(header, "ScrollView.h") && InsertInclude(header, "StringItem.h") &&
           TControlCodeGenerator::InsertionContructor(header, source);
}

std::string TListViewCodeGenerator::SetupCode() const {
    std::string code;
    for (const std::string& item : TMenuText::Lines(Property("Items")))
        code += "\t" + ComponentName() + "->AddItem(new BStringItem(\"" + EscapedLiteral(item) +
                "\"));\n";
    return code;
}

std::string TListViewCodeGenerator::AddedView() const {
    const std::string& name = ComponentName();
    return "new BScrollView(\"" + name + "Scroll\"," + name + "," + Property("ResizingMode") +
           ",0,false,true)";
}
