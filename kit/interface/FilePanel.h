#ifndef KORVALINT_FILE_PANEL_H
#define KORVALINT_FILE_PANEL_H

// The window in which a person picks files to open, or a folder and a name to save under. The
// choice goes to the target as a message: B_REFS_RECEIVED with "refs" for an open panel,
// B_SAVE_REQUESTED with "directory" (a ref) and "name" for a save panel (or a copy of the
// panel's own message with those fields), and B_CANCEL ("old_what", "source") each time the
// panel is hidden.
#include <Directory.h>
#include <Entry.h>
#include <Messenger.h>
#include <StorageDefs.h>

#include <sys/stat.h>

class BMessage;
class BNode;
class BWindow;
class FilePanelWindow;

enum file_panel_mode {
    B_OPEN_PANEL,
    B_SAVE_PANEL,
};

enum file_panel_button {
    B_CANCEL_BUTTON,
    B_DEFAULT_BUTTON,
};

// Decides which entries a panel lists.
class BRefFilter {
public:
    virtual ~BRefFilter() = default;
    // True to list the entry. `node` is open on it, `stat` its own (a link's, not its
    // target's); `mimeType` is "application/x-vnd.Be-directory" for a directory,
    // "application/x-vnd.Be-symlink" for a link, "application/octet-stream" otherwise. Runs in
    // the panel's window thread.
    virtual bool Filter(const entry_ref* ref, BNode* node, struct stat* stat,
        const char* mimeType) = 0;
};

class BFilePanel {
public:
    // `target` NULL: be_app_messenger. `directory` NULL: the current working directory.
    // `nodeFlavors` (B_FILE_NODE, B_DIRECTORY_NODE, B_SYMLINK_NODE) says what an open panel
    // opens; 0 is B_FILE_NODE. Without B_SYMLINK_NODE a link opens as what it points at. The
    // message is copied; the filter stays the caller's. `modal` is kept and changes nothing.
    BFilePanel(file_panel_mode mode = B_OPEN_PANEL, BMessenger* target = nullptr,
        const entry_ref* directory = nullptr, uint32 nodeFlavors = 0,
        bool allowMultipleSelection = true, BMessage* message = nullptr,
        BRefFilter* filter = nullptr, bool modal = false, bool hideWhenDone = true);
    BFilePanel(const BFilePanel&) = delete;
    BFilePanel& operator=(const BFilePanel&) = delete;
    // Closes the panel's window.
    virtual ~BFilePanel();

    // Shows the panel with its folder read again, or brings it to the front.
    void Show();
    void Hide();
    bool IsShowing() const;

    // Hooks, called in the panel's window thread with the window locked.
    virtual void WasHidden();
    virtual void SelectionChanged();
    // Sends the panel's messages; the default delivers `message` to `target`.
    virtual void SendMessage(const BMessenger* target, BMessage* message);

    BWindow* Window() const;
    BMessenger Messenger() const;
    BRefFilter* RefFilter() const;
    file_panel_mode PanelMode() const;
    void GetPanelDirectory(entry_ref* ref) const;
    bool HidesWhenDone() const;

    void SetTarget(BMessenger target);
    // A copy of `message` (NULL: the default) is sent with the fields of the choice added.
    void SetMessage(BMessage* message);
    void SetRefFilter(BRefFilter* filter);
    void SetNodeFlavors(uint32 flavors);
    void SetHideWhenDone(bool hideWhenDone);
    // The name a save panel proposes.
    void SetSaveText(const char* text);
    void SetButtonLabel(file_panel_button button, const char* label);

    // A path, entry or ref that is no directory leaves the folder as it was.
    void SetPanelDirectory(const BEntry* entry);
    void SetPanelDirectory(const BDirectory* directory);
    void SetPanelDirectory(const entry_ref* ref);
    void SetPanelDirectory(const char* directory);
    // Reads the folder again.
    void Refresh();

    // The selected entries one by one (links as the panel opens them); B_ENTRY_NOT_FOUND after
    // the last. Rewind starts again from the first.
    void Rewind();
    status_t GetNextSelectedRef(entry_ref* ref);

private:
    FilePanelWindow* fWindow;  // owned: quit by the destructor, unless the application has
    BMessenger fMessenger;     // to the window, which tells whether it is still there
    int32 fNextSelected = 0;
};

#endif
