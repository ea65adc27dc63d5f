/*
 * Supplies the parts of the generated code that a list needs beyond the base generator: extra
 * includes, a member that owns the items, the lines that fill the list and the scroll view around
 * it. The declaration and the fill lines both take the member's name from ItemsMember, so they
 * cannot drift apart.
 */
#include "ListViewCodeGenerator.h"

#include <CodeText.h>
#include <MenuText.h>

TListViewCodeGenerator::TListViewCodeGenerator(TComponent* component)
    : TControlCodeGenerator(component, "BListView", "ListView.h",
          {"Name", "SelectionType", "ResizingMode", "Flags"},
          {{"SetSelectionMessage", "Message"}}) {}

// The member that holds the items comes after the list's own, which the base inserts first.
bool TListViewCodeGenerator::InsertionContructor(TFileRW* header, TFileRW* source) {
    const std::string holder =
        "\t\tstd::vector<std::unique_ptr<BListItem>> " + ItemsMember() + ";\n";
    return InsertInclude(header, "ScrollView.h") && InsertInclude(header, "StringItem.h") &&
           InsertInclude(header, "memory") && InsertInclude(header, "vector") &&
           AddInFunctionPlus(header, kClassLine, kPublicLine, nullptr, holder.c_str()) &&
           TControlCodeGenerator::InsertionContructor(header, source);
}

std::string TListViewCodeGenerator::SetupCode() const {
    std::string code;
    // For a list AList, each item becomes two lines: the first stores a new BStringItem in
    // AItemsAList, the second passes its bare pointer to AList->AddItem.
    for (const std::string& item : TMenuText::Lines(Property("Items")))
        code += "\t" + ItemsMember() + ".emplace_back(new BStringItem(\"" + EscapedLiteral(item) +
                "\"));\n\t" + ComponentName() + "->AddItem(" + ItemsMember() + ".back().get());\n";
    return code;
}

std::string TListViewCodeGenerator::ItemsMember() const {
    return "AItems" + ComponentName();
}

std::string TListViewCodeGenerator::AddedView() const {
    const std::string& name = ComponentName();
    // The arguments after the target are the list's own resizing mode, flags of 0, no horizontal
    // bar and a vertical one.
    return "new BScrollView(\"" + name + "Scroll\"," + name + "," + Property("ResizingMode") +
           ",0,false,true)";
}
