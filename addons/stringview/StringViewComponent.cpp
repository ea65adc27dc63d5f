/*
 * Ties a string view's text and alignment to one property table, which supplies the defaults, the
 * allowed alignment names and the conversion of a stored name to the kit's number.
 */
#include "StringViewComponent.h"

#include <ControlCodeGenerator.h>

namespace {

// The alignments a string view takes, with the kit's numbers.
const std::vector<TValueRules::TNamedValue>& Alignments() {
    static const std::vector<TValueRules::TNamedValue> names = {{"B_ALIGN_LEFT", B_ALIGN_LEFT},
        {"B_ALIGN_CENTER", B_ALIGN_CENTER}, {"B_ALIGN_RIGHT", B_ALIGN_RIGHT}};
    return names;
}

}  // namespace

const TPropertyTable& TStringViewComponent::Table() {
    static const TPropertyTable table = TPropertyTable::View(
        {TPropertyEntry::Text("Text", "Text"),
            TPropertyEntry::Enumeration("Alignment", "B_ALIGN_LEFT", Alignments())},
        false, "B_WILL_DRAW");
    return table;
}

// Built with the default text, so that a palette drop takes the size it needs.
TStringViewComponent::TStringViewComponent(
    const char* name, const char* className, BRect frame, TComponent* parent)
    : TViewComponent(Table(), name, className, frame, parent, Table().Find("Text")->fDefault) {
    // The kit's constructor takes no alignment, so that property is paired with a setter instead
    // of joining the arguments, whose order follows the constructor's.
    fCodeGenerator = new TControlCodeGenerator(this, "BStringView", "StringView.h",
        {"Name", "Text", "ResizingMode", "Flags"}, {{"SetAlignment", "Alignment"}});
    // The text went in through the base; the alignment has to be applied separately.
    SetProperty("Alignment", fPropertyList->GetPropertyValue("Alignment"));
}

// Names other than these two change nothing here.
void TStringViewComponent::SetProperty(const std::string& name, const std::string& value) {
    if (name == "Text")
        SetText(value.c_str());
    else if (name == "Alignment")
        SetAlignment(alignment(Table().Find(name)->Number(value)));
}
