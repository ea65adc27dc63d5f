#ifndef KORVALINT_MENU_ITEM_H
#define KORVALINT_MENU_ITEM_H

// One entry of a menu: a label with an optional shortcut and mark, or a submenu; choosing it
// sends a copy of its message with "source" (the item) and "index" (its place in its menu).
#include <Invoker.h>
#include <Message.h>
#include <Rect.h>

#include <memory>
#include <string>

class BMenu;

class BMenuItem : public BInvoker {
public:
    // Takes ownership of `message`. `shortcut` is the key that chooses the item with
    // B_COMMAND_KEY (and `modifiers`) held, in the window whose key menu bar holds it.
    BMenuItem(const char* label, BMessage* message, char shortcut = 0, uint32 modifiers = 0);
    // An item that opens `menu`, labelled with its name; the item owns the menu.
    explicit BMenuItem(BMenu* menu, BMessage* message = nullptr);
    ~BMenuItem() override;

    virtual void SetLabel(const char* label);
    virtual void SetEnabled(bool enabled);
    virtual void SetMarked(bool marked);
    virtual void SetTrigger(char trigger);
    virtual void SetShortcut(char shortcut, uint32 modifiers);

    const char* Label() const;
    // False also while its menu is disabled.
    bool IsEnabled() const;
    bool IsMarked() const;
    char Trigger() const;
    char Shortcut(uint32* modifiers = nullptr) const;

    BMenu* Submenu() const;
    BMenu* Menu() const;
    // In its menu's coordinates.
    BRect Frame() const;

    // Sends the message to the target, or with none set to the window of the menu bar or field
    // the item belongs to. B_BAD_VALUE without a message.
    status_t Invoke(BMessage* message = nullptr) override;

protected:
    // The size of what the item draws between its mark and its shortcut.
    virtual void GetContentSize(float* width, float* height);
    // The label, from ContentLocation.
    virtual void DrawContent();
    // The background (highlighted while selected), the mark, the content and the shortcut.
    virtual void Draw();
    virtual void Highlight(bool highlighted);
    bool IsSelected() const;
    BPoint ContentLocation() const;

private:
    friend class BMenu;
    friend class BMenuBar;

    // The shortcut as the item shows it ("Ctrl+S").
    std::string ShortcutText() const;

    std::string fLabel;
    BMenu* fSubmenu = nullptr;  // owned
    BMenu* fMenu = nullptr;     // the menu that holds the item, not owned
    BRect fFrame;
    char fShortcut = 0;
    uint32 fModifiers = 0;
    char fTrigger = 0;
    bool fEnabled = true;
    bool fMarked = false;
    bool fSelected = false;
};

#endif
