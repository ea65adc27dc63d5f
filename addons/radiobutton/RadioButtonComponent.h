#ifndef KORVALINT_RADIO_BUTTON_COMPONENT_H
#define KORVALINT_RADIO_BUTTON_COMPONENT_H

// A radio button in the design window: a control's label and message, its value, and its code.
#include <RadioButton.h>
#include <ViewComponent.h>

class TRadioButtonComponent : public TViewComponent<BRadioButton> {
public:
    TRadioButtonComponent(const char* name, const char* className, BRect frame, TComponent* parent);

    static const TPropertyTable& Table();
};

#endif
