#ifndef KORVALINT_MENU_H
#define KORVALINT_MENU_H

// A list of items in a column (a menu that opens) or a row (a menu bar). A menu opens in a
// window of its own at the pointer's press, follows the pointer while the button is held (or,
// after a click, until the next click), highlights the item under it, opens submenus beside
// their items, and invokes the item the button goes up on.
#include <MenuItem.h>
#include <View.h>

#include <vector>

class BList;

enum menu_layout {
    B_ITEMS_IN_ROW = 0,
    B_ITEMS_IN_COLUMN,
    B_ITEMS_IN_MATRIX,
};

class BMenu : public BView {
public:
    explicit BMenu(const char* name, menu_layout layout = B_ITEMS_IN_COLUMN);
    BMenu(const char* name, float width, float height);
    // Deletes its items (and their submenus).
    ~BMenu() override;

    // The menu owns the items it holds. An item already in a menu is not added.
    bool AddItem(BMenuItem* item);
    bool AddItem(BMenuItem* item, int32 index);
    // A submenu, in a new item labelled with its name.
    bool AddItem(BMenu* menu);
    bool AddItem(BMenu* menu, int32 index);
    bool AddSeparatorItem();
    // The item leaves the menu and belongs to the caller again.
    bool RemoveItem(BMenuItem* item);
    BMenuItem* RemoveItem(int32 index);
    bool RemoveItem(BMenu* menu);
    bool RemoveItems(int32 index, int32 count, bool deleteItems = false);

    BMenuItem* ItemAt(int32 index) const;
    BMenu* SubmenuAt(int32 index) const;
    int32 CountItems() const;
    int32 IndexOf(BMenuItem* item) const;
    int32 IndexOf(BMenu* menu) const;
    // In this menu or its submenus: by command, by label.
    BMenuItem* FindItem(uint32 command) const;
    BMenuItem* FindItem(const char* label) const;
    BMenuItem* FindMarked();

    // The target of every item, submenus' included.
    virtual status_t SetTargetForItems(BHandler* target);
    virtual status_t SetTargetForItems(BMessenger messenger);
    virtual void SetEnabled(bool enabled);
    bool IsEnabled() const;
    // In radio mode marking an item unmarks the others.
    virtual void SetRadioMode(bool on);
    bool IsRadioMode() const;
    // The superitem's label follows the marked item (pop-up menus of menu fields).
    virtual void SetLabelFromMarked(bool on);
    bool IsLabelFromMarked();

    BMenuItem* Superitem() const;
    BMenu* Supermenu() const;
    menu_layout Layout() const;

    void AttachedToWindow() override;
    void Draw(BRect updateRect) override;
    // Column menus: as wide as the widest item, as tall as the items; rows: the items side by
    // side.
    void GetPreferredSize(float* width, float* height) override;
    // In an open menu: the pointer highlights, a release invokes.
    void MouseMoved(BPoint where, uint32 transit, const BMessage* dragMessage) override;
    void MouseUp(BPoint where) override;
    void MessageReceived(BMessage* message) override;

protected:
    // Lays the items out in their frames.
    void InvalidateLayout();

private:
    friend class BMenuBar;
    friend class BMenuField;
    friend class BMenuItem;
    friend class BPopUpMenu;
    friend class BWindow;
    friend class MenuSession;
    friend class MenuWindow;

    // The enabled item, here or in a submenu, whose shortcut is `key` (lower case) with exactly
    // `modifiers` of shift and option; NULL when none.
    BMenuItem* FindShortcut(uint32 key, uint32 modifiers) const;
    void LayoutItems();
    // The item under a point of the menu, or NULL.
    BMenuItem* ItemAt(BPoint where) const;
    // Marks `item` selected and the others not (NULL: none), redrawing what changed.
    void SelectItem(BMenuItem* item);
    void ItemMarked(BMenuItem* item);
    // The owner view (a menu bar or menu field) at the root of the menus above, or NULL.
    BView* RootOwner() const;

    std::vector<BMenuItem*> fItems;   // owned
    BMenuItem* fSuperitem = nullptr;  // the item that opens this menu; it owns the menu
    menu_layout fLayout;
    bool fEnabled = true;
    bool fRadioMode = false;
    bool fLabelFromMarked = false;
    bool fLayoutValid = false;
    float fFixedWidth = -1;  // from the width and height constructor; -1: fitted
    float fFixedHeight = -1;
};

#endif
