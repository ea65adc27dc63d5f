// What a person meets in the builder's first minutes, headless: the labels the live views show,
// the title's mark of unsaved changes, the container's edge and a drop outside it, the keys after
// a drop, the resize handle, the property editor beside its row and back on a refused text,
// numbers without their trailing zeros, whole palette entries, and the examples' frames.
#include "BuilderDesk.h"
#include "Picture.h"

#include <BGeneralWindowOption.h>
#include <BuilderMessages.h>
#include <BuilderPaletteWindow.h>
#include <DesignReader.h>
#include <EditorPlacement.h>
#include <PropertyRowTypes.h>
#include <PropertyTable.h>

#include <InterfaceDefs.h>
#include <Message.h>
#include <MessageCodes.h>
#include <Slider.h>
#include <TextControl.h>

namespace {

using namespace hosttest;

const char* const kEditorTitle = "Standard Property Editor";
// Gain has no Label of its own: it takes the class name, as the generated program shows it.
const char* const kUnlabelled = R"({
  "container": { "class": "TPanelView", "frame": [0, 0, 300, 200] },
  "components": [
    { "kind": "TSliderComponent", "name": "Gain", "frame": [10, 10, 160, 40] }
  ]
}
)";

class BuilderSightTest : public BuilderDesk {
public:
    fs::path write(const char* text) {
        const fs::path path = folder_ / "panel.json";
        WriteFile(path, text);
        return path;
    }
    // What the live slider named so shows as its label.
    std::string liveLabel(const char* view) {
        std::string label = "(no slider " + std::string(view) + ")";
        withWindow(session().designWindow(), [&](BWindow* window) {
            if (auto* slider = dynamic_cast<BSlider*>(window->FindView(view)))
                label = slider->Label();
        });
        return label;
    }
    static void withWindow(const BMessenger& messenger, const std::function<void(BWindow*)>& work) {
        BLooper* looper = nullptr;
        if (!messenger.LockTarget())
            return;
        messenger.Target(&looper);
        work(static_cast<BWindow*>(looper));
        looper->Unlock();
    }
    std::string title(const BMessenger& window) {
        std::string shown;
        withWindow(window, [&](BWindow* locked) { shown = locked->Title(); });
        return shown;
    }
    BRect frameOfWindow(const BMessenger& window) {
        BRect frame;
        withWindow(window, [&](BWindow* locked) { frame = locked->Frame(); });
        return frame;
    }
    std::unique_ptr<Picture> designPicture() {
        const std::string path = (folder_ / "design.png").string();
        EXPECT_EQ(BDesktop::Default().WriteScreenshot(session().designWindow(), path.c_str()), B_OK);
        return std::make_unique<Picture>(path);
    }
    // The screen frame of the properties' row named so.
    BRect rowOnScreen(const std::string& name) {
        BRect row;
        withWindow(session().propertiesWindow(), [&](BWindow*) {
            TPropertyListView* list = session().properties()->List();
            row = list->ConvertToScreen(list->RowFrame(list->RowNamed(name.c_str())));
        });
        return row;
    }
    void pressRow(const std::string& name) {
        const BRect row = rowOnScreen(name);
        click(row.LeftTop() + BPoint(20, 6));
    }
    std::string editorText(const BMessenger& editor) {
        std::string text;
        withWindow(editor, [&](BWindow* window) {
            auto* field = dynamic_cast<BTextControl*>(window->FindView("edtvalue"));
            if (field != nullptr && field->Label() != nullptr && field->Text() != nullptr)
                text = std::string(field->Label()) + " = " + field->Text();
        });
        return text;
    }
};

// The live view shows the Label the program will, from the document or, placed from the
// palette, the component's name, which the design then keeps; an undone label edit shows
// the label it had.
TEST_F(BuilderSightTest, TheLiveViewsShowTheLabelThatTheProgramShows) {
    open(write(kUnlabelled));
    click(designScreen(BPoint(14, 25)));
    EXPECT_EQ(row("Label"), "BSlider");
    EXPECT_EQ(liveLabel("Gain"), "BSlider");

    placeFromPalette(BPoint(10, 100));
    EXPECT_EQ(row("Label"), "ASliderComponent");
    EXPECT_EQ(liveLabel("ASliderComponent"), "ASliderComponent");
    EXPECT_TRUE(holds(designText(), "\"Label\": \"ASliderComponent\"")) << designText();
    editProperty("Label", "Treble");
    EXPECT_EQ(liveLabel("ASliderComponent"), "Treble");
    key('z', kCtrl);
    EXPECT_EQ(liveLabel("ASliderComponent"), "ASliderComponent");
}

TEST_F(BuilderSightTest, TheTitleMarksUnsavedChangesAndCtrlSTakesTheMarkAway) {
    open(write(kUnlabelled));
    const BMessenger design = session().designWindow();
    EXPECT_EQ(title(design), "panel.json — TPanelView");
    click(designScreen(BPoint(14, 25)));
    key(B_RIGHT_ARROW);
    EXPECT_EQ(title(design), "panel.json — TPanelView *");
    key('s', kCtrl);
    EXPECT_EQ(title(design), "panel.json — TPanelView");
    key('z', kCtrl);
    EXPECT_EQ(title(design), "panel.json — TPanelView *");
}

// Widened, the design window shows the container's edge and a darker area beyond it, where a
// drop is refused with the reason.
TEST_F(BuilderSightTest, TheContainersEdgeIsDrawnAndADropOutsideItIsRefusedWithTheReason) {
    open(write(kUnlabelled));
    withWindow(session().designWindow(), [](BWindow* window) { window->ResizeTo(400, 300); });
    settle();
    // The container followed the window; undone, it is smaller than the window again.
    key('z', kCtrl);
    std::unique_ptr<Picture> picture = designPicture();
    ASSERT_TRUE(picture->IsValid());
    const rgb_color inside = picture->At(250, 150);
    EXPECT_NE(picture->At(350, 250), inside);
    EXPECT_NE(picture->At(301, 100), picture->At(350, 250)) << "no edge";
    EXPECT_NE(picture->At(100, 221), picture->At(350, 250)) << "no edge";

    const std::string before = designText();
    placeFromPalette(BPoint(350, 250));
    EXPECT_EQ(designText(), before);
    ASSERT_FALSE(alerts().empty());
    EXPECT_TRUE(holds(alerts().back(), "inside the container TPanelView [0, 0, 300, 200]"))
        << alerts().back();

    click(designScreen(BPoint(14, 25)));
    drag(designScreen(BPoint(14, 25)), designScreen(BPoint(350, 250)));
    EXPECT_EQ(frameOf("Gain"), BRect(10, 10, 160, 40));
    EXPECT_TRUE(holds(alerts().back(), "Gain stays where it was")) << alerts().back();
}

// The drag of a new component starts in the palette; after the drop Delete and the arrows
// reach it at once.
TEST_F(BuilderSightTest, KeysAfterADropGoToTheNewComponent) {
    open(write(kUnlabelled));
    placeFromPalette(BPoint(10, 100));
    key(B_DOWN_ARROW);
    EXPECT_EQ(frameOf("ASliderComponent"), BRect(10, 101, 160, 131));
    key(B_DELETE);
    EXPECT_FALSE(holds(designText(), "ASliderComponent")) << designText();
}

// The selected component shows the handle of its resize corner; the others do not.
TEST_F(BuilderSightTest, TheSelectedComponentShowsItsResizeHandle) {
    open(write(kUnlabelled));
    placeFromPalette(BPoint(10, 100));
    std::unique_ptr<Picture> picture = designPicture();
    const rgb_color handle = ui_color(B_KEYBOARD_NAVIGATION_COLOR);
    EXPECT_EQ(picture->At(157, 147), handle) << "the placed one is selected";
    EXPECT_NE(picture->At(157, 57), handle);
}

TEST_F(BuilderSightTest, TheEditorOpensUnderItsRowWideEnoughForItsTitle) {
    open(write(kUnlabelled));
    click(designScreen(BPoint(14, 25)));
    const BRect row = rowOnScreen("Label");
    pressRow("Label");
    const BMessenger editor = windowTitled(kEditorTitle);
    ASSERT_TRUE(editor.IsValid());
    const BRect frame = frameOfWindow(editor);
    EXPECT_EQ(frame.top, row.bottom + 1);
    EXPECT_EQ(frame.left, row.left);
    float titleWidth = 0;
    withWindow(editor, [&](BWindow* window) {
        titleWidth = window->ChildAt(0)->StringWidth(kEditorTitle);
    });
    EXPECT_GE(frame.Width(), titleWidth + EditorPlacement::kTitleBarRoom);
}

TEST_F(BuilderSightTest, AStoredEditorFrameWinsOverTheRow) {
    {
        BGeneralWindowOption stored(builder::kPreferencesFile, kEditorTitle);
        stored.fLeft = 300;
        stored.fTop = 500;
        stored.fRight = 620;
        stored.fBottom = 580;
        stored.ApplyUpdates();
    }
    open(write(kUnlabelled));
    click(designScreen(BPoint(14, 25)));
    pressRow("Label");
    EXPECT_EQ(frameOfWindow(windowTitled(kEditorTitle)), BRect(300, 500, 620, 580));
}

// The text the builder refused comes back in an editor, beside its row, to be mended.
TEST_F(BuilderSightTest, ARefusedTextComesBackInAnEditorBesideItsRow) {
    open(write(kUnlabelled));
    click(designScreen(BPoint(14, 25)));
    editProperty("Name", "2fast");
    ASSERT_FALSE(alerts().empty());
    // The new editor opens after the refusal, from the builder's thread: until its text shows,
    // each round lets every window handle what it was sent.
    BMessenger again = windowTitled(kEditorTitle);
    for (int round = 0; round < 50 && editorText(again).empty(); round++) {
        settle();
        again = windowTitled(kEditorTitle);
    }
    ASSERT_TRUE(again.IsValid());
    EXPECT_EQ(editorText(again), "Name = 2fast");
    EXPECT_EQ(frameOfWindow(again).top, rowOnScreen("Name").bottom + 1);
    BDesktop::Default().TypeText(again, "edtvalue", "Fast");
    BDesktop::Default().PressButton(again, "butValidate");
    BDesktop::Default().WaitUntilIdle(again);
    settle();
    EXPECT_EQ(row("Name"), "Fast");
}

// A number field drops the zeros ending the decimals; a text field shows its text as it is.
TEST_F(BuilderSightTest, NumbersShowWithoutTheZerosEndingTheirDecimals) {
    const std::vector<std::pair<const char*, const char*>> shown = {{"110.000000", "110"},
        {"-12.500000", "-12.5"}, {"0.000000", "0"}, {"-12", "-12"}, {"B_FOLLOW_LEFT", "B_FOLLOW_LEFT"},
        {"1.50x", "1.50x"}, {"10.", "10."}, {".50", ".50"}, {"100", "100"}};
    std::vector<TPropertyEntry> entries;
    for (const auto& [value, text] : shown)
        entries.push_back(TPropertyEntry::Edge(value, "Left", false));
    entries.push_back(TPropertyEntry::Text("Label"));
    BHandler component;
    TPropertyListView list(BRect(0, 0, 300, 300));
    BMessage types = PropertyRowTypes::message(TPropertyTable(entries), &component);
    list.SetTypes(&types);
    BMessage properties(MSG_PROPERTY_LIST);
    for (const auto& [value, text] : shown)
        properties.AddString(value, value);
    properties.AddString("Label", "110.000000");
    properties.AddPointer("ComposantHandler", &component);
    list.SetProperties(&properties);
    ASSERT_EQ(list.CountRows(), static_cast<int32>(shown.size() + 1));
    for (std::size_t i = 0; i < shown.size(); i++)
        EXPECT_EQ(list.RowText(static_cast<int32>(i)),
            std::string(shown[i].first) + " = " + shown[i].second);
    EXPECT_EQ(list.RowText(list.RowNamed("Label")), "Label = 110.000000");
}

// A long add-on label is shown whole: the palette is as wide as it needs, and the design
// window stands beside it.
TEST_F(BuilderSightTest, PaletteEntriesAreShownWhole) {
    const std::vector<TBuilderPaletteWindow::Entry> entries = {
        {"TSliderComponent", "A slider with a label longer than the palette", "12.4.0.1"}};
    auto* palette = new TBuilderPaletteWindow(BRect(20, 40, 180, 360), entries, BMessenger());
    palette->Lock();
    BView* entry = palette->FindView("TSliderComponent");
    ASSERT_NE(entry, nullptr);
    const float text = entry->StringWidth("A slider with a label longer than the palette  12.4.0.1");
    EXPECT_GE(entry->Bounds().Width(), text + 16);
    EXPECT_EQ(TBuilderPaletteWindow::WidthFor(entries), palette->Bounds().Width());
    palette->Quit();
}

// The generation's report, a long text naming every file, is shown whole: the alert wraps it
// and grows to it, and stays on the screen.
TEST_F(BuilderSightTest, TheListOfGeneratedFilesIsShownWhole) {
    const fs::path out = folder_ / "panel";
    open(write(kUnlabelled), out.string());
    BRect shown;
    std::string text;
    BDesktop::Default().SetAlertResponder([&](BAlert* alert) {
        shown = alert->Frame();
        text = alert->Text();
        return 0;
    });
    key('g', kCtrl);
    ASSERT_TRUE(holds(text, "Generated " + out.string())) << text;
    EXPECT_TRUE(holds(text, "TPanelView.cpp")) << text;
    EXPECT_GT(shown.Height(), 75) << "one line only";
    EXPECT_TRUE(BDesktop::Default().Frame().Contains(shown));
}

// Each example opens at the frames it gives: no edit of an edge contradicts its frame.
TEST_F(BuilderSightTest, TheExamplesOpenAtTheFramesTheyGive) {
    for (const char* example :
        {KORVALINT_SOURCE_DIR "/docs/examples/demo.json", KORVALINT_SOURCE_DIR "/docs/examples/mixer.json"}) {
        const fs::path path = folder_ / "example.json";
        WriteFile(path, ReadFile(example));
        open(path);
        const Design design = DesignReader::fromFile(example).design();
        for (const ComponentDesign& component : design.components) {
            if (!component.dropPoint) {
                EXPECT_EQ(frameOf(component.name.c_str()), component.frame)
                    << example << " " << component.name;
            }
        }
    }
}

}  // namespace
