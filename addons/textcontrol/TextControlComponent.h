#ifndef KORVALINT_TEXT_CONTROL_COMPONENT_H
#define KORVALINT_TEXT_CONTROL_COMPONENT_H

// A text control in the design window: its label, text, message and divider, and its code.
#include <TextControl.h>
#include <ViewComponent.h>

class TTextControlComponent : public TViewComponent<BTextControl> {
public:
    TTextControlComponent(const char* name, const char* className, BRect frame, TComponent* parent);

    static const TPropertyTable& Table();

protected:
    // The text and the divider are the control's own: the base shows only label and value.
    void SetProperty(const std::string& name, const std::string& value) override;
};

#endif
