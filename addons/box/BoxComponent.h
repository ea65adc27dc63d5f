#ifndef KORVALINT_BOX_COMPONENT_H
#define KORVALINT_BOX_COMPONENT_H

// A box in the design window: its label and border, a kind that holds components, and the code
// that builds it.
#include <Box.h>
#include <ViewComponent.h>

class TBoxComponent : public TViewComponent<BBox> {
public:
    TBoxComponent(const char* name, const char* className, BRect frame, TComponent* parent);

    static const TPropertyTable& Table();

protected:
    // The border is the box's own: the base shows its label only.
    void SetProperty(const std::string& name, const std::string& value) override;
};

#endif
