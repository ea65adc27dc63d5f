#include "TextControlComponent.h"

#include <ControlCodeGenerator.h>

namespace {

// The divider the kit places after the label itself; SetDivider knows no such value.
const char* const kAfterLabel = "-1";

}  // namespace

const TPropertyTable& TTextControlComponent::Table() {
    static const TPropertyTable table = TPropertyTable::Control({TPropertyEntry::Text("Text", ""),
        TPropertyEntry::Int32("Divider", kAfterLabel, -1, 10000)});
    return table;
}

// Built without its texts or message: the defaults are shown on it from the table.
TTextControlComponent::TTextControlComponent(
    const char* name, const char* className, BRect frame, TComponent* parent)
    : TViewComponent(Table(), name, className, frame, parent, nullptr, nullptr, nullptr) {
    fCodeGenerator = new TControlCodeGenerator(this, "BTextControl", "TextControl.h",
        {"Name", "Label", "Text", "Message", "ResizingMode", "Flags"},
        {{"SetDivider", "Divider", kAfterLabel}});
    for (const char* own : {"Text", "Divider"})
        SetProperty(own, fPropertyList->GetPropertyValue(own));
}

void TTextControlComponent::SetProperty(const std::string& name, const std::string& value) {
    if (name == "Text")
        SetText(value.c_str());
    else if (name == "Divider" && value != kAfterLabel)
        SetDivider(Table().Find(name)->Number(value));
}
