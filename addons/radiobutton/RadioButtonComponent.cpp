#include "RadioButtonComponent.h"

#include <ControlCodeGenerator.h>

const TPropertyTable& TRadioButtonComponent::Table() {
    static const TPropertyTable table =
        TPropertyTable::Control({TPropertyEntry::Int32("Value", "0", 0, 1)});
    return table;
}

// Built without its texts or message: the defaults are shown on it from the table.
TRadioButtonComponent::TRadioButtonComponent(
    const char* name, const char* className, BRect frame, TComponent* parent)
    : TViewComponent(Table(), name, className, frame, parent, nullptr, nullptr) {
    fCodeGenerator = new TControlCodeGenerator(this, "BRadioButton", "RadioButton.h",
        {"Name", "Label", "Message", "ResizingMode", "Flags"}, {{"SetValue", "Value"}});
}
