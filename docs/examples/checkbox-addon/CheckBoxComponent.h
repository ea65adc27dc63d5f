#ifndef EXAMPLE_CHECK_BOX_COMPONENT_H
#define EXAMPLE_CHECK_BOX_COMPONENT_H

// A check box in the design window: a control's properties and its value, and the code that
// builds it.
#include <CheckBox.h>
#include <ViewComponent.h>

class TExampleCheckBoxComponent : public TViewComponent<BCheckBox> {
public:
    TExampleCheckBoxComponent(
        const char* name, const char* className, BRect frame, TComponent* parent);

    // Every property once: its name, type and default, from which its rule follows.
    static const TPropertyTable& Table();
};

#endif
