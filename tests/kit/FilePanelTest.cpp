// A file panel as a person uses it: a double click opens a file or goes into a folder, Open
// sends the selection, a name typed and Save sends the folder and the name (never a name that
// leaves the folder), replacing a file is asked first, and every hiding sends B_CANCEL.
#include "TempDir.h"

#include <Alert.h>
#include <Control.h>
#include <FilePanel.h>
#include <ListView.h>
#include <Node.h>
#include <Path.h>
#include <StringItem.h>

#include <gtest/gtest.h>

#include "WindowProbes.h"

#include <algorithm>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

namespace {

// Hides the entries whose name starts with "hidden".
class NoHidden : public BRefFilter {
public:
    bool Filter(const entry_ref* ref, BNode* node, struct stat*, const char* mimeType) override {
        types.push_back(std::string(ref->name) + ":" + mimeType);
        EXPECT_EQ(node->InitCheck(), B_OK);
        return std::string(ref->name).rfind("hidden", 0) != 0;
    }
    std::vector<std::string> types;
};

// folder/ with a.txt, b.txt, hidden.txt and sub/ (with inner.txt); a target window records what
// the panel sends.
class FilePanelTest : public DesktopTest {
protected:
    FilePanelTest() {
        std::filesystem::create_directories(temp / "folder/sub");
        for (const char* name : {"folder/a.txt", "folder/b.txt", "folder/hidden.txt",
                 "folder/sub/inner.txt"})
            WriteFile(temp / name, name);
        folder = std::filesystem::canonical(temp / "folder").string();
        target = std::make_unique<ShownWindow<ProbeWindow>>(
            new ProbeWindow(BRect(600, 600, 700, 700), "target"));
    }
    ~FilePanelTest() override { panel.reset(); }

    void Make(file_panel_mode mode, uint32 flavors = 0, BMessage* message = nullptr) {
        BMessenger to(target->Get());
        entry_ref directory;
        ASSERT_EQ(get_ref_for_path(folder.c_str(), &directory), B_OK);
        panel = std::make_unique<BFilePanel>(
            mode, &to, &directory, flavors, true, message, &filter);
        panel->Show();
        window = BMessenger(panel->Window());
    }
    // The names the list shows, in order.
    std::vector<std::string> Names() {
        WaitIdle(window);
        const WindowLock locked(window);
        BListView* list = List();
        std::vector<std::string> names;
        for (int32 i = 0; i < list->CountItems(); i++)
            names.push_back(static_cast<BStringItem*>(list->ItemAt(i))->Text());
        return names;
    }
    BListView* List() { return dynamic_cast<BListView*>(panel->Window()->FindView("PoseView")); }
    // Clicks the index-th entry (`clicks` 2: the second click of a double click).
    void Click(int32 index, int32 clicks = 1, uint32 modifiers = 0) {
        BPoint point;
        {
            const WindowLock locked(window);
            const BRect frame = List()->ItemFrame(index);
            point = List()->ConvertToScreen(BPoint(30, (frame.top + frame.bottom) / 2));
        }
        desktop.MoveMouse(point);
        if (modifiers != 0)
            desktop.PressKey("", modifiers);
        ASSERT_EQ(desktop.PressMouse(B_PRIMARY_MOUSE_BUTTON, clicks), B_OK);
        Wait(window);
        // A double click that opens hides the panel before the button goes up: the release
        // may find no window there.
        desktop.ReleaseMouse();
        Wait(window);
        if (modifiers != 0)
            desktop.PressKey("", 0);
    }
    void DoubleClick(int32 index) {
        Click(index);
        Click(index, 2);
    }
    // What the target got, once the panel and the target have handled everything.
    std::vector<BMessage> Received() {
        WaitIdle(window);
        target->WaitIdle();
        const WindowLock locked(*target);
        return (*target)->messages;
    }
    // Until the alert the panel showed has answered (in its own thread, then it quits) and the
    // panel has handled the answer.
    void AwaitAlert() {
        WaitIdle(window);
        for (int32 i = 0; i < desktop.CountWindows(); i++) {
            const BMessenger shown = desktop.WindowAt(i);
            if (shown != window && shown != target->Messenger())
                desktop.WaitUntilIdle(shown);  // B_BAD_PORT_ID once it has quit
        }
        WaitIdle(window);
    }
    static std::string PathOf(const entry_ref& ref) {
        BPath path;
        return path.SetTo(&ref) == B_OK ? path.Path() : "";
    }
    static std::vector<std::string> Refs(const BMessage& message, const char* name = "refs") {
        std::vector<std::string> paths;
        entry_ref ref;
        for (int32 i = 0; message.FindRef(name, i, &ref) == B_OK; i++)
            paths.push_back(PathOf(ref));
        return paths;
    }
    void ExpectCancelAfter(const std::vector<BMessage>& received, uint32 oldWhat) {
        ASSERT_FALSE(received.empty());
        const BMessage& cancel = received.back();
        EXPECT_EQ(cancel.what, static_cast<uint32>(B_CANCEL));
        int32 what = 0;
        EXPECT_EQ(cancel.FindInt32("old_what", &what), B_OK);
        EXPECT_EQ(static_cast<uint32>(what), oldWhat);
        void* source = nullptr;
        EXPECT_EQ(cancel.FindPointer("source", &source), B_OK);
        EXPECT_EQ(source, panel.get());
        EXPECT_FALSE(panel->IsShowing());
    }

    TempDir temp;
    std::string folder;  // resolved
    NoHidden filter;
    std::unique_ptr<ShownWindow<ProbeWindow>> target;
    std::unique_ptr<BFilePanel> panel;
    BMessenger window;  // the panel's
};

}  // namespace

TEST_F(FilePanelTest, AnOpenPanelListsTheFilteredFolderAndADoubleClickOpensAFile) {
    Make(B_OPEN_PANEL);
    EXPECT_TRUE(panel->IsShowing());
    EXPECT_EQ(Names(), (std::vector<std::string>{"sub", "a.txt", "b.txt"}));
    EXPECT_EQ(filter.types.size(), 4u);
    EXPECT_NE(std::find(filter.types.begin(), filter.types.end(),
                  "sub:application/x-vnd.Be-directory"),
        filter.types.end());
    entry_ref shown;
    panel->GetPanelDirectory(&shown);
    EXPECT_EQ(PathOf(shown), folder);

    DoubleClick(2);
    const std::vector<BMessage> received = Received();
    ASSERT_EQ(received.size(), 2u);
    EXPECT_EQ(received[0].what, static_cast<uint32>(B_REFS_RECEIVED));
    EXPECT_EQ(Refs(received[0]), (std::vector<std::string>{folder + "/b.txt"}));
    ExpectCancelAfter(received, B_REFS_RECEIVED);
}

TEST_F(FilePanelTest, ADoubleClickOnAFolderGoesInAndOpenSendsEverySelectedFile) {
    Make(B_OPEN_PANEL);
    DoubleClick(0);
    EXPECT_EQ(Names(), (std::vector<std::string>{"inner.txt"}));
    panel->SetPanelDirectory(folder.c_str());
    EXPECT_EQ(Names(), (std::vector<std::string>{"sub", "a.txt", "b.txt"}));
    Click(1);
    Click(2, 1, B_SHIFT_KEY);
    panel->Rewind();
    std::vector<std::string> selected;
    for (entry_ref ref; panel->GetNextSelectedRef(&ref) == B_OK;)
        selected.push_back(PathOf(ref));
    EXPECT_EQ(selected, (std::vector<std::string>{folder + "/a.txt", folder + "/b.txt"}));
    ASSERT_EQ(desktop.PressButton(window, "default button"), B_OK);
    const std::vector<BMessage> received = Received();
    ASSERT_EQ(received.size(), 2u);
    EXPECT_EQ(Refs(received[0]), (std::vector<std::string>{folder + "/a.txt", folder + "/b.txt"}));
}

TEST_F(FilePanelTest, TheFolderPopUpGoesToAParentFolder) {
    Make(B_OPEN_PANEL);
    BPoint field;
    {
        const WindowLock locked(window);
        BView* view = panel->Window()->FindView("DirMenuField");
        ASSERT_NE(view, nullptr);
        const BRect bounds = view->Bounds();
        field = view->ConvertToScreen(BPoint(bounds.right / 2, bounds.bottom / 2));
    }
    PressAt(field, window);
    ReleaseAt(field, window);
    // The folder first, then its parents: down twice reaches the parent.
    for (const char* key : {"\x1f", "\x1f", "\n"}) {
        ASSERT_EQ(desktop.PressKey(key), B_OK);
        for (int32 index = 0; index < desktop.CountWindows(); index++)
            desktop.WaitUntilIdle(desktop.WindowAt(index));
    }
    EXPECT_EQ(Names(), (std::vector<std::string>{"folder"}));
    entry_ref shown;
    panel->GetPanelDirectory(&shown);
    EXPECT_EQ(PathOf(shown), std::filesystem::path(folder).parent_path().string());
}

TEST_F(FilePanelTest, TypingANamesFirstLettersSelectsItsEntry) {
    Make(B_OPEN_PANEL);
    // The list has the keys as the panel opens.
    for (const char* key : {"B", "x"}) {  // "bx" starts no name: b.txt stays selected
        ASSERT_EQ(desktop.PressKey(key), B_OK);
        Wait(window);
    }
    panel->Rewind();
    entry_ref selected;
    ASSERT_EQ(panel->GetNextSelectedRef(&selected), B_OK);
    EXPECT_EQ(PathOf(selected), folder + "/b.txt");
    EXPECT_EQ(panel->GetNextSelectedRef(&selected), B_ENTRY_NOT_FOUND);
    // Enter opens it; shown again, the panel takes typed names again.
    ASSERT_EQ(desktop.PressKey("\n"), B_OK);
    EXPECT_EQ(Refs(Received().front()), (std::vector<std::string>{folder + "/b.txt"}));
    panel->Show();
    ASSERT_EQ(desktop.PressKey("a"), B_OK);
    Wait(window);
    panel->Rewind();
    ASSERT_EQ(panel->GetNextSelectedRef(&selected), B_OK);
    EXPECT_EQ(PathOf(selected), folder + "/a.txt");
}

TEST_F(FilePanelTest, ADirectoryPanelOpensTheFolderShownWhenNothingIsSelected) {
    BMessage* message = new BMessage('pick');
    message->AddString("purpose", "folder");
    Make(B_OPEN_PANEL, B_DIRECTORY_NODE, message);
    delete message;  // the panel keeps a copy
    panel->SetHideWhenDone(false);
    ASSERT_EQ(desktop.PressButton(window, "default button"), B_OK);
    WaitIdle(window);  // the button's message, before the click
    Click(0);          // a selected folder is opened, not gone into
    ASSERT_EQ(desktop.PressButton(window, "default button"), B_OK);
    const std::vector<BMessage> received = Received();
    ASSERT_EQ(received.size(), 2u);
    for (const BMessage& choice : received) {
        EXPECT_EQ(choice.what, static_cast<uint32>('pick'));
        const char* purpose = nullptr;
        EXPECT_EQ(choice.FindString("purpose", &purpose), B_OK);
        EXPECT_STREQ(purpose, "folder");
    }
    EXPECT_EQ(Refs(received[0]), (std::vector<std::string>{folder}));
    EXPECT_EQ(Refs(received[1]), (std::vector<std::string>{folder + "/sub"}));
    EXPECT_TRUE(panel->IsShowing());
}

TEST_F(FilePanelTest, SaveSendsTheFolderAndTheTypedName) {
    Make(B_SAVE_PANEL);
    ASSERT_EQ(desktop.TypeText(window, "text view", "new.txt"), B_OK);
    ASSERT_EQ(desktop.PressButton(window, "default button"), B_OK);
    const std::vector<BMessage> received = Received();
    ASSERT_EQ(received.size(), 2u);
    EXPECT_EQ(received[0].what, static_cast<uint32>(B_SAVE_REQUESTED));
    EXPECT_EQ(Refs(received[0], "directory"), (std::vector<std::string>{folder}));
    const char* name = nullptr;
    ASSERT_EQ(received[0].FindString("name", &name), B_OK);
    EXPECT_STREQ(name, "new.txt");
    ExpectCancelAfter(received, B_SAVE_REQUESTED);
}

TEST_F(FilePanelTest, ANameThatWouldLeaveTheFolderIsRefused) {
    std::filesystem::create_symlink("../outside.txt", temp / "folder/outlink");
    WriteFile(temp / "outside.txt", "o");
    Make(B_SAVE_PANEL);
    for (const char* name : {"../escape.txt", "sub/inner.txt", "/tmp/x", "..", "", "outlink"}) {
        ASSERT_EQ(desktop.TypeText(window, "text view", name), B_OK);
        ASSERT_EQ(desktop.PressButton(window, "default button"), B_OK);
        EXPECT_TRUE(Received().empty()) << name;
        EXPECT_TRUE(panel->IsShowing()) << name;
    }
    // A folder's name goes into the folder.
    ASSERT_EQ(desktop.TypeText(window, "text view", "sub"), B_OK);
    ASSERT_EQ(desktop.PressButton(window, "default button"), B_OK);
    EXPECT_EQ(Names(), (std::vector<std::string>{"inner.txt"}));
}

TEST_F(FilePanelTest, ReplacingAFileIsAskedFirst) {
    Make(B_SAVE_PANEL);
    panel->SetHideWhenDone(false);
    for (int32 answer : {0, 1}) {
        desktop.SetAlertResponder([answer](BAlert*) { return answer; });
        Click(2);  // picking a file proposes its name
        ASSERT_EQ(desktop.PressButton(window, "default button"), B_OK);
        AwaitAlert();
    }
    const std::vector<BMessage> received = Received();
    ASSERT_EQ(received.size(), 1u);
    const char* name = nullptr;
    ASSERT_EQ(received[0].FindString("name", &name), B_OK);
    EXPECT_STREQ(name, "b.txt");
}

TEST_F(FilePanelTest, TheCloseBoxHidesThePanelAndShowingAgainReadsTheFolderAgain) {
    Make(B_OPEN_PANEL);
    panel->SetButtonLabel(B_DEFAULT_BUTTON, "Load");
    {
        const WindowLock locked(window);
        auto* button = dynamic_cast<BControl*>(panel->Window()->FindView("default button"));
        ASSERT_NE(button, nullptr);
        EXPECT_STREQ(button->Label(), "Load");
    }
    ASSERT_EQ(desktop.CloseWindow(window), B_OK);
    ExpectCancelAfter(Received(), B_REFS_RECEIVED);
    WriteFile(temp / "folder/c.txt", "c");
    panel->Show();
    EXPECT_EQ(Names(), (std::vector<std::string>{"sub", "a.txt", "b.txt", "c.txt"}));
    panel->Hide();
    EXPECT_EQ(Received().size(), 2u);
}
