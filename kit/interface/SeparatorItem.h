#ifndef KORVALINT_SEPARATOR_ITEM_H
#define KORVALINT_SEPARATOR_ITEM_H

// A line between groups of items; it cannot be chosen.
#include <MenuItem.h>

class BSeparatorItem : public BMenuItem {
public:
    BSeparatorItem();
    ~BSeparatorItem() override;

    // Always disabled.
    void SetEnabled(bool enabled) override;

protected:
    void GetContentSize(float* width, float* height) override;
    void Draw() override;
};

#endif
