#ifndef KORVALINT_MENU_FIELD_CODE_GENERATOR_H
#define KORVALINT_MENU_FIELD_CODE_GENERATOR_H

// Writes a menu field into its container: built with its label and a new pop-up menu, which
// gets the items, each with the field's message, the first marked; the container is the
// items' target.
#include <ControlCodeGenerator.h>

class TMenuFieldCodeGenerator : public TControlCodeGenerator {
public:
    explicit TMenuFieldCodeGenerator(TComponent* component);

    // The pop-up menu's and the items' includes too.
    bool InsertionContructor(TFileRW* header, TFileRW* source) override;

protected:
    std::string SetupCode() const override;
    // The field is no invoker: its menu's items get the target.
    std::string TargetCode() const override;
};

#endif
