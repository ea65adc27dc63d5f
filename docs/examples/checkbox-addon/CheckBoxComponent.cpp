#include "CheckBoxComponent.h"

#include <ControlCodeGenerator.h>

const TPropertyTable& TExampleCheckBoxComponent::Table() {
    static const TPropertyTable table = TPropertyTable::Control(
        {TPropertyEntry::Enumeration("Value", "B_CONTROL_OFF", TValueRules::ControlValues())});
    return table;
}

// The box is built without a label or a message: the base shows the table's defaults on it.
TExampleCheckBoxComponent::TExampleCheckBoxComponent(
    const char* name, const char* className, BRect frame, TComponent* parent)
    : TViewComponent(Table(), name, className, frame, parent, nullptr, nullptr) {
    // new BCheckBox(frame, name, label, message, resizing mode, flags), then its value.
    fCodeGenerator = new TControlCodeGenerator(this, "BCheckBox", "CheckBox.h",
        {"Name", "Label", "Message", "ResizingMode", "Flags"}, {{"SetValue", "Value"}});
}
