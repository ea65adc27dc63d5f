#ifndef KORVALINT_MENU_FIELD_COMPONENT_H
#define KORVALINT_MENU_FIELD_COMPONENT_H

// A menu field in the design window: its label and its pop-up menu's items, one a line, the
// first marked, each sending the field's message; and the code that builds it.
#include <MenuField.h>
#include <ViewComponent.h>

class TMenuFieldComponent : public TViewComponent<BMenuField> {
public:
    TMenuFieldComponent(const char* name, const char* className, BRect frame, TComponent* parent);

    static const TPropertyTable& Table();

protected:
    // The items are the menu's own; a new label moves the divider, as building with it would.
    void SetProperty(const std::string& name, const std::string& value) override;
};

#endif
