#ifndef KORVALINT_LIST_ITEM_H
#define KORVALINT_LIST_ITEM_H

// An item of a list or outline view: its outline level and whether it is expanded or selected.
#include <SupportDefs.h>

class BListItem {
public:
    explicit BListItem(uint32 outlineLevel = 0, bool expanded = true);
    virtual ~BListItem();

    uint32 OutlineLevel() const;
    bool IsExpanded() const;
    void SetExpanded(bool expanded);
    bool IsSelected() const;
    void Select();
    void Deselect();
    bool IsEnabled() const;
    void SetEnabled(bool enabled);

private:
    uint32 fOutlineLevel;
    bool fExpanded;
    bool fSelected = false;
    bool fEnabled = true;
};

#endif
