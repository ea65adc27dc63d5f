#ifndef KORVALINT_MENU_SESSION_H
#define KORVALINT_MENU_SESSION_H

// Kit-private: source files outside the kit should not include this header.
// The menus open now, one chain at a time for the process: the owner (a menu bar, or the view a
// pop-up menu was opened for) and each open menu with its window and its items' screen frames.
// It is reached from the owner's window thread (the pointer held after the opening press) and
// from the menu windows' threads (the pointer over them after a click). It never locks a window
// while holding its mutex: menus are highlighted, closed and invoked by messages, and only a
// menu being reopened before its old window let go of it is taken back under that window's lock
// (with a timeout).
#include <Messenger.h>
#include <Point.h>
#include <Rect.h>

#include <functional>
#include <mutex>
#include <vector>

class BMenu;
class BMenuItem;
class BView;
class BWindow;

class MenuSession {
public:
    // What to do with the item chosen: runs in the owner's window thread, with its lock.
    typedef std::function<void(BMenuItem* item)> chooser;

    // Closes any chain open and opens `menu` for `owner` (in its window's thread) with its
    // left-top at `where` (screen coordinates). The chosen item goes to `choose`.
    static void Open(BView* owner, BMenu* menu, BPoint where, chooser choose);
    // Closes the chain, if any.
    static void Close();
    // The first menu of the chain `owner` opened, or NULL.
    static BMenu* OpenMenu(const BView* owner);
    // Whether a chain is open and stays open after the button goes up (a click opened it).
    static void SetSticky(bool sticky);
    static bool IsSticky();
    // The pointer at a screen point: highlights the item there and opens its submenu. False
    // when the point is over no open menu.
    static bool PointerAt(BPoint screenWhere);
    // The button up at a screen point: over an enabled item without a submenu, closes the chain
    // and hands the item to the owner's chooser. True when an item was chosen.
    static bool ReleasedAt(BPoint screenWhere);
    // A press on `view` (NULL: none) in `window`: closes the chain unless the window is one of
    // its menus' or the view is the owner (which decides).
    static void PressedIn(const BWindow* window, const BView* view);
    // A key typed while the chain is open, in whichever window has the keyboard: up and down
    // move the deepest menu's highlight over its enabled items (round), right opens the
    // highlighted submenu, left closes the deepest submenu, and past either end of a chain a
    // menu bar opened, they open the bar's next or previous menu; Enter or Space chooses the
    // highlighted item (or opens its submenu); a letter chooses (or opens) the deepest menu's
    // enabled item whose trigger it is (an item without a trigger: its label's first letter),
    // and any other character is swallowed. False for other keys, or with no chain open.
    static bool KeyDown(char key);
    // Highlights the first enabled item of the deepest menu: a menu opened from the keyboard.
    static void HighlightFirst();
    // The chain's item under a screen point, or NULL; for a test or a synchronous Go.
    static BMenuItem* ItemAt(BPoint screenWhere);
    static bool IsOpen();
    // Blocks until the chain open now closes; the item chosen, or NULL. Called by a
    // synchronous Go in the owner's thread, which keeps polling the pointer meanwhile.
    static BMenuItem* LastChosen();

    // Handed to the owner view with the item to choose: "item" (pointer), "session" (int32);
    // and when its chain has closed.
    enum : uint32 { kChoose = '_kMC', kClosed = '_kMD' };
    // Handed to a menu bar that owns the chain: open the next (or, with "direction" -1, the
    // previous) title's menu.
    enum : uint32 { kStepTitle = '_kMS' };
    // Handed to a menu window: "index" (int32) to highlight, or the window closes.
    enum : uint32 { kHighlight = '_kMH', kCloseMenu = '_kMX' };

    // The owner's side of kChoose: runs the chooser of that session if it is still the one
    // the item belongs to.
    static void Deliver(BMessage* message);
    // Takes `menu` back from the window it was closed in, if that window still holds it; called
    // by the owner's thread, holding no window lock (a menu window never waits for another).
    // A synchronous Go calls it before choosing, so the menu is the caller's alone again.
    static bool TakeBack(BMenu* menu);

private:
    struct Level {
        BMenu* menu;
        BMessenger window;
        BRect frame;                    // screen
        std::vector<BRect> itemFrames;  // screen, one per item
        int32 selected = -1;
    };

    // A menu closed and not yet given back by its window, and that window.
    struct Closing {
        BMenu* menu;
        BMessenger window;
    };

    static MenuSession& Instance();
    bool IsClosing(const BMenu* menu) const;
    void OpenLevel(BMenu* menu, BPoint where);
    void CloseFrom(size_t level);
    void CloseAll();
    // The level and item index under a point; level -1 when none.
    void Find(BPoint screenWhere, int32* level, int32* index) const;
    void Highlight(Level& level, int32 index);
    // The enabled item after the level's highlighted one in `direction` (round); the
    // highlighted one when there is none.
    int32 NextEnabled(const Level& level, int32 direction) const;
    // Opens the deepest menu's highlighted submenu with its first item highlighted; false
    // when the highlighted item has none.
    bool OpenHighlighted();
    void StepTitle(int32 direction);
    // A typed character's item in the deepest menu, chosen or opened; false for a control key.
    bool ChooseByTrigger(char key, std::unique_lock<std::mutex>& lock);
    static char TriggerOf(const BMenuItem* item);
    // Closes the chain and hands `item` to the owner; the lock is let go of before a chooser
    // runs in this thread.
    void Choose(BMenuItem* item, std::unique_lock<std::mutex>& lock);

    // Guards everything below; never held while locking a window.
    std::mutex fLock;
    BMessenger fOwner;                  // the owner view, through its window
    const BView* fOwnerView = nullptr;  // compared only, never used through
    bool fOwnerIsBar = false;           // a menu bar, which steps between its titles
    chooser fChoose;
    std::vector<Level> fLevels;
    std::vector<Closing> fClosing;
    bool fSticky = false;
    int32 fSession = 0;  // counts the chains opened, so a late choice of a closed one is dropped
    BMenuItem* fChosen = nullptr;
};

#endif
