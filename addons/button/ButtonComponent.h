#ifndef KORVALINT_BUTTON_COMPONENT_H
#define KORVALINT_BUTTON_COMPONENT_H

// A button in the design window: a control's label and message, and the code that builds it.
#include <Button.h>
#include <ViewComponent.h>

class TButtonComponent : public TViewComponent<BButton> {
public:
    TButtonComponent(const char* name, const char* className, BRect frame, TComponent* parent);

    static const TPropertyTable& Table();
};

#endif
