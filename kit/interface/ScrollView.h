#ifndef KORVALINT_SCROLL_VIEW_H
#define KORVALINT_SCROLL_VIEW_H

// A frame around a target view with scroll bars beside it that scroll it: the scroll view takes
// the target's place (its frame grown by the border and the bars) and holds it and the bars.
#include <ScrollBar.h>

class BScrollView : public BView {
public:
    BScrollView(const char* name, BView* target, uint32 resizingMode = B_FOLLOW_LEFT | B_FOLLOW_TOP,
        uint32 flags = 0, bool horizontal = false, bool vertical = false,
        border_style border = B_FANCY_BORDER);
    ~BScrollView() override;

    BScrollBar* ScrollBar(orientation posture) const;
    BView* Target() const;
    virtual void SetBorder(border_style border);
    border_style Border() const;
    virtual status_t SetBorderHighlighted(bool highlighted);
    bool IsBorderHighlighted() const;

    void Draw(BRect updateRect) override;

private:
    // The border's width: 2 fancy, 1 plain, 0 none.
    static float BorderWidth(border_style border);

    BView* fTarget;                        // a child, owned by the view tree
    BScrollBar* fHorizontalBar = nullptr;  // children too
    BScrollBar* fVerticalBar = nullptr;
    border_style fBorder;
    bool fHighlighted = false;
};

#endif
