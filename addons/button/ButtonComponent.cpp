#include "ButtonComponent.h"

#include <ControlCodeGenerator.h>

const TPropertyTable& TButtonComponent::Table() {
    static const TPropertyTable table = TPropertyTable::Control({});
    return table;
}

// Built without its texts or message: the defaults are shown on it from the table.
TButtonComponent::TButtonComponent(
    const char* name, const char* className, BRect frame, TComponent* parent)
    : TViewComponent(Table(), name, className, frame, parent, nullptr, nullptr) {
    fCodeGenerator = new TControlCodeGenerator(
        this, "BButton", "Button.h", {"Name", "Label", "Message", "ResizingMode", "Flags"}, {});
}
