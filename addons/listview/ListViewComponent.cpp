/*
 * Shows the Items and SelectionType properties on a live BListView. The constructor applies both
 * through SetProperty, which rebuilds the items from their text. The list keeps bare pointers to
 * objects that fItems owns, so it is emptied before they are destroyed, both on an edit and at
 * destruction.
 */
#include "ListViewComponent.h"

#include "ListViewCodeGenerator.h"

#include <MenuText.h>

namespace {

const std::vector<TValueRules::TNamedValue>& SelectionTypes() {
    static const std::vector<TValueRules::TNamedValue> names = {
        {"B_SINGLE_SELECTION_LIST", B_SINGLE_SELECTION_LIST},
        {"B_MULTIPLE_SELECTION_LIST", B_MULTIPLE_SELECTION_LIST}};
    return names;
}

}  // namespace

const TPropertyTable& TListViewComponent::Table() {
    static const TPropertyTable table = TPropertyTable::View(
        {TPropertyEntry::Lines("Items", "").Rule("one item a line; blank lines are skipped"),
            TPropertyEntry::Message("Message"),
            TPropertyEntry::Enumeration(
                "SelectionType", "B_SINGLE_SELECTION_LIST", SelectionTypes())});
    return table;
}

TListViewComponent::TListViewComponent(
    const char* name, const char* className, BRect frame, TComponent* parent)
    : TViewComponent(Table(), name, className, frame, parent) {
    fCodeGenerator = new TListViewCodeGenerator(this);
    // The base constructor cannot reach this class's SetProperty, since virtual calls made there
    // stop at the base, so these two are applied here.
    for (const char* own : {"Items", "SelectionType"})
        SetProperty(own, fPropertyList->GetPropertyValue(own));
}

TListViewComponent::~TListViewComponent() {
    // fItems is destroyed after this body but before the BListView base, so the list must drop its
    // pointers now.
    MakeEmpty();
}

void TListViewComponent::SetProperty(const std::string& name, const std::string& value) {
    if (name == "SelectionType") {
        SetListType(list_view_type(Table().Find(name)->Number(value)));
    } else if (name == "Items") {
        // MakeEmpty drops the pointers without deleting the items, and clear then frees them; the
        // reverse order would leave the list pointing at freed items.
        MakeEmpty();
        fItems.clear();
        for (const std::string& line : TMenuText::Lines(value)) {
            fItems.push_back(std::make_unique<BStringItem>(line.c_str()));
            AddItem(fItems.back().get());
        }
    }
}
