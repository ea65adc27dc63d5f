#ifndef KORVALINT_LIST_ITEM_H
#define KORVALINT_LIST_ITEM_H

// An item of a list or outline view: its outline level, its size in the list, and whether it is
// expanded or selected.
#include <Rect.h>
#include <SupportDefs.h>

class BFont;
class BView;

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

    // The room the item takes in its list, set by Update when the list takes it.
    float Height() const;
    float Width() const;
    void SetHeight(float height);
    void SetWidth(float width);

    // Draws the item into `owner`'s `itemRect`; `drawEverything` asks for its background too.
    // The base item draws nothing.
    virtual void DrawItem(BView* owner, BRect itemRect, bool drawEverything = false);
    // Takes the list's width and its font; the base item keeps its height.
    virtual void Update(BView* owner, const BFont* font);

private:
    friend class BOutlineListView;

    uint32 fOutlineLevel;
    bool fExpanded;
    bool fSelected = false;
    bool fEnabled = true;
    float fHeight = 0;
    float fWidth = 0;
};

#endif
