#ifndef KORVALINT_STRING_VIEW_COMPONENT_H
#define KORVALINT_STRING_VIEW_COMPONENT_H

// A string view in the design window: its text and alignment, and the code that builds it.
#include <StringView.h>
#include <ViewComponent.h>

class TStringViewComponent : public TViewComponent<BStringView> {
public:
    TStringViewComponent(const char* name, const char* className, BRect frame, TComponent* parent);

    static const TPropertyTable& Table();

protected:
    // The text and the alignment are the view's own: the base shows neither.
    void SetProperty(const std::string& name, const std::string& value) override;
};

#endif
