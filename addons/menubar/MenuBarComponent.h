#ifndef KORVALINT_MENU_BAR_COMPONENT_H
#define KORVALINT_MENU_BAR_COMPONENT_H

// A menu bar in the design window, attached at the top of its container across its width: its
// menus, items, messages and shortcuts from one text (TMenuText), and the code that builds it.
#include <MenuBar.h>
#include <ViewComponent.h>

class TMenuBarComponent : public TViewComponent<BMenuBar> {
public:
    TMenuBarComponent(const char* name, const char* className, BRect frame, TComponent* parent);

    static const TPropertyTable& Table();

    // Takes the top of its parent, and leaves the design window's shortcuts to the window.
    void AttachedToWindow() override;
    // Stays at the top wherever it is dropped.
    void DroppedOnView(BPoint where) override;

protected:
    // The menus are the bar's own: the base shows none of them.
    void SetProperty(const std::string& name, const std::string& value) override;
};

#endif
