#ifndef KORVALINT_FILE_PANEL_WINDOW_H
#define KORVALINT_FILE_PANEL_WINDOW_H

// Kit-private: source files outside the kit should not include this header.
// A file panel's window: a pop-up of the folder and its parents, the folder's entries in a
// list, for a save the name, and the Cancel and Open (or Save) buttons. It keeps the panel's
// settings; the panel reaches them with the window locked.
#include <FilePanel.h>
#include <PanelDirectory.h>
#include <Window.h>

#include <memory>
#include <string>
#include <vector>

class BButton;
class BListView;
class BPopUpMenu;
class BTextControl;
class FilePanelItem;

class FilePanelWindow : public BWindow {
public:
    struct Settings {
        file_panel_mode mode = B_OPEN_PANEL;
        BMessenger target;
        uint32 flavors = B_FILE_NODE;
        bool multipleSelection = true;
        BRefFilter* filter = nullptr;  // the caller's
        bool hideWhenDone = true;
    };

    // Made hidden; `panel` owns the window and gets its hooks called.
    FilePanelWindow(BFilePanel* panel, const Settings& settings, const BMessage* message);
    ~FilePanelWindow() override;

    void MessageReceived(BMessage* message) override;
    // The close box hides the panel, as Cancel does.
    bool QuitRequested() override;

    // The calls below need the window locked.
    void ShowPanel();
    // Hides the panel and sends B_CANCEL; nothing when it is hidden.
    void HidePanel();
    Settings& PanelSettings() { return fSettings; }
    void SetMessage(const BMessage* message);
    void SetSaveText(const char* text);
    void SetButtonLabel(file_panel_button button, const char* label);
    // Goes to the folder `path` resolves to, read at once when the panel is shown; the folder
    // stays on failure.
    status_t SetDirectory(const std::string& path);
    const std::string& DirectoryPath() const { return fDirectory.Path(); }
    // Reads the folder again, keeping the selected names selected.
    void Refresh();
    // The refs the panel would open of the selected entries.
    std::vector<entry_ref> SelectedRefs() const;

private:
    enum : uint32 {
        kSelectionChanged = '_fpS',
        kInvoked = '_fpI',
        kDefaultPressed = '_fpD',
        kCancelPressed = '_fpC',
        kFolderChosen = '_fpF',
        kReplaceAnswered = '_fpR',
    };

    void Build();
    void FillFolderMenu();
    bool Listed(const PanelDirectory::Entry& entry) const;
    // Whether an open panel opens the entry (a link as itself, or as what it points at).
    bool Opens(const PanelDirectory::Entry& entry) const;
    bool RefOf(const PanelDirectory::Entry& entry, entry_ref* ref) const;
    // The one selected entry when it is a folder (or a link to one), else NULL.
    const FilePanelItem* SelectedFolder() const;
    // Open: goes into a lone selected folder (always when `invoked`, a double click or Enter),
    // else sends the refs of the selected entries that it opens.
    void Open(bool invoked);
    void Save();
    // Asks before a save replaces a file.
    void AskToReplace(const PanelDirectory::SaveTarget& target);
    void SendSave(const std::string& directory, const std::string& leaf);
    // A copy of the panel's message, or the default one, for a choice.
    BMessage ChoiceMessage() const;
    uint32 DefaultWhat() const;
    void Done(BMessage* choice);

    BFilePanel* fPanel;  // the owner
    Settings fSettings;
    std::unique_ptr<BMessage> fMessage;  // NULL: the default message
    PanelDirectory fDirectory;
    std::vector<std::unique_ptr<FilePanelItem>> fItems;  // the list's, in its order
    // Children of the window, owned by the view tree.
    BListView* fList = nullptr;
    BPopUpMenu* fFolderMenu = nullptr;
    BTextControl* fName = nullptr;  // a save panel's only
    BButton* fDefaultButton = nullptr;
    BButton* fCancelButton = nullptr;
};

#endif
