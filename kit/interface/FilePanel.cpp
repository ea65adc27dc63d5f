/*
 * Passes calls on a file panel on to the FilePanelWindow that does the work and holds the
 * settings, the folder and the selection. Calls that reach into the window lock it through
 * fMessenger for their own length, since it runs in a thread of its own and may have quit already.
 * Once it is gone, setters do nothing and getters give a fallback value. The state kept on this
 * side is the window pointer, the messenger and the position that Rewind and GetNextSelectedRef
 * share.
 */
#include <FilePanel.h>

#include <Application.h>
#include <FilePanelWindow.h>
#include <Path.h>

namespace {

// The panel's window locked for a scope, reached through a messenger so that a window the
// application has quit already is seen gone.
class PanelLock {
public:
    // fWindow stays NULL unless the lock was taken, so the destructor unlocks just what was locked
    // here. The cast relies on the messenger having been made from a FilePanelWindow, as the
    // panel's constructor does.
    explicit PanelLock(const BMessenger& window) {
        BLooper* looper = nullptr;
        if (window.LockTarget() && window.Target(&looper) != nullptr)
            fWindow = static_cast<FilePanelWindow*>(looper);
    }
    // A copy would unlock the window a second time.
    PanelLock(const PanelLock&) = delete;
    PanelLock& operator=(const PanelLock&) = delete;
    ~PanelLock() {
        if (fWindow != nullptr)
            fWindow->Unlock();
    }

    // NULL when the window is gone.
    FilePanelWindow* operator->() const { return fWindow; }
    explicit operator bool() const { return fWindow != nullptr; }

private:
    FilePanelWindow* fWindow = nullptr;
};

}  // namespace

BFilePanel::BFilePanel(file_panel_mode mode, BMessenger* target, const entry_ref* directory,
    uint32 nodeFlavors, bool allowMultipleSelection, BMessage* message, BRefFilter* filter,
    bool, bool hideWhenDone) {
    FilePanelWindow::Settings settings;
    settings.mode = mode;
    settings.target = target != nullptr ? *target : be_app_messenger;
    // 0 would match no flavor at all, so it becomes B_FILE_NODE, as in SetNodeFlavors.
    settings.flavors = nodeFlavors != 0 ? nodeFlavors : static_cast<uint32>(B_FILE_NODE);
    settings.multipleSelection = allowMultipleSelection;
    settings.filter = filter;
    settings.hideWhenDone = hideWhenDone;
    fWindow = new FilePanelWindow(this, settings, message);
    fMessenger = BMessenger(fWindow);
    BPath path;
    // The tests run left to right and stop at the first that holds: no ref, a ref that gives no
    // path, or a path the window refuses. Each of them falls back to the working directory.
    if (directory == nullptr || path.SetTo(directory) != B_OK
        || fWindow->SetDirectory(path.Path()) != B_OK)
        fWindow->SetDirectory(".");
}

// Quit wants the looper locked and ends the window along with its lock. A PanelLock would not do
// here, as its destructor would call Unlock on a window that no longer exists.
BFilePanel::~BFilePanel() {
    BLooper* looper = nullptr;
    if (fMessenger.LockTarget() && fMessenger.Target(&looper) != nullptr)
        looper->Quit();
}

void BFilePanel::Show() {
    // The variable declared in the condition lives to the end of the if statement, so the window
    // is unlocked right after the call. The other setters rely on the same scope.
    if (PanelLock window{fMessenger})
        window->ShowPanel();
}

void BFilePanel::Hide() {
    if (PanelLock window{fMessenger})
        window->HidePanel();
}

bool BFilePanel::IsShowing() const {
    PanelLock window(fMessenger);
    // The test of the lock comes first, because the arrow operator gives NULL for a window that is
    // gone. Such a panel counts as not showing.
    return window && !window->IsHidden();
}

void BFilePanel::WasHidden() {}

void BFilePanel::SelectionChanged() {}

void BFilePanel::SendMessage(const BMessenger* target, BMessage* message) {
    if (target != nullptr && message != nullptr)
        target->SendMessage(message);
}

BWindow* BFilePanel::Window() const {
    return fWindow;
}

// Gives the target that the choice is sent to, not the messenger to the panel's own window. The
// result is copied while the lock is still held; an invalid messenger means that the window is
// gone.
BMessenger BFilePanel::Messenger() const {
    PanelLock window(fMessenger);
    return window ? window->PanelSettings().target : BMessenger();
}

BRefFilter* BFilePanel::RefFilter() const {
    PanelLock window(fMessenger);
    return window ? window->PanelSettings().filter : nullptr;
}

file_panel_mode BFilePanel::PanelMode() const {
    PanelLock window(fMessenger);
    // A window that is gone reads as an open panel, so this value alone does not tell the two
    // apart.
    return window ? window->PanelSettings().mode : B_OPEN_PANEL;
}

void BFilePanel::GetPanelDirectory(entry_ref* ref) const {
    PanelLock window(fMessenger);
    if (window && ref != nullptr)
        get_ref_for_path(window->DirectoryPath().c_str(), ref);
}

bool BFilePanel::HidesWhenDone() const {
    PanelLock window(fMessenger);
    return window && window->PanelSettings().hideWhenDone;
}

void BFilePanel::SetTarget(BMessenger target) {
    if (PanelLock window{fMessenger})
        window->PanelSettings().target = target;
}

void BFilePanel::SetMessage(BMessage* message) {
    if (PanelLock window{fMessenger})
        window->SetMessage(message);
}

// The listing depends on the filter, so the folder is read again under the same lock. The filter
// is stored as a bare pointer and has to live as long as the panel uses it.
void BFilePanel::SetRefFilter(BRefFilter* filter) {
    if (PanelLock window{fMessenger}) {
        window->PanelSettings().filter = filter;
        window->Refresh();
    }
}

void BFilePanel::SetNodeFlavors(uint32 flavors) {
    if (PanelLock window{fMessenger}) {
        window->PanelSettings().flavors = flavors != 0 ? flavors : static_cast<uint32>(B_FILE_NODE);
        window->Refresh();
    }
}

void BFilePanel::SetHideWhenDone(bool hideWhenDone) {
    if (PanelLock window{fMessenger})
        window->PanelSettings().hideWhenDone = hideWhenDone;
}

void BFilePanel::SetSaveText(const char* text) {
    if (PanelLock window{fMessenger})
        window->SetSaveText(text);
}

void BFilePanel::SetButtonLabel(file_panel_button button, const char* label) {
    if (PanelLock window{fMessenger})
        window->SetButtonLabel(button, label);
}

void BFilePanel::SetPanelDirectory(const BEntry* entry) {
    BPath path;
    if (entry != nullptr && entry->GetPath(&path) == B_OK)
        SetPanelDirectory(path.Path());
}

// The overloads narrow down to a path: a directory becomes an entry, an entry or a ref becomes a
// path, and the path overload alone touches the window. A step that fails ends the chain with the
// folder unchanged.
void BFilePanel::SetPanelDirectory(const BDirectory* directory) {
    BEntry entry;
    if (directory != nullptr && directory->GetEntry(&entry) == B_OK)
        SetPanelDirectory(&entry);
}

void BFilePanel::SetPanelDirectory(const entry_ref* ref) {
    BPath path;
    if (ref != nullptr && path.SetTo(ref) == B_OK)
        SetPanelDirectory(path.Path());
}

void BFilePanel::SetPanelDirectory(const char* directory) {
    if (directory == nullptr)
        return;
    if (PanelLock window{fMessenger})
        window->SetDirectory(directory);
}

void BFilePanel::Refresh() {
    if (PanelLock window{fMessenger})
        window->Refresh();
}

void BFilePanel::Rewind() {
    fNextSelected = 0;
}

// Fetches the selection afresh on each call and uses fNextSelected as the index into it. With
// three entries selected, the calls give indexes 0, 1 and 2, then B_ENTRY_NOT_FOUND with the index
// left at 3. A walk over a new selection needs Rewind first. On failure `ref` is not written.
status_t BFilePanel::GetNextSelectedRef(entry_ref* ref) {
    if (ref == nullptr)
        return B_BAD_VALUE;
    PanelLock window(fMessenger);
    if (!window)
        return B_ENTRY_NOT_FOUND;
    const std::vector<entry_ref> refs = window->SelectedRefs();
    if (fNextSelected >= static_cast<int32>(refs.size()))
        return B_ENTRY_NOT_FOUND;
    *ref = refs[fNextSelected++];
    return B_OK;
}
