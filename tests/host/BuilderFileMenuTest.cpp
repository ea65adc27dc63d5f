// File > New, Open and Save As, headless, through the kit's file panel as a person uses it:
// another design replaces this one (asking about unsaved changes first), a design saved under
// another name stays there, and a name that leads out of its folder is refused.
#include "BuilderDesk.h"

#include <BuilderMessages.h>

#include <Entry.h>
#include <ListView.h>
#include <StringItem.h>

namespace {

using namespace hosttest;

const char* const kPanel = R"({
  "container": { "class": "TPanelView", "frame": [0, 0, 300, 200] },
  "components": [ { "kind": "TSliderComponent", "name": "Volume", "frame": [10, 10, 160, 40] } ]
}
)";
const char* const kOther = R"({
  "container": { "class": "TOtherView", "frame": [0, 0, 360, 260] },
  "components": [ { "kind": "TSliderComponent", "name": "Gain", "frame": [20, 200, 170, 230] } ]
}
)";

class BuilderFileMenuTest : public BuilderDesk {
public:
    void SetUp() override {
        BuilderDesk::SetUp();
        WriteFile(folder_ / "panel.json", kPanel);
        WriteFile(folder_ / "other.json", kOther);
        open(folder_ / "panel.json");
    }
    // The file panel on the desktop (the window holding its list of entries).
    static BMessenger panel() {
        return windowWhere([](BWindow& window) {
            return window.FindView("PoseView") != nullptr && !window.IsHidden();
        });
    }
    // In the open panel, a click on the entry named so, then Open.
    void openFromPanel(const std::string& name) {
        const BMessenger window = panel();
        ASSERT_TRUE(window.IsValid()) << "no file panel";
        BDesktop& desktop = BDesktop::Default();
        desktop.WaitUntilIdle(window);
        BPoint where(-1000, -1000);
        BLooper* looper = nullptr;
        ASSERT_TRUE(window.LockTarget());
        window.Target(&looper);
        auto* list = dynamic_cast<BListView*>(static_cast<BWindow*>(looper)->FindView("PoseView"));
        for (int32 i = 0; list != nullptr && i < list->CountItems(); i++) {
            if (static_cast<BStringItem*>(list->ItemAt(i))->Text() == name)
                where = list->ConvertToScreen(list->ItemFrame(i).LeftTop() + BPoint(30, 6));
        }
        looper->Unlock();
        click(where);
        desktop.PressButton(window, "default button");
        desktop.WaitUntilIdle(window);
        settle();
    }
    // In the save panel, the name typed, then Save.
    void saveFromPanel(const std::string& name) {
        const BMessenger window = panel();
        ASSERT_TRUE(window.IsValid()) << "no file panel";
        BDesktop& desktop = BDesktop::Default();
        desktop.WaitUntilIdle(window);
        desktop.TypeText(window, "text view", name.c_str());
        desktop.PressButton(window, "default button");
        desktop.WaitUntilIdle(window);
        settle();
    }
};

// Discard (1) opens the other design; Cancel (0) keeps this one and its changes.
TEST_F(BuilderFileMenuTest, OpenReplacesTheDesignAfterAskingAboutUnsavedChanges) {
    click(designScreen(BPoint(14, 25)));
    key(B_RIGHT_ARROW);
    answer_ = 0;
    chooseFromMenu("File", "Open…");
    openFromPanel("other.json");
    EXPECT_TRUE(holds(alerts().back(), "Save the changes to panel.json")) << alerts().back();
    EXPECT_EQ(designTitle(), "panel.json — TPanelView *");

    answer_ = 1;
    chooseFromMenu("File", "Open…");
    openFromPanel("other.json");
    EXPECT_EQ(designTitle(), "other.json — TOtherView");
    EXPECT_EQ(frameOf("Gain"), BRect(20, 200, 170, 230));
    EXPECT_EQ(frameOf("Volume"), BRect()) << "the first design's components are gone";
    EXPECT_EQ(frameOf("DesignView"), BRect(0, 0, 360, 260));
    EXPECT_FALSE(dirty());
    EXPECT_EQ(ReadFile(folder_ / "panel.json"), kPanel);
    key('z', kCtrl);
    EXPECT_EQ(statusLine(), "Nothing to undo.") << "the history starts afresh";
}

TEST_F(BuilderFileMenuTest, SaveAsWritesTheDesignThereAndKeepsItThere) {
    click(designScreen(BPoint(14, 25)));
    key(B_RIGHT_ARROW);
    chooseFromMenu("File", "Save As…");
    saveFromPanel("copy.json");
    const fs::path copy = fs::canonical(folder_.path()) / "copy.json";
    EXPECT_EQ(statusLine(), "Saved " + copy.string() + ".");
    EXPECT_EQ(designTitle(), "copy.json — TPanelView");
    EXPECT_TRUE(holds(ReadFile(copy), "[11, 10, 161, 40]")) << ReadFile(copy);
    EXPECT_EQ(ReadFile(folder_ / "panel.json"), kPanel);
    key(B_RIGHT_ARROW);
    key('s', kCtrl);
    EXPECT_TRUE(holds(ReadFile(copy), "[12, 10, 162, 40]")) << ReadFile(copy);
    EXPECT_EQ(ReadFile(folder_ / "panel.json"), kPanel);
}

TEST_F(BuilderFileMenuTest, NewStartsAnEmptyDesignThatTheFirstSaveCreates) {
    chooseFromMenu("File", "New");
    saveFromPanel("fresh.json");
    EXPECT_EQ(designTitle(), "fresh.json — TDesignView");
    EXPECT_EQ(frameOf("Volume"), BRect());
    const fs::path fresh = fs::canonical(folder_.path()) / "fresh.json";
    EXPECT_FALSE(fs::exists(fresh));
    key('s', kCtrl);
    EXPECT_TRUE(holds(ReadFile(fresh), "\"TDesignView\"")) << ReadFile(fresh);

    answer_ = 1;  // the panel's question: replace it
    chooseFromMenu("File", "New");
    saveFromPanel("other.json");
    EXPECT_TRUE(holds(statusLine(), "other.json exists")) << statusLine();
    EXPECT_EQ(designTitle(), "fresh.json — TDesignView");
}

// A choice that names no file of the folder chosen, as a panel could send it, is refused: a
// name with a slash, "..", or a link that leads out of the folder.
TEST_F(BuilderFileMenuTest, ANameThatLeadsOutOfTheFolderIsRefused) {
    TempFolder elsewhere;
    WriteFile(elsewhere / "taken.json", kOther);
    fs::create_symlink(elsewhere / "taken.json", folder_ / "away.json");
    entry_ref folder;
    ASSERT_EQ(get_ref_for_path(folder_.path().c_str(), &folder), B_OK);
    for (const char* name : {"away.json", "..", "sub/x.json", ""}) {
        BMessage choice(builder::kSaveAsChosen);
        choice.AddRef("directory", &folder);
        choice.AddString("name", name);
        session().designWindow().SendMessage(&choice);
        settle();
        EXPECT_TRUE(holds(statusLine(), "leads out of") || holds(statusLine(), "is no file name"))
            << name << ": " << statusLine();
    }
    EXPECT_EQ(ReadFile(elsewhere / "taken.json"), kOther);
    EXPECT_EQ(designTitle(), "panel.json — TPanelView");
}

}  // namespace
