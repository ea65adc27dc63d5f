// The builder driven headless through the desktop's scripting: the whole road from an empty
// design to a built program, and each action's undo, save and close.
#include "BuilderDesk.h"

#include <DesignReader.h>

#include <InterfaceDefs.h>

#include <algorithm>
#include <cstdio>
#include <functional>
#include <ostream>

namespace {

using namespace hosttest;

// Gives the text a slider is expected to have in the built program's output. %g drops trailing
// zeros, so BRect(10, 10, 160, 40) prints as "BRect(10, 10, 160, 40)" and not with six decimals as
// the Properties rows do.
std::string printed(const std::string& name, BRect frame) {
    char text[256];
    std::snprintf(text, sizeof text, "BSlider \"%s\" BRect(%g, %g, %g, %g)", name.c_str(),
        frame.left, frame.top, frame.right, frame.bottom);
    return text;
}

const char* const kDemo = KORVALINT_SOURCE_DIR "/docs/examples/demo.json";
const char* const kMixer = KORVALINT_SOURCE_DIR "/docs/examples/mixer.json";

// Besides being the starting document, this text is compared with the file later on: a file that
// differs from it has been saved since.
const std::string kOneSlider = BuilderDesk::oneSlider(R"("Label": "Volume")");

class BuilderTest : public BuilderDesk {
public:
    // Writes the file anew at each call, so a loop that saved over panel.json starts its next
    // round from the same text.
    fs::path oneSlider() {
        const fs::path path = folder_ / "panel.json";
        WriteFile(path, kOneSlider);
        return path;
    }
    // Selects Volume with a click that leaves it where it is.
    void selectVolume() { click(designScreen(frameOf("Volume").LeftTop() + BPoint(4, 20))); }
};

// One continuous session: each step works on the state the one before it left, so steps can't be
// reordered or dropped without recomputing the frames further down.
TEST_F(BuilderTest, FromAnEmptyDesignToABuiltProgram) {
    const fs::path design = folder_ / "studio.json";
    // The second argument is the project folder. With it given, Ctrl+G below generates at once
    // instead of asking for a folder.
    open(design, (folder_ / "studio").string());
    EXPECT_EQ(windowTitled("Add-ons"), session().paletteWindow());
    EXPECT_EQ(windowTitled("studio.json — TDesignView"), session().designWindow());
    EXPECT_EQ(windowTitled("Properties"), session().propertiesWindow());

    // The drop points are 50 units apart and a placed slider is 150 by 30, so the three don't
    // overlap and a later click hits just one of them. Names that are taken get a number:
    // ASliderComponent, then ASliderComponent2 and ASliderComponent3.
    placeFromPalette(BPoint(10, 10));
    placeFromPalette(BPoint(10, 60));
    placeFromPalette(BPoint(10, 110));
    EXPECT_EQ(frameOf("ASliderComponent"), BRect(10, 10, 160, 40));
    EXPECT_EQ(frameOf("ASliderComponent2"), BRect(10, 60, 160, 90));
    EXPECT_EQ(row("Name"), "ASliderComponent3") << "the last placed is selected";

    // Held 4 units in and 15 down, dropped with that point at (204, 25): moved to (200, 10).
    drag(designScreen(BPoint(14, 75)), designScreen(BPoint(204, 25)));
    EXPECT_EQ(frameOf("ASliderComponent2"), BRect(200, 10, 350, 40));
    // The rows show the selected component. ASliderComponent3 was selected until now, so this
    // value also proves that the press selected the slider it dragged.
    EXPECT_EQ(row("Left"), "200.000000");
    // Takes a width and a height, not edges: 10 + 220 gives the right edge 230 and 110 + 40 the
    // bottom edge 150.
    resize("ASliderComponent3", 220, 40);
    EXPECT_EQ(frameOf("ASliderComponent3"), BRect(10, 110, 230, 150));
    EXPECT_EQ(row("Right"), "230.000000");

    const std::vector<std::pair<const char*, const char*>> labels = {{"ASliderComponent", "Bass"},
        {"ASliderComponent2", "Treble"}, {"ASliderComponent3", "Master"}};
    // The click has to come first, because editProperty() works on whatever is selected. Changing
    // the label leaves the name alone, so frameOf() still finds the views by their first names.
    for (const auto& [view, label] : labels) {
        click(designScreen(frameOf(view).LeftTop() + BPoint(4, 20)));
        editProperty("Label", label);
        // "Bass" becomes "MSG_Bass" here and "MSG_BASS" after the transform. Capitals are needed,
        // since the editor refuses a message with small letters.
        std::string message = std::string("MSG_") + label;
        std::transform(message.begin(), message.end(), message.begin(), ::toupper);
        editProperty("Message", message);
        EXPECT_EQ(row("Label"), label);
    }
    // Master is still selected and its message was the last edit, so one undo empties that row and
    // leaves the label. The redo must follow before the save, as the generated source is searched
    // for MSG_MASTER.
    key('z', kCtrl);
    EXPECT_EQ(row("Message"), "");
    key('z', kCtrl | B_SHIFT_KEY);
    EXPECT_EQ(row("Message"), "MSG_MASTER");

    key('s', kCtrl);
    EXPECT_FALSE(dirty());
    // Read back from the disk with the reader, so the checks see what was written and not what the
    // session holds. Components stand in the order they were placed: index 1 is the dragged
    // slider, index 2 the resized one.
    const Design saved = DesignReader::fromFile(design.string()).design();
    ASSERT_EQ(saved.components.size(), 3u);
    EXPECT_EQ(saved.components[1].name, "ASliderComponent2");
    EXPECT_EQ(saved.components[1].frame, BRect(200, 10, 350, 40));
    EXPECT_EQ(saved.components[2].frame, BRect(10, 110, 230, 150));

    key('g', kCtrl);
    ASSERT_FALSE(alerts().empty());
    EXPECT_TRUE(holds(alerts().back(), "Generated " + (folder_ / "studio").string()))
        << alerts().back();
    // Compiles and runs the generated project, so the frames below come from live sliders rather
    // than from source text.
    CommandResult program = buildAndRun(folder_ / "studio", "DesignView");
    EXPECT_EQ(program.status, 0) << program.err;
    EXPECT_TRUE(holds(program.out, printed("ASliderComponent", BRect(10, 10, 160, 40))))
        << program.out;
    EXPECT_TRUE(holds(program.out, printed("ASliderComponent2", BRect(200, 10, 350, 40))));
    EXPECT_TRUE(holds(program.out, printed("ASliderComponent3", BRect(10, 110, 230, 150))));
    // The printed lines carry names and frames but no labels or messages, so those are looked for
    // in the source.
    const std::string source = ReadFile((folder_ / "studio" / "TDesignView.cpp").string());
    EXPECT_TRUE(holds(source, "\"Treble\"")) << source;
    EXPECT_TRUE(holds(source, "case MSG_MASTER")) << source;
}

// Each action, undone, leaves the design as it was; redone, as the action left it.
struct UndoCase {
    // Becomes the last part of the test's name, so it must be unique in the list and made of
    // letters, digits or underscores.
    const char* name;
    // Runs with one slider open and selected. It must change the design in exactly one undoable
    // step, because the test presses undo once and expects the first text back.
    std::function<void(BuilderTest&)> act;
};

// GoogleTest finds this overload by the argument's type and uses it in failure messages, so a
// failing case shows its name instead of raw bytes.
void PrintTo(const UndoCase& undoCase, std::ostream* out) {
    *out << undoCase.name;
}

// BuilderTest already brings the fixture base, so just the parameter interface is added.
// TestWithParam would bring in a second testing::Test base.
class BuilderUndoTest : public BuilderTest, public testing::WithParamInterface<UndoCase> {};

TEST_P(BuilderUndoTest, UndoPutsTheDesignBackAndRedoDoesItAgain) {
    open(oneSlider());
    selectVolume();
    // Taken after the selecting click, so the difference between the two texts is the action's
    // alone.
    const std::string before = designText();
    GetParam().act(*this);
    const std::string after = designText();
    // Without this stop, an action that did nothing would satisfy both text comparisons below.
    ASSERT_NE(after, before) << "the action changed nothing";
    EXPECT_TRUE(dirty());
    key('z', kCtrl);
    EXPECT_EQ(designText(), before);
    // Nothing has been saved, yet the design counts as unchanged: what matters is whether it is
    // back at its stored state, not whether edits were made.
    EXPECT_FALSE(dirty());
    key('z', kCtrl | B_SHIFT_KEY);
    EXPECT_EQ(designText(), after);
}

// The callbacks get the running fixture as a BuilderTest, so the helpers they call must be public
// there. The last lambda turns each case's name into the test's name.
INSTANTIATE_TEST_SUITE_P(Actions, BuilderUndoTest,
    testing::Values(
        UndoCase{"Place", [](BuilderTest& test) { test.placeFromPalette(BPoint(100, 100)); }},
        UndoCase{"Drag",
            [](BuilderTest& test) {
                // Held inside Volume at (14, 20) and released at (54, 90), a move by (40, 70) that
                // takes the slider from (10, 10) to (50, 80).
                test.drag(test.designScreen(BPoint(14, 20)), test.designScreen(BPoint(54, 90)));
            }},
        UndoCase{"Resize", [](BuilderTest& test) { test.resize("Volume", 200, 50); }},
        UndoCase{"Edit", [](BuilderTest& test) { test.editProperty("Label", "Gain"); }},
        UndoCase{"Rename", [](BuilderTest& test) { test.editProperty("Name", "Gain"); }},
        UndoCase{"Delete", [](BuilderTest& test) { test.key(B_DELETE); }},
        UndoCase{"ShiftArrow", [](BuilderTest& test) { test.key(B_DOWN_ARROW, B_SHIFT_KEY); }}),
    [](const testing::TestParamInfo<UndoCase>& info) { return std::string(info.param.name); });

// From (10, 10), right and down give (11, 11), and Shift+left takes the left edge to 1. Shift+up
// then takes the top from 11 to 1. The size stays 150 by 30 throughout.
TEST_F(BuilderTest, ArrowsMoveTheSelectionByOneAndShiftArrowsByTen) {
    open(oneSlider());
    selectVolume();
    key(B_RIGHT_ARROW);
    key(B_DOWN_ARROW);
    key(B_LEFT_ARROW, B_SHIFT_KEY);
    EXPECT_EQ(frameOf("Volume"), BRect(1, 11, 151, 41));
    key(B_UP_ARROW, B_SHIFT_KEY);
    EXPECT_EQ(frameOf("Volume"), BRect(1, 1, 151, 31));
    EXPECT_EQ(row("Top"), "1.000000");
}

TEST_F(BuilderTest, DeleteRemovesTheSelectedComponentOnly) {
    open(oneSlider());
    placeFromPalette(BPoint(10, 100));
    // Placing selected the new slider, so Volume has to be selected again or Delete would take the
    // wrong one.
    selectVolume();
    key(B_DELETE);
    EXPECT_EQ(row("Name"), "(no row Name)") << "nothing is selected any more";
    const std::string saved = designText();
    EXPECT_FALSE(holds(saved, "\"Volume\"")) << saved;
    EXPECT_TRUE(holds(saved, "\"ASliderComponent\"")) << saved;
}

TEST_F(BuilderTest, APressOutsideTheComponentsClearsTheSelection) {
    open(oneSlider());
    selectVolume();
    EXPECT_EQ(row("Name"), "Volume");
    // The point is beyond Volume's right edge at 160 and its bottom edge at 40, so no component is
    // hit.
    click(designScreen(BPoint(250, 180)));
    EXPECT_EQ(row("Name"), "(no row Name)");
    EXPECT_EQ(frameOf("Volume"), BRect(10, 10, 160, 40)) << "a click is no drag";
}

// Values the design document or the component's own rules would refuse are refused in the
// editor, with the rule named, and nothing changes.
TEST_F(BuilderTest, ARefusedValueShowsItsRuleAndChangesNothing) {
    open(oneSlider());
    placeFromPalette(BPoint(10, 100));
    const std::string before = designText();
    // Each entry is a property, a text it must refuse and a piece of the alert. The placed slider
    // is the selected one, which is why "Volume" is a name already taken. Minimum 500 breaks a
    // rule between two properties, so the alert names Maximum.
    const std::vector<std::vector<std::string>> refused = {
        {"Name", "2fast", "a name is a C++ identifier"},
        {"Name", "Volume", "names are unique in a design"}, {"Minimum", "500", "Maximum"},
        {"Message", "MSG_low", "capitals"}};
    for (const auto& edit : refused) {
        const std::string shown = row(edit[0]);
        editProperty(edit[0], edit[1]);
        EXPECT_EQ(row(edit[0]), shown) << edit[1];
        ASSERT_FALSE(alerts().empty());
        EXPECT_TRUE(holds(alerts().back(), edit[2])) << alerts().back();
        // The editor opened again on the refused text is let go of.
        const BMessenger again = windowTitled("Standard Property Editor");
        // The editor is found by its title, so this one must be gone before the next round looks
        // for its own.
        BDesktop::Default().CloseWindow(again);
        BDesktop::Default().WaitUntilHandled(again);
    }
    // One alert for each refusal and no more: closing the reopened editor raises none.
    EXPECT_EQ(alerts().size(), refused.size());
    EXPECT_EQ(designText(), before);
    // A single undo removes the placed slider, which shows that the refused edits left no steps of
    // their own in the undo history.
    key('z', kCtrl);
    EXPECT_EQ(row("Name"), "(no row Name)") << "the place is what undo takes back";
}

TEST_F(BuilderTest, SavingWithoutChangesWritesTheDocumentBackByteForByte) {
    const std::string compact =
        R"({"container":{"class":"TPanelView","frame":[0,0,300,200]},"components":[)"
        R"({"kind":"TSliderComponent","name":"Volume","frame":[10,10,160,40]}]})";
    // The compact text is one line without blanks, so an unchanged save must keep a document's own
    // layout as well as its values.
    for (const std::string& text : {ReadFile(kDemo), ReadFile(kMixer), compact}) {
        const fs::path path = folder_ / "same.json";
        WriteFile(path, text);
        open(path);
        // Needs a component named Volume in all three documents. Selecting is not a change, so the
        // save must still give back the same bytes.
        selectVolume();
        key('s', kCtrl);
        EXPECT_EQ(ReadFile(path), text);
    }
}

TEST_F(BuilderTest, ASavedDesignReadsBackAsTheDesignThatWasSaved) {
    const fs::path path = oneSlider();
    open(path);
    selectVolume();
    // The order counts: resize() looks Volume up by name and so precedes the rename, and both
    // property edits precede the placing, which moves the selection. The new edges are 10 + 180 =
    // 190 and 10 + 35 = 45.
    resize("Volume", 180, 35);
    editProperty("Name", "Gain");
    editProperty("Minimum", "-5");
    placeFromPalette(BPoint(20, 120));
    const std::string shown = designText();
    key('s', kCtrl);
    EXPECT_EQ(ReadFile(path), shown);
    open(path);
    EXPECT_EQ(designText(), shown);
    EXPECT_EQ(frameOf("Gain"), BRect(10, 10, 190, 45));
}

TEST_F(BuilderTest, TheDesignersLayoutIsTheDocumentedOne) {
    for (const char* example : {kDemo, kMixer}) {
        const std::string text = ReadFile(example);
        // No window is involved: the text goes through the reader and straight back through the
        // writer. A change to the writer's layout therefore needs the same change in both example
        // documents.
        EXPECT_EQ(DesignWriter::text(DesignReader::fromText(text, example).design()), text);
    }
}

// The menus opened with the pointer run the commands; the title marks unsaved changes.
TEST_F(BuilderTest, TheMenusRunTheCommandsAndTheTitleMarksUnsavedChanges) {
    const fs::path path = oneSlider();
    open(path);
    const std::string saved = "panel.json — TPanelView";
    EXPECT_EQ(designTitle(), saved);
    selectVolume();
    chooseFromMenu("Edit", "Delete");
    EXPECT_FALSE(holds(designText(), "Volume"));
    EXPECT_EQ(designTitle(), saved + Builder::kUnsavedMark);
    chooseFromMenu("Edit", "Undo");
    EXPECT_TRUE(holds(designText(), "Volume"));
    EXPECT_EQ(designTitle(), saved);
    chooseFromMenu("Edit", "Redo");
    EXPECT_EQ(designTitle(), saved + Builder::kUnsavedMark);
    // Set before Quit, since the alert is answered from this field. Choice 0 cancels, so the
    // window must still be there afterwards.
    answer_ = 0;
    chooseFromMenu("File", "Quit");
    ASSERT_EQ(alerts().size(), 1u);
    EXPECT_TRUE(holds(alerts()[0], "before closing")) << alerts()[0];
    EXPECT_TRUE(session().designWindow().IsValid());
    chooseFromMenu("File", "Save");
    EXPECT_EQ(designTitle(), saved);
    // Redo was the last change before Quit was cancelled, so the saved file is the one without
    // Volume.
    EXPECT_FALSE(holds(ReadFile(path.string()), "Volume"));
}

TEST_F(BuilderTest, TheStatusLineSaysWhatTheLastCommandDid) {
    const fs::path path = oneSlider();
    const fs::path out = folder_ / "panel";
    open(path, out.string());
    EXPECT_EQ(statusLine(), "");
    key('z', kCtrl);
    EXPECT_EQ(statusLine(), "Nothing to undo.");
    selectVolume();
    // Gives undo something to take back; on the freshly opened design it had nothing.
    key(B_RIGHT_ARROW);
    key('z', kCtrl);
    EXPECT_EQ(statusLine(), "Undone.");
    key('z', kCtrl | B_SHIFT_KEY);
    EXPECT_EQ(statusLine(), "Redone.");
    key('s', kCtrl);
    EXPECT_EQ(statusLine(), "Saved " + path.string() + ".");
    key('g', kCtrl);
    // What follows "wrote " is left open, so the list of files can change without breaking the
    // test.
    EXPECT_TRUE(holds(statusLine(), "Generated " + out.string() + ": wrote ")) << statusLine();
}

// Closing the design window with unsaved changes: Cancel (0), Discard (1), Save (2).
TEST_F(BuilderTest, ClosingWithUnsavedChangesAsksSaveDiscardOrCancel) {
    struct Case {
        int32 answer;
        bool quits;
        // Whether the file on disk ends up different from the text it started with.
        bool saved;
    };
    for (const Case& expected :
        {Case{0, false, false}, Case{1, true, false}, Case{2, true, true}}) {
        const fs::path path = oneSlider();
        open(path);
        selectVolume();
        key(B_RIGHT_ARROW);
        answer_ = expected.answer;
        // The counter runs on from round to round, so each round compares with its own starting
        // value.
        const int requestsBefore = application_.fQuitRequests;
        BDesktop::Default().CloseWindow(session().designWindow());
        // The count is read after settle() and Sync(), so that a quit request still on its way is
        // not missed.
        settle();
        application_.Sync();
        EXPECT_EQ(application_.fQuitRequests > requestsBefore, expected.quits)
            << "answer " << expected.answer;
        // The arrow key moved Volume one unit, so a save is bound to leave a different text, and
        // Cancel and Discard the old one.
        EXPECT_EQ(ReadFile(path) != kOneSlider, expected.saved) << "answer " << expected.answer;
        EXPECT_TRUE(holds(alerts().back(), "Save the changes to panel.json"));
    }
}

TEST_F(BuilderTest, ClosingWithoutChangesAsksNothing) {
    open(oneSlider());
    selectVolume();
    const int requestsBefore = application_.fQuitRequests;
    // Closing the palette asks the application to quit just as closing the design window does.
    BDesktop::Default().CloseWindow(session().paletteWindow());
    settle();
    application_.Sync();
    EXPECT_GT(application_.fQuitRequests, requestsBefore);
    EXPECT_TRUE(alerts().empty());
}

TEST_F(BuilderTest, TheThreeWindowsComeBackWhereTheyWereLeft) {
    const fs::path path = oneSlider();
    open(path);
    // The three frames differ in place and in size (160 by 300, 300 by 200 and 250 by 350), so
    // none can be taken for another.
    const std::vector<std::pair<BMessenger, BRect>> moved = {
        {session().paletteWindow(), BRect(30, 400, 190, 700)},
        {session().designWindow(), BRect(300, 300, 600, 500)},
        {session().propertiesWindow(), BRect(700, 100, 950, 450)}};
    for (const auto& [window, frame] : moved) {
        BLooper* looper = nullptr;
        // The windows run in threads of their own, so the looper is locked before it is touched
        // and unlocked by hand afterwards. The cast holds because these messengers all target
        // windows.
        ASSERT_TRUE(window.LockTarget());
        window.Target(&looper);
        static_cast<BWindow*>(looper)->MoveTo(frame.LeftTop());
        static_cast<BWindow*>(looper)->ResizeTo(frame.Width(), frame.Height());
        looper->Unlock();
    }
    // Ends the first session before the second opens, so the frames must have been kept outside
    // it. The windows are new ones, hence the lookup by title below.
    session_.reset();
    open(path);
    for (const char* title : {"Add-ons", "panel.json — TPanelView", "Properties"}) {
        BLooper* looper = nullptr;
        const BMessenger window = windowTitled(title);
        ASSERT_TRUE(window.LockTarget()) << title;
        window.Target(&looper);
        const BRect frame = static_cast<BWindow*>(looper)->Frame();
        looper->Unlock();
        bool found = false;
        for (const auto& entry : moved)
            found = found || entry.second == frame;
        EXPECT_TRUE(found) << title;
    }
}

// Ctrl+G again after the user changed the project: the design's change is merged into theirs.
TEST_F(BuilderTest, GeneratingAgainKeepsWhatTheUserWroteInTheProject) {
    const fs::path out = folder_ / "panel";
    open(oneSlider(), out.string());
    key('g', kCtrl);
    const fs::path source = out / "TPanelView.cpp";
    ASSERT_TRUE(fs::exists(source)) << alerts().back();
    // The line goes at the end of the file, away from the slider's own lines, so the two changes
    // don't overlap and can be merged.
    WriteFile(source.string(), ReadFile(source.string()) + "// the user's own line\n");
    selectVolume();
    // Moves Volume down by ten: top 10 becomes 20 and bottom 40 becomes 50, the numbers looked for
    // in the merged source.
    key(B_DOWN_ARROW, B_SHIFT_KEY);
    key('g', kCtrl);
    EXPECT_TRUE(holds(alerts().back(), "Generated " + out.string())) << alerts().back();
    const std::string merged = ReadFile(source.string());
    EXPECT_TRUE(holds(merged, "// the user's own line")) << merged;
    EXPECT_TRUE(holds(merged, "ARectVolume(10.000000,20.000000,160.000000,50.000000)")) << merged;
}

TEST_F(BuilderTest, GeneratingWithoutAFolderAsksForOne) {
    open(oneSlider());
    key('g', kCtrl);
    const BMessenger question = windowTitled("Standard Property Editor");
    ASSERT_TRUE(question.IsValid());
    // This folder doesn't exist yet; generating has to create it.
    const fs::path out = folder_ / "chosen";
    BDesktop::Default().TypeText(question, "edtvalue", out.c_str());
    BDesktop::Default().PressButton(question, "butValidate");
    BDesktop::Default().WaitUntilIdle(question);
    // Waiting for the question covers just the button press. The generation that follows it needs
    // settle() before its files and alert are looked at.
    settle();
    EXPECT_TRUE(fs::exists(out / "TPanelView.cpp"));
    ASSERT_FALSE(alerts().empty());
    EXPECT_TRUE(holds(alerts().back(), "Generated " + out.string())) << alerts().back();
}

TEST_F(BuilderTest, AFailedGenerationIsShownAndTheSaveStays) {
    const fs::path path = oneSlider();
    // Folders can't be created under /proc, so generating is bound to fail there.
    open(path, "/proc/korvalint-cannot-be-here");
    selectVolume();
    // Without an unsaved change the file would read the same whether or not it had been saved
    // before the failure.
    key(B_RIGHT_ARROW);
    key('g', kCtrl);
    ASSERT_FALSE(alerts().empty());
    EXPECT_TRUE(holds(alerts().back(), "Generation failed")) << alerts().back();
    EXPECT_NE(ReadFile(path), kOneSlider) << "the design was saved first";
}

}  // namespace
