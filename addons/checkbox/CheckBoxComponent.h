#ifndef KORVALINT_CHECK_BOX_COMPONENT_H
#define KORVALINT_CHECK_BOX_COMPONENT_H

// A check box in the design window: a control's label and message, its value, and its code.
#include <CheckBox.h>
#include <ViewComponent.h>

class TCheckBoxComponent : public TViewComponent<BCheckBox> {
public:
    TCheckBoxComponent(const char* name, const char* className, BRect frame, TComponent* parent);

    static const TPropertyTable& Table();
};

#endif
