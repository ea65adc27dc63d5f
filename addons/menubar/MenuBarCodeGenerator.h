#ifndef KORVALINT_MENU_BAR_CODE_GENERATOR_H
#define KORVALINT_MENU_BAR_CODE_GENERATOR_H

// Writes a menu bar into its container: built from its name and resizing mode, given its flags,
// then each menu with its items, their messages and shortcuts; the container is every item's
// target, and the base gives every message its constant and case.
#include <ControlCodeGenerator.h>
#include <MenuText.h>

class TMenuBarCodeGenerator : public TControlCodeGenerator {
public:
    explicit TMenuBarCodeGenerator(TComponent* component);

    // The items' include too.
    bool InsertionContructor(TFileRW* header, TFileRW* source) override;

protected:
    std::string SetupCode() const override;
    std::string TargetCode() const override;

private:
    std::vector<TMenuText::TMenu> Menus() const;
    // "\tBar->SubmenuAt(1)->"
    std::string MenuCall(size_t index) const;
};

#endif
