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

    // The text from 4 units in, on the baseline of its row; a selected item on
    // B_LIST_SELECTED_BACKGROUND_COLOR. An outline list indents the rectangle by level.
    void DrawItem(BView* owner, BRect itemRect, bool drawEverything = false) override;
    // As high as the font's ascent and descent, rounded up, plus 4; as wide as the text.
    void Update(BView* owner, const BFont* font) override;
    // From the item's top to its baseline row.
    float BaselineOffset() const;

private:
    std::string fText;
    bool fHasText = false;
    float fBaselineOffset = 0;
};

#endif
