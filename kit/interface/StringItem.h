#ifndef KORVALINT_STRING_ITEM_H
#define KORVALINT_STRING_ITEM_H

// A list item showing one text.
#include <ListItem.h>

#include <string>

class BStringItem : public BListItem {
public:
    // `text` is copied; NULL gives an item without text.
    explicit BStringItem(const char* text, uint32 outlineLevel = 0, bool expanded = true);
    ~BStringItem() override;

    virtual void SetText(const char* text);
    // NULL when the item has no text.
    const char* Text() const;

private:
    std::string fText;
    bool fHasText = false;
};

#endif
