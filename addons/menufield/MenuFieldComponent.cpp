#include "MenuFieldComponent.h"

#include "MenuFieldCodeGenerator.h"

#include <DesignCover.h>
#include <MenuItem.h>
#include <MenuText.h>
#include <PopUpMenu.h>

#include <cmath>

namespace {

// The kit's room between a label and the field's button.
constexpr float kDividerGap = 5;

}  // namespace

const TPropertyTable& TMenuFieldComponent::Table() {
    static const TPropertyTable table = TPropertyTable::Control(
        {TPropertyEntry::Lines("Items", "").Rule("one item a line; blank lines are skipped")});
    return table;
}

// Built with its name as the label, the label's default; covered, so that its button does not
// open at design time.
TMenuFieldComponent::TMenuFieldComponent(
    const char* name, const char* className, BRect frame, TComponent* parent)
    : TViewComponent(Table(), name, className, frame, parent, name, new BPopUpMenu("")) {
    fCodeGenerator = new TMenuFieldCodeGenerator(this);
    TDesignCover::Cover(this);
    SetProperty("Items", fPropertyList->GetPropertyValue("Items"));
}

void TMenuFieldComponent::SetProperty(const std::string& name, const std::string& value) {
    if (name == "Label") {
        SetDivider(std::ceil(StringWidth(value.c_str())) + kDividerGap);
    } else if (name == "Items") {
        Menu()->RemoveItems(0, Menu()->CountItems(), true);
        for (const std::string& line : TMenuText::Lines(value))
            Menu()->AddItem(new BMenuItem(line.c_str(), nullptr));
        if (BMenuItem* first = Menu()->ItemAt(0))
            first->SetMarked(true);
        else
            MenuItem()->SetLabel("");
    }
}
