/*
 * Runs the process's single chain of open menus, kept in one instance behind one mutex. Open
 * starts the chain; pointer and key input then find items through saved screen frames or the
 * current highlight, and open or close the levels below. A closed level moves to fClosing, where
 * its menu stays until the window lets go of it or TakeBack fetches it. A choice closes the chain
 * and sends kChoose to the owner, whose thread runs the chooser through Deliver; with no valid
 * owner the chooser runs directly. The private helpers that touch session state expect the mutex
 * to be held.
 */
#include <MenuSession.h>

#include <InterfaceDefs.h>
#include <Menu.h>
#include <MenuBar.h>
#include <MenuItem.h>
#include <MenuWindow.h>
#include <Message.h>
#include <View.h>
#include <Window.h>

#include <algorithm>
#include <cctype>

bool MenuSession::TakeBack(BMenu* menu) {
    BMessenger holder;
    {
        MenuSession& session = Instance();
        std::lock_guard<std::mutex> lock(session.fLock);
        auto found = std::find_if(session.fClosing.begin(), session.fClosing.end(),
            [menu](const Closing& closing) { return closing.menu == menu; });
        if (found == session.fClosing.end())
            return true;
        // The messenger is copied out so that the window can be locked after the session mutex is
        // released.
        holder = found->window;
        session.fClosing.erase(found);
    }
    // The window's lock orders this with its own giving back; a window gone gave it back.
    if (!holder.LockTarget())
        return true;
    BLooper* looper = nullptr;
    holder.Target(&looper);
    auto* window = static_cast<BWindow*>(looper);
    // The window may have given the menu back while this thread waited for its lock; then there is
    // nothing to remove.
    if (menu->Window() == window)
        window->RemoveChild(menu);
    window->Unlock();
    return true;
}

MenuSession& MenuSession::Instance() {
    static MenuSession session;
    return session;
}

void MenuSession::Open(BView* owner, BMenu* menu, BPoint where, chooser choose) {
    // Closing first moves a menu that is still open into fClosing, where TakeBack finds it, so the
    // same menu can be opened again.
    Close();
    // In the owner's thread, holding no mutex: the old window never waits for this one.
    if (!TakeBack(menu))
        return;
    MenuSession& session = Instance();
    std::lock_guard<std::mutex> lock(session.fLock);
    session.fOwner = owner != nullptr ? BMessenger(owner) : BMessenger();
    session.fOwnerView = owner;
    // The cast is done once, while the view is at hand; StepTitle later needs only the flag.
    session.fOwnerIsBar = dynamic_cast<BMenuBar*>(owner) != nullptr;
    session.fChoose = std::move(choose);
    session.fSticky = false;
    session.fSession++;
    session.fChosen = nullptr;
    session.OpenLevel(menu, where);
}

void MenuSession::Close() {
    MenuSession& session = Instance();
    std::lock_guard<std::mutex> lock(session.fLock);
    session.CloseAll();
}

BMenu* MenuSession::OpenMenu(const BView* owner) {
    MenuSession& session = Instance();
    std::lock_guard<std::mutex> lock(session.fLock);
    if (session.fLevels.empty() || session.fOwnerView != owner)
        return nullptr;
    return session.fLevels.front().menu;
}

void MenuSession::SetSticky(bool sticky) {
    MenuSession& session = Instance();
    std::lock_guard<std::mutex> lock(session.fLock);
    session.fSticky = sticky;
}

bool MenuSession::IsSticky() {
    MenuSession& session = Instance();
    std::lock_guard<std::mutex> lock(session.fLock);
    return session.fSticky;
}

bool MenuSession::IsOpen() {
    MenuSession& session = Instance();
    std::lock_guard<std::mutex> lock(session.fLock);
    return !session.fLevels.empty();
}

// Returns at once. Open resets the value and Choose sets it, so a chain closed without a choice
// leaves null.
BMenuItem* MenuSession::LastChosen() {
    MenuSession& session = Instance();
    std::lock_guard<std::mutex> lock(session.fLock);
    return session.fChosen;
}

bool MenuSession::PointerAt(BPoint screenWhere) {
    MenuSession& session = Instance();
    std::lock_guard<std::mutex> lock(session.fLock);
    int32 level = -1;
    int32 index = -1;
    session.Find(screenWhere, &level, &index);
    if (level < 0) {
        // Off the menus: the deepest one lets go of its highlight, unless it opened a submenu.
        if (!session.fLevels.empty())
            session.Highlight(session.fLevels.back(), -1);
        return false;
    }
    Level& at = session.fLevels[level];
    // The submenu counts as open when its item is still highlighted and a deeper level exists.
    // With two levels open, moving within the highlighted item of level 0 gives 2 > 1, so the
    // submenu is neither closed nor built again.
    const bool opened = at.selected == index && session.fLevels.size() > size_t(level) + 1;
    if (!opened)
        session.CloseFrom(level + 1);
    session.Highlight(at, index);
    BMenuItem* item = index >= 0 ? at.menu->ItemAt(index) : nullptr;
    // A submenu still held by its closing window is not opened now. The item is highlighted but no
    // deeper level exists, so the next PointerAt over it tries again.
    if (!opened && item != nullptr && item->IsEnabled() && item->Submenu() != nullptr &&
        !session.IsClosing(item->Submenu())) {
        const BRect frame = at.itemFrames[index];
        // The submenu starts just right of the item and one unit above it: a frame with right 100
        // and top 40 gives (101, 39). OpenLevel appends to fLevels, which may move its elements,
        // so the reference to this level must not be used afterwards.
        session.OpenLevel(item->Submenu(), BPoint(frame.right + 1, frame.top - 1));
    }
    return true;
}

bool MenuSession::ReleasedAt(BPoint screenWhere) {
    MenuSession& session = Instance();
    // A unique_lock, because Choose may have to release it early.
    std::unique_lock<std::mutex> lock(session.fLock);
    int32 level = -1;
    int32 index = -1;
    session.Find(screenWhere, &level, &index);
    BMenuItem* item =
        level >= 0 && index >= 0 ? session.fLevels[level].menu->ItemAt(index) : nullptr;
    if (item == nullptr || !item->IsEnabled() || item->Submenu() != nullptr)
        return false;
    session.Choose(item, lock);
    return true;
}

void MenuSession::Choose(BMenuItem* item, std::unique_lock<std::mutex>& lock) {
    fChosen = item;
    // This sends kClosed, so the owner is told of the closing before it gets kChoose. The owner
    // and session number survive the closing and are used below.
    CloseAll();
    if (fOwner.IsValid()) {
        BMessage choose(kChoose);
        choose.AddPointer("item", item);
        choose.AddInt32("session", fSession);
        fOwner.SendMessage(&choose);
        return;
    }
    // Copied under the mutex and called without it, so the chooser can use the session again
    // without deadlocking. The caller's lock comes back released on this path, so callers must
    // return without touching session state.
    chooser choose = fChoose;
    lock.unlock();
    if (choose)
        choose(item);
}

bool MenuSession::KeyDown(char key) {
    MenuSession& session = Instance();
    std::unique_lock<std::mutex> lock(session.fLock);
    if (session.fLevels.empty())
        return false;
    Level& deepest = session.fLevels.back();
    switch (key) {
        case B_UP_ARROW:
        case B_DOWN_ARROW:
            // A menu driven from the keyboard stays open when the button goes up.
            session.fSticky = true;
            session.Highlight(deepest, session.NextEnabled(deepest, key == B_DOWN_ARROW ? 1 : -1));
            return true;
        case B_RIGHT_ARROW:
            if (!session.OpenHighlighted())
                session.StepTitle(1);
            return true;
        case B_LEFT_ARROW:
            // The first level is not closed by this key; there it becomes a step to the previous
            // title, which does nothing unless the owner is a menu bar.
            if (session.fLevels.size() > 1)
                session.CloseFrom(session.fLevels.size() - 1);
            else
                session.StepTitle(-1);
            return true;
        case B_ENTER:
        case B_SPACE: {
            // Success has added a level and may have moved the one this reference names, so the
            // method returns at once. On failure nothing was added and the reference still holds.
            if (session.OpenHighlighted())
                return true;
            BMenuItem* item = deepest.selected >= 0 ? deepest.menu->ItemAt(deepest.selected)
                                                    : nullptr;
            if (item != nullptr && item->IsEnabled())
                session.Choose(item, lock);
            return true;
        }
        default:
            return session.ChooseByTrigger(key, lock);
    }
}

bool MenuSession::ChooseByTrigger(char key, std::unique_lock<std::mutex>& lock) {
    // The cast matters where char is signed: the byte 0xC3 would be -61 and pass for a control
    // key, though it belongs to a typed UTF-8 character.
    if (static_cast<unsigned char>(key) < 0x20 || key == 0x7f)
        return false;
    Level& deepest = fLevels.back();
    const int lower = std::tolower(static_cast<unsigned char>(key));
    // The search starts at the first item whatever is highlighted, so of several enabled items
    // with the same trigger the first one wins.
    for (int32 index = 0; index < deepest.menu->CountItems(); index++) {
        BMenuItem* item = deepest.menu->ItemAt(index);
        if (!item->IsEnabled() || std::tolower(static_cast<unsigned char>(TriggerOf(item))) != lower)
            continue;
        // OpenHighlighted and the menu's window both go by the highlighted item, so the highlight
        // has to move first.
        Highlight(deepest, index);
        if (!OpenHighlighted())
            Choose(item, lock);
        return true;
    }
    // Any other key goes nowhere while a menu is open.
    return true;
}

char MenuSession::TriggerOf(const BMenuItem* item) {
    if (item->Trigger() != 0)
        return item->Trigger();
    const char* label = item->Label();
    // A null label gives 0, which matches no key, because ChooseByTrigger has already turned away
    // everything below 0x20.
    return label != nullptr ? label[0] : 0;
}

void MenuSession::HighlightFirst() {
    MenuSession& session = Instance();
    std::lock_guard<std::mutex> lock(session.fLock);
    if (session.fLevels.empty())
        return;
    Level& deepest = session.fLevels.back();
    // With no selection the search starts at index 0 instead of after the current highlight, and
    // Highlight sends its message even if that item was highlighted before.
    deepest.selected = -1;
    session.Highlight(deepest, session.NextEnabled(deepest, 1));
}

int32 MenuSession::NextEnabled(const Level& level, int32 direction) const {
    const int32 count = level.menu->CountItems();
    int32 index = level.selected;
    // At most one full round, ending on the highlighted item itself; an empty menu skips the loop
    // and keeps its selection.
    for (int32 step = 0; step < count; step++) {
        if (index < 0)
            index = direction > 0 ? 0 : count - 1;
        else
            index = (index + direction + count) % count;
        if (level.menu->ItemAt(index)->IsEnabled())
            return index;
    }
    return level.selected;
}

bool MenuSession::OpenHighlighted() {
    Level& deepest = fLevels.back();
    BMenuItem* item = deepest.selected >= 0 ? deepest.menu->ItemAt(deepest.selected) : nullptr;
    if (item == nullptr || !item->IsEnabled() || item->Submenu() == nullptr ||
        IsClosing(item->Submenu()))
        return false;
    const BRect frame = deepest.itemFrames[deepest.selected];
    OpenLevel(item->Submenu(), BPoint(frame.right + 1, frame.top - 1));
    // Fetched anew because OpenLevel may have moved the levels; the earlier reference is not used
    // past this point.
    Level& opened = fLevels.back();
    Highlight(opened, NextEnabled(opened, 1));
    return true;
}

void MenuSession::StepTitle(int32 direction) {
    if (!fOwnerIsBar)
        return;
    BMessage step(kStepTitle);
    step.AddInt32("direction", direction);
    fOwner.SendMessage(&step);
}

void MenuSession::Deliver(BMessage* message) {
    MenuSession& session = Instance();
    std::unique_lock<std::mutex> lock(session.fLock);
    void* item = nullptr;
    int32 id = 0;
    // The item pointer is used only after the session number matches, so a late message from an
    // earlier chain is dropped without following it.
    if (message->FindPointer("item", &item) != B_OK || message->FindInt32("session", &id) != B_OK ||
        id != session.fSession || !session.fChoose)
        return;
    chooser choose = std::move(session.fChoose);
    // A moved-from std::function has no specified content, so it is cleared explicitly; a second
    // kChoose for this session then stops at the test above.
    session.fChoose = nullptr;
    // TakeBack locks the same mutex, and the chooser may open another chain.
    lock.unlock();
    // The chooser marks and invokes in the owner's thread: the menus it touches come back from
    // their closing windows first, so nothing draws them meanwhile.
    auto* chosen = static_cast<BMenuItem*>(item);
    for (BMenu* menu = chosen->Menu(); menu != nullptr && menu->Superitem() != nullptr;
         menu = menu->Supermenu())
        TakeBack(menu);
    choose(chosen);
}

void MenuSession::PressedIn(const BWindow* window, const BView* view) {
    MenuSession& session = Instance();
    std::lock_guard<std::mutex> lock(session.fLock);
    if (session.fLevels.empty())
        return;
    for (const Level& level : session.fLevels) {
        BLooper* looper = nullptr;
        level.window.Target(&looper);
        // The looper pointer is only compared, and nothing is called through it.
        if (looper == window)
            return;
    }
    if (view == nullptr || view != session.fOwnerView)
        session.CloseAll();
}

BMenuItem* MenuSession::ItemAt(BPoint screenWhere) {
    MenuSession& session = Instance();
    std::lock_guard<std::mutex> lock(session.fLock);
    int32 level = -1;
    int32 index = -1;
    session.Find(screenWhere, &level, &index);
    return level >= 0 && index >= 0 ? session.fLevels[level].menu->ItemAt(index) : nullptr;
}

void MenuSession::OpenLevel(BMenu* menu, BPoint where) {
    auto* window = new MenuWindow(menu, where);
    Level level{menu, BMessenger(), window->Frame(), {}, -1};
    // One frame per item, in item order, so an index into itemFrames is also an index into the
    // menu. They are read before Show, which starts the window's own thread.
    for (int32 index = 0; index < menu->CountItems(); index++)
        level.itemFrames.push_back(window->ConvertToScreen(menu->ItemAt(index)->Frame()));
    window->Show();
    // A window deletes itself when it quits, so the level keeps a messenger, whose validity can be
    // tested later, and no pointer.
    level.window = BMessenger(window);
    fLevels.push_back(std::move(level));
}

void MenuSession::CloseFrom(size_t level) {
    // Windows that are gone have given their menus back.
    std::erase_if(fClosing, [](const Closing& closing) { return !closing.window.IsValid(); });
    // The deepest goes first: with three levels open, CloseFrom(1) closes level 2, then level 1,
    // and leaves level 0.
    while (fLevels.size() > level) {
        BMessage close(kCloseMenu);
        fLevels.back().window.SendMessage(&close);
        // The message has only been sent, so the window still holds the menu until it handles it;
        // this record keeps the menu from being opened in a second window meanwhile.
        fClosing.push_back(Closing{fLevels.back().menu, fLevels.back().window});
        fLevels.pop_back();
    }
}

bool MenuSession::IsClosing(const BMenu* menu) const {
    // Records of windows already gone may stay listed until the next CloseFrom, hence the validity
    // test.
    return std::any_of(fClosing.begin(), fClosing.end(), [menu](const Closing& closing) {
        return closing.menu == menu && closing.window.IsValid();
    });
}

void MenuSession::CloseAll() {
    // Without an open chain no message goes out, so closing twice tells the owner once.
    if (fLevels.empty())
        return;
    CloseFrom(0);
    fSticky = false;
    BMessage closed(kClosed);
    fOwner.SendMessage(&closed);
}

void MenuSession::Find(BPoint screenWhere, int32* level, int32* index) const {
    *level = -1;
    *index = -1;
    // The deepest menu first: a submenu may cover part of the one it opened from.
    for (int32 at = static_cast<int32>(fLevels.size()) - 1; at >= 0; at--) {
        const Level& candidate = fLevels[at];
        if (!candidate.frame.Contains(screenWhere))
            continue;
        *level = at;
        // A point inside the menu but over no item leaves the index at -1 with the level set,
        // which callers can tell from a point off the menus.
        for (size_t item = 0; item < candidate.itemFrames.size(); item++) {
            if (candidate.itemFrames[item].Contains(screenWhere))
                *index = static_cast<int32>(item);
        }
        // The search ends at the deepest menu hit, even between its items, so an item covered by
        // it is not found.
        return;
    }
}

void MenuSession::Highlight(Level& level, int32 index) {
    // Repeated pointer moves over one item send no further messages. An index of -1 stands for no
    // highlight.
    if (level.selected == index)
        return;
    level.selected = index;
    BMessage highlight(kHighlight);
    highlight.AddInt32("index", index);
    level.window.SendMessage(&highlight);
}
