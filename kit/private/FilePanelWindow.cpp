/*
 * Runs a file panel's window: it lists a folder, follows the user through folders, and sends the
 * final choice to the target. Controls post messages that MessageReceived hands to Open, Save or
 * SetDirectory; a choice then passes through Done, which sends it and may hide the panel. Refresh
 * rebuilds the list and the folder menu from fDirectory. fItems owns the rows while fList holds
 * plain pointers to them in the same order, so a list index is also an index into fItems, and the
 * two must change together.
 */
#include <FilePanelWindow.h>

#include <Alert.h>
#include <Application.h>
#include <Beep.h>
#include <Button.h>
#include <FilePanelItem.h>
#include <FilePanelList.h>
#include <Invoker.h>
#include <ListView.h>
#include <MenuField.h>
#include <MenuItem.h>
#include <Node.h>
#include <PopUpMenu.h>
#include <ScrollView.h>
#include <TextControl.h>

#include <set>

namespace {

// Inclusive edges make this 460 by 300 pixels.
const BRect kFrame(0, 0, 459, 299);
constexpr float kMargin = 10;
constexpr float kButtonWidth = 75;
constexpr float kButtonHeight = 24;
constexpr float kListTop = 36;
constexpr float kNameWidth = 240;

// The type comes from the entry alone, not from the file's contents. Links are tested first, so a
// link to a folder is reported as a link.
const char* MimeTypeOf(const PanelDirectory::Entry& entry) {
    if (entry.link)
        return "application/x-vnd.Be-symlink";
    return entry.kind == B_DIRECTORY_NODE ? "application/x-vnd.Be-directory"
                                          : "application/octet-stream";
}

}  // namespace

// Build reads the mode and selection settings, so fSettings must be set before it runs.
FilePanelWindow::FilePanelWindow(
    BFilePanel* panel, const Settings& settings, const BMessage* message)
    : BWindow(kFrame, settings.mode == B_SAVE_PANEL ? "Save" : "Open", B_TITLED_WINDOW,
          B_NOT_ZOOMABLE | B_ASYNCHRONOUS_CONTROLS),
      fPanel(panel),
      fSettings(settings) {
    SetMessage(message);
    Build();
    CenterOnScreen();
}

// fItems is destroyed before the base class takes down the views, so the list must drop its
// pointers first.
FilePanelWindow::~FilePanelWindow() {
    // The list would draw its items no more, but it still holds them.
    fList->MakeEmpty();
}

void FilePanelWindow::Build() {
    BView* background = new BView(Bounds(), "_background_", B_FOLLOW_ALL, B_WILL_DRAW);
    background->SetViewColor(ui_color(B_PANEL_BACKGROUND_COLOR));
    AddChild(background);
    const BRect bounds = Bounds();

    fFolderMenu = new BPopUpMenu("folder");
    background->AddChild(new BMenuField(
        BRect(kMargin, 8, bounds.right - kMargin, 28), "DirMenuField", nullptr, fFolderMenu,
        B_FOLLOW_LEFT_RIGHT | B_FOLLOW_TOP));

    // With the initial frame this is 299 - 10 - 24 = 265, and the list ends 12 above it, at 253.
    const float buttonTop = bounds.bottom - kMargin - kButtonHeight;
    const BRect listFrame(kMargin + 2, kListTop,
        bounds.right - kMargin - 2 - B_V_SCROLL_BAR_WIDTH, buttonTop - kMargin - 2);
    // A save panel gets single selection whatever the setting says.
    fList = new FilePanelList(listFrame,
        fSettings.multipleSelection && fSettings.mode == B_OPEN_PANEL
            ? B_MULTIPLE_SELECTION_LIST
            : B_SINGLE_SELECTION_LIST);
    fList->SetSelectionMessage(new BMessage(kSelectionChanged));
    fList->SetInvocationMessage(new BMessage(kInvoked));
    background->AddChild(new BScrollView("scroller", fList, B_FOLLOW_ALL, 0, false, true));

    BRect button(bounds.right - kMargin - kButtonWidth, buttonTop, bounds.right - kMargin,
        buttonTop + kButtonHeight);
    fDefaultButton = new BButton(button, "default button",
        fSettings.mode == B_SAVE_PANEL ? "Save" : "Open", new BMessage(kDefaultPressed),
        B_FOLLOW_RIGHT | B_FOLLOW_BOTTOM);
    // The default button spans 374 to 449 and Cancel 289 to 364, clear of the name field, which
    // ends at 250.
    button.OffsetBy(-kButtonWidth - kMargin, 0);
    fCancelButton = new BButton(button, "cancel button", "Cancel",
        new BMessage(kCancelPressed), B_FOLLOW_RIGHT | B_FOLLOW_BOTTOM);
    background->AddChild(fCancelButton);
    background->AddChild(fDefaultButton);
    fDefaultButton->MakeDefault(true);

    // In an open panel fName stays null, and other methods test that before they touch it.
    if (fSettings.mode == B_SAVE_PANEL) {
        fName = new BTextControl(BRect(kMargin, buttonTop + 2, kMargin + kNameWidth,
                                     buttonTop + kButtonHeight - 2),
            "text view", "Name:", "", nullptr, B_FOLLOW_LEFT | B_FOLLOW_BOTTOM);
        background->AddChild(fName);
    }
}

void FilePanelWindow::MessageReceived(BMessage* message) {
    switch (message->what) {
        case kSelectionChanged: {
            // Picking a folder leaves the typed name alone, so a user can move around without
            // losing it.
            const FilePanelItem* item = fName != nullptr && fList->CurrentSelection(0) >= 0
                ? static_cast<const FilePanelItem*>(fList->ItemAt(fList->CurrentSelection(0)))
                : nullptr;
            // A save panel proposes the name of the file picked.
            if (item != nullptr && !item->IsDirectory())
                fName->SetText(item->Text());
            fPanel->SelectionChanged();
            return;
        }
        // In a save panel Open is reached only with a lone folder selected, so it enters that
        // folder and sends no refs.
        case kInvoked:
            if (fSettings.mode == B_SAVE_PANEL && SelectedFolder() == nullptr)
                Save();
            else
                Open(true);
            return;
        case kDefaultPressed:
            if (fSettings.mode == B_SAVE_PANEL)
                Save();
            else
                Open(false);
            return;
        case kCancelPressed:
            HidePanel();
            return;
        case kFolderChosen: {
            const char* path = nullptr;
            if (message->FindString("path", &path) == B_OK)
                SetDirectory(path);
            return;
        }
        // Button 1 is Replace and 0 is Cancel. The folder and name come from the message, so
        // moving the panel elsewhere while the alert is up does not redirect the save.
        case kReplaceAnswered: {
            int32 which = 0;
            const char* directory = nullptr;
            const char* leaf = nullptr;
            if (message->FindInt32("which", &which) == B_OK && which == 1
                && message->FindString("directory", &directory) == B_OK
                && message->FindString("leaf", &leaf) == B_OK)
                SendSave(directory, leaf);
            return;
        }
        default:
            BWindow::MessageReceived(message);
    }
}

bool FilePanelWindow::QuitRequested() {
    HidePanel();
    // Refusing to quit keeps the window alive, so the panel can be shown again.
    return false;
}

void FilePanelWindow::ShowPanel() {
    // Each time, the keys go where a name is typed: the name field, or the list, where typing
    // a name's first letters selects it.
    if (fName != nullptr)
        fName->MakeFocus(true);
    else
        fList->MakeFocus(true);
    if (!IsHidden()) {
        Activate(true);
        return;
    }
    // SetDirectory skips reading while the window is hidden, so the list is filled here before it
    // appears.
    Refresh();
    Show();
}

// Done calls this too, so after a choice the target gets that choice first and then B_CANCEL.
void FilePanelWindow::HidePanel() {
    if (IsHidden())
        return;
    Hide();
    BMessage cancel = ChoiceMessage();
    // The copy keeps the fields of the panel's message; its original code would be lost here, so
    // it travels in old_what.
    cancel.what = B_CANCEL;
    cancel.AddInt32("old_what", static_cast<int32>(DefaultWhat()));
    cancel.AddPointer("source", fPanel);
    fPanel->SendMessage(&fSettings.target, &cancel);
    fPanel->WasHidden();
}

void FilePanelWindow::SetMessage(const BMessage* message) {
    // The panel keeps its own copy, so the caller's message may change or go away afterwards.
    fMessage = message != nullptr ? std::make_unique<BMessage>(*message) : nullptr;
}

void FilePanelWindow::SetSaveText(const char* text) {
    if (fName != nullptr)
        fName->SetText(text);
}

void FilePanelWindow::SetButtonLabel(file_panel_button button, const char* label) {
    (button == B_CANCEL_BUTTON ? fCancelButton : fDefaultButton)->SetLabel(label);
}

status_t FilePanelWindow::SetDirectory(const std::string& path) {
    const status_t status = fDirectory.SetTo(path);
    if (status != B_OK)
        return status;
    // Without this, Refresh would select entries of the new folder that happen to share a name
    // with the old selection.
    fList->DeselectAll();
    // A hidden panel reads its folder when it is shown.
    if (!IsHidden())
        Refresh();
    return B_OK;
}

void FilePanelWindow::Refresh() {
    // Selection is saved by name because the items are about to be destroyed and indexes may
    // shift. A name that has gone is simply not selected again.
    std::set<std::string> selected;
    for (int32 i = 0; fList->CurrentSelection(i) >= 0; i++)
        selected.insert(fItems[fList->CurrentSelection(i)]->Entry().name);
    // The list is emptied before the items are freed, so it never holds dangling pointers.
    fList->MakeEmpty();
    fItems.clear();
    for (const PanelDirectory::Entry& entry : fDirectory.ReadEntries()) {
        if (!Listed(entry))
            continue;
        // A filtered entry goes into neither container, which keeps their indexes equal.
        fItems.push_back(std::make_unique<FilePanelItem>(entry));
        FilePanelItem* item = fItems.back().get();
        item->SetEnabled(fSettings.mode == B_SAVE_PANEL || item->IsDirectory() || Opens(entry));
        fList->AddItem(item);
    }
    for (size_t i = 0; i < fItems.size(); i++) {
        // Passing true extends the selection, so names restored earlier stay selected in a
        // multiple-selection list.
        if (selected.count(fItems[i]->Entry().name) > 0)
            fList->Select(static_cast<int32>(i), true);
    }
    FillFolderMenu();
}

void FilePanelWindow::FillFolderMenu() {
    // The last argument deletes the old items along with their messages.
    fFolderMenu->RemoveItems(0, fFolderMenu->CountItems(), true);
    for (const std::string& path : fDirectory.Ancestors()) {
        BMessage* choice = new BMessage(kFolderChosen);
        choice->AddString("path", path.c_str());
        BMenuItem* item = new BMenuItem(path.c_str(), choice);
        item->SetTarget(this);
        fFolderMenu->AddItem(item);
    }
    fFolderMenu->ItemAt(0)->SetMarked(true);
}

// With a filter set, an entry that cannot be turned into a ref is left out without asking the
// filter, which needs one.
bool FilePanelWindow::Listed(const PanelDirectory::Entry& entry) const {
    if (fSettings.filter == nullptr)
        return true;
    const std::string path = fDirectory.PathOf(entry.name);
    entry_ref ref;
    if (get_ref_for_path(path.c_str(), &ref) != B_OK)
        return false;
    BNode node(path.c_str());
    // The filter takes a non-const pointer, so it gets a copy and cannot alter the entry.
    struct stat stat = entry.stat;
    return fSettings.filter->Filter(&ref, &node, &stat, MimeTypeOf(entry));
}

// Flavors is a bit mask. With only B_FILE_NODE set, a link to a file opens through its kind, but a
// link to a folder does not.
bool FilePanelWindow::Opens(const PanelDirectory::Entry& entry) const {
    if (entry.link && (fSettings.flavors & B_SYMLINK_NODE) != 0)
        return true;
    return (entry.kind & fSettings.flavors) != 0;
}

bool FilePanelWindow::RefOf(const PanelDirectory::Entry& entry, entry_ref* ref) const {
    // The same test as in Opens, so a link accepted as itself is also sent as itself and not as
    // its target.
    const bool asLink = entry.link && (fSettings.flavors & B_SYMLINK_NODE) != 0;
    const std::string path = asLink ? fDirectory.PathOf(entry.name) : entry.target;
    return !path.empty() && get_ref_for_path(path.c_str(), ref) == B_OK;
}

// Selected entries that do not open or do not resolve are dropped silently; the result may be
// empty.
std::vector<entry_ref> FilePanelWindow::SelectedRefs() const {
    std::vector<entry_ref> refs;
    for (int32 i = 0; fList->CurrentSelection(i) >= 0; i++) {
        const PanelDirectory::Entry& entry = fItems[fList->CurrentSelection(i)]->Entry();
        entry_ref ref;
        if (Opens(entry) && RefOf(entry, &ref))
            refs.push_back(ref);
    }
    return refs;
}

const FilePanelItem* FilePanelWindow::SelectedFolder() const {
    const int32 first = fList->CurrentSelection(0);
    // A second selected entry makes the choice ambiguous, so no folder is returned.
    if (first < 0 || fList->CurrentSelection(1) >= 0 || !fItems[first]->IsDirectory())
        return nullptr;
    return fItems[first].get();
}

void FilePanelWindow::Open(bool invoked) {
    const FilePanelItem* folder = SelectedFolder();
    // When folders may be chosen, the button sends the selected folder while a double click enters
    // it.
    if (folder != nullptr && (invoked || (fSettings.flavors & B_DIRECTORY_NODE) == 0)) {
        SetDirectory(folder->Entry().target);
        return;
    }
    std::vector<entry_ref> refs = SelectedRefs();
    entry_ref here;
    // With nothing selected, a panel that accepts folders offers the one it shows. A selection
    // that yields no refs does not fall back to it and beeps.
    if (refs.empty() && fList->CurrentSelection(0) < 0
        && (fSettings.flavors & B_DIRECTORY_NODE) != 0
        && get_ref_for_path(fDirectory.Path().c_str(), &here) == B_OK)
        refs.push_back(here);
    if (refs.empty()) {
        beep();
        return;
    }
    BMessage choice = ChoiceMessage();
    for (const entry_ref& ref : refs)
        choice.AddRef("refs", &ref);
    Done(&choice);
}

void FilePanelWindow::Save() {
    const FilePanelItem* folder = SelectedFolder();
    // A typed name takes precedence over a selected folder; only an empty field lets the button
    // enter the folder.
    if (folder != nullptr && fName->Text()[0] == '\0') {
        SetDirectory(folder->Entry().target);
        return;
    }
    PanelDirectory::SaveTarget target;
    const status_t status = fDirectory.SaveTargetFor(fName->Text(), &target);
    // A name that denotes a folder navigates there, and the field is cleared for the real file
    // name.
    if (status == B_IS_A_DIRECTORY) {
        SetDirectory(fDirectory.PathOf(fName->Text()));
        fName->SetText("");
    } else if (status != B_OK) {
        beep();
    } else if (target.exists) {
        AskToReplace(target);
    } else {
        SendSave(target.directory, target.leaf);
    }
}

void FilePanelWindow::AskToReplace(const PanelDirectory::SaveTarget& target) {
    const std::string text =
        "A file named \"" + target.leaf + "\" already exists. Do you want to replace it?";
    BAlert* alert = new BAlert("Replace", text.c_str(), "Cancel", "Replace", nullptr,
        B_WIDTH_AS_USUAL, B_WARNING_ALERT);
    BMessage* answer = new BMessage(kReplaceAnswered);
    answer->AddString("directory", target.directory.c_str());
    answer->AddString("leaf", target.leaf.c_str());
    // Go with an invoker returns at once, so the window keeps handling messages; the answer
    // arrives later as kReplaceAnswered.
    alert->Go(new BInvoker(answer, BMessenger(this)));
}

void FilePanelWindow::SendSave(const std::string& directory, const std::string& leaf) {
    entry_ref ref;
    // The folder may have vanished since the name was checked, for instance while the alert was
    // open.
    if (get_ref_for_path(directory.c_str(), &ref) != B_OK) {
        beep();
        return;
    }
    BMessage choice = ChoiceMessage();
    choice.AddRef("directory", &ref);
    choice.AddString("name", leaf.c_str());
    Done(&choice);
}

// The code of a caller's message wins over the mode's default.
uint32 FilePanelWindow::DefaultWhat() const {
    if (fMessage != nullptr)
        return fMessage->what;
    if (fSettings.mode == B_SAVE_PANEL)
        return B_SAVE_REQUESTED;
    return B_REFS_RECEIVED;
}

BMessage FilePanelWindow::ChoiceMessage() const {
    return fMessage != nullptr ? *fMessage : BMessage(DefaultWhat());
}

void FilePanelWindow::Done(BMessage* choice) {
    // The choice is sent before hiding, since HidePanel sends a message of its own.
    fPanel->SendMessage(&fSettings.target, choice);
    if (fSettings.hideWhenDone)
        HidePanel();
}
