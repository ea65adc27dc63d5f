#ifndef KORVALINT_MENU_FIELD_H
#define KORVALINT_MENU_FIELD_H

// A label and a pop-up menu's button that shows the marked item's label; a press opens the
// menu under the button, and choosing an item marks it and invokes it. The button is a menu bar
// of one item, the menu's superitem, as on the platform.
#include <MenuBar.h>

#include <string>

class BMenuField : public BView {
public:
    // The field owns `menu`. The divider (where the button starts) is after the label, its width
    // rounded up plus 5, or 0 without a label.
    BMenuField(BRect frame, const char* name, const char* label, BMenu* menu,
        uint32 resizingMode = B_FOLLOW_LEFT | B_FOLLOW_TOP,
        uint32 flags = B_WILL_DRAW | B_NAVIGABLE);
    BMenuField(BRect frame, const char* name, const char* label, BMenu* menu, bool fixedSize,
        uint32 resizingMode = B_FOLLOW_LEFT | B_FOLLOW_TOP,
        uint32 flags = B_WILL_DRAW | B_NAVIGABLE);
    ~BMenuField() override;

    BMenu* Menu() const;
    // The bar holding the button's one item (the menu's superitem).
    BMenuBar* MenuBar() const;
    BMenuItem* MenuItem() const;

    virtual void SetLabel(const char* label);
    const char* Label() const;
    virtual void SetEnabled(bool on);
    bool IsEnabled() const;
    virtual void SetDivider(float dividing);
    float Divider() const;
    virtual void SetAlignment(alignment label);
    alignment Alignment() const;

    void AttachedToWindow() override;
    void Draw(BRect updateRect) override;
    void GetPreferredSize(float* width, float* height) override;

private:
    void Init(const char* label, BMenu* menu);
    BRect ButtonFrame() const;

    std::string fLabel;
    bool fHasLabel = false;
    BMenuBar* fMenuBar = nullptr;  // a child view, owned by the view tree
    BMenu* fMenu = nullptr;        // owned by the bar's one item
    float fDivider = 0;
    alignment fAlignment = B_ALIGN_LEFT;
    bool fEnabled = true;
};

#endif
