// A project the user goes on editing, and a design that changes under it: each run merges the
// design's change into the user's files, and the merged project builds and runs.
#include "HostTestSupport.h"

#include <algorithm>
#include <cstdio>
#include <map>

namespace {

using namespace hosttest;

// The four edges, not a position and a size. They are whole numbers because both the design text
// and the expected output print them with %d.
struct Frame {
    int left, top, right, bottom;
};

// The same values feed designOf(), which writes the input, and printedSliders(), which writes the
// expected output, so the two can't drift apart.
struct Slider {
    std::string name;
    // Must be 150 by 30 unless resized is set, as the program would otherwise show the slider at a
    // size other than the one expected.
    Frame frame;
    std::string message;  // empty: none
    std::string label;    // empty: the name
    // The slider takes its preferred size; a resize is an edit of its edges.
    bool resized = false;
};

// The tests pick these by index, so the order is fixed: Bass 0, Treble 1, Mid 2, Master 3. Master
// has no message and so stands for a slider without a case in the handler.
const std::vector<Slider> kFour = {{"Bass", {10, 10, 160, 40}, "MSG_BASS", ""},
    {"Treble", {10, 50, 160, 80}, "MSG_TREBLE", ""}, {"Mid", {10, 90, 160, 120}, "MSG_MID", ""},
    {"Master", {10, 130, 160, 160}, "", ""}};

// The same sliders give the same bytes, which generate() and the checks on design.json rely on.
// Nothing is escaped, so names, labels and messages must hold no quotes or backslashes.
std::string designOf(const std::vector<Slider>& sliders) {
    std::string text = "{\n  \"container\": { \"class\": \"TMixerView\", \"frame\": [0, 0, 360, "
                       "200] },\n  \"program\": \"Mixer\",\n  \"components\": [";
    for (std::size_t i = 0; i < sliders.size(); i++) {
        const Slider& s = sliders[i];
        char frame[96];
        std::snprintf(frame, sizeof frame, "[%d, %d, %d, %d]", s.frame.left, s.frame.top,
            s.frame.right, s.frame.bottom);
        // The comma goes before each entry but the first. Treble resized to {180, 40, 350, 90}
        // also gets the properties "Right": "350" and "Bottom": "90", written as strings.
        text += std::string(i ? "," : "") + "\n    { \"kind\": \"TSliderComponent\", \"name\": \"" +
                s.name + "\", \"frame\": " + frame + ", \"properties\": { \"Label\": \"" +
                (s.label.empty() ? s.name : s.label) + "\"" +
                (s.message.empty() ? "" : ", \"Message\": \"" + s.message + "\"") +
                (s.resized ? ", \"Right\": \"" + std::to_string(s.frame.right) +
                                 "\", \"Bottom\": \"" + std::to_string(s.frame.bottom) + "\""
                           : "") +
                " } }";
    }
    return text + "\n  ]\n}\n";
}

// What the program prints for the sliders, in the design's order.
std::string printedSliders(const std::vector<Slider>& sliders) {
    // Each line is indented by four blanks, one step deeper than the container's line that
    // expectTheProgramShows() puts in front.
    std::string text;
    for (const Slider& s : sliders) {
        char line[160];
        std::snprintf(line, sizeof line, "    BSlider \"%s\" BRect(%d, %d, %d, %d)\n",
            s.name.c_str(), s.frame.left, s.frame.top, s.frame.right, s.frame.bottom);
        text += line;
    }
    return text;
}

// Changes the first match. A missing match fails the test, so an edit can't silently do nothing
// when the generated layout changes. The assertion leaves just this function, though, and the
// caller goes on.
void replaceOnce(const fs::path& file, const std::string& from, const std::string& to) {
    std::string text = ReadFile(file);
    std::size_t at = text.find(from);
    ASSERT_NE(at, std::string::npos) << from << " in " << file;
    WriteFile(file, text.replace(at, from.size(), to));
}

// Counts lines from 1 and gives 0 for a piece that isn't there. In "a\nb" the piece "b" has one
// line end before it, so its line is 2.
int lineOf(const std::string& text, const std::string& piece) {
    std::size_t at = text.find(piece);
    return at == std::string::npos ? 0 : 1 + int(std::count(text.begin(), text.begin() + at, '\n'));
}

// Begins with the generated case line, tab and blank included, and stops short of the break that
// the generated code has after it. It compiles only together with fPresses from kMember and the
// <cstdio> from kInclude.
const std::string kHandler = "\t case MSG_BASS :\n\t\tstd::printf(\"bass %d\\n\", ++fPresses);\n";
const std::string kMember = "private:\n\tint fPresses = 0;\n";
const std::string kInclude = "#include \"TMixerView.h\"\n#include <cstdio>\n";
const std::string kNotes = "what the mixer is for\n";
// Built through the line the user adds to the makefile, so that line has to survive a merge as
// well.
const std::string kExtra = "int extraAnswer() { return 42; }\n";

// The design kept in the project folder itself, generated, then edited as a user does: handler
// code in a case, a member, an include, a source file of their own in the makefile, notes.
class ChangingADesignTest : public testing::Test {
protected:
    // The edits match text that has just been generated, so a change in the generated layout shows
    // up here first. A failed assertion made directly in SetUp() keeps the test body from running.
    void SetUp() override {
        // generate() writes design.json into this folder, so it must exist before the first run.
        fs::create_directory(project());
        ASSERT_EQ(generate(kFour).status, 0);
        // Only the case of Bass gets user code. Those of Treble and Mid stay as generated, and the
        // removal tests depend on that difference.
        replaceOnce(project() / "TMixerView.cpp",
            "\t case MSG_BASS :\n//Insert the Handler for the button here! \n", kHandler);
        replaceOnce(project() / "TMixerView.cpp", "#include \"TMixerView.h\"\n", kInclude);
        replaceOnce(project() / "TMixerView.h",
            "\tvoid MessageReceived(BMessage* message) override;\n",
            "\tvoid MessageReceived(BMessage* message) override;\n" + kMember);
        replaceOnce(project() / "Makefile", "MixerApp.cpp \\\n", "MixerApp.cpp \\\nExtra.cpp \\\n");
        WriteFile(project() / "Extra.cpp", kExtra);
        WriteFile(project() / "NOTES.txt", kNotes);
    }

    fs::path project() const { return folder_ / "mixer"; }

    // The result is returned unchecked, as several tests expect a failure. Leaving an equal
    // design.json alone also keeps its file time, which the test of an unchanged design compares.
    CommandResult generate(const std::vector<Slider>& sliders, const std::string& options = "") {
        // Saved only when it changes, as an editor does.
        if (ReadFile(project() / "design.json") != designOf(sliders))
            WriteFile(project() / "design.json", designOf(sliders));
        return run(korvalint("generate mixer/design.json --out mixer " + options), folder_.path());
    }

    // The user's lines and files are all there.
    void expectTheUsersWork() {
        // The user's text is searched for as whole blocks, so a merge that put a line or a marker
        // in the middle of one would fail.
        const std::string source = ReadFile(project() / "TMixerView.cpp");
        EXPECT_TRUE(holds(source, kHandler)) << source;
        EXPECT_TRUE(holds(source, kInclude)) << source;
        EXPECT_TRUE(holds(ReadFile(project() / "TMixerView.h"), kMember));
        EXPECT_TRUE(holds(ReadFile(project() / "Makefile"), "MixerApp.cpp \\\nExtra.cpp \\\n"));
        EXPECT_EQ(ReadFile(project() / "Extra.cpp"), kExtra);
        EXPECT_EQ(ReadFile(project() / "NOTES.txt"), kNotes);
    }

    // Builds and runs the merged project, so user code that no longer compiles fails here too. The
    // view and its sliders are matched as one block, which fixes their order.
    void expectTheProgramShows(const std::vector<Slider>& sliders) {
        CommandResult program = buildAndRun(project(), "Mixer");
        EXPECT_EQ(program.status, 0) << program.err;
        EXPECT_TRUE(holds(program.out,
            "  TMixerView \"TMixerView\" BRect(0, 0, 360, 200)\n" + printedSliders(sliders)))
            << program.out;
    }

    TempFolder folder_;
};

TEST_F(ChangingADesignTest, AnAddedSliderJoinsTheUsersCode) {
    std::vector<Slider> five = kFour;
    five.push_back({"Gain", {200, 10, 350, 40}, "MSG_GAIN", ""});
    const std::string before = ReadFile(project() / "TMixerView.cpp");
    // generate() has already saved the new design.json when the tool starts. What --diff must
    // leave alone is the generated files.
    CommandResult diff = generate(five, "--diff");
    EXPECT_EQ(diff.status, 0) << diff.err;
    EXPECT_TRUE(holds(diff.out, "--- a/TMixerView.cpp\n+++ b/TMixerView.cpp\n")) << diff.out;
    EXPECT_TRUE(holds(diff.out, "+\tGain->SetTarget(this);\n")) << diff.out;
    EXPECT_EQ(ReadFile(project() / "TMixerView.cpp"), before) << "--diff writes nothing";

    CommandResult merged = generate(five);
    ASSERT_EQ(merged.status, 0) << merged.err;
    EXPECT_TRUE(holds(merged.out, "wrote " + (project() / "TMixerView.cpp").string() + "\n"));
    expectTheUsersWork();
    const std::string source = ReadFile(project() / "TMixerView.cpp");
    EXPECT_TRUE(holds(source, "\tGain->SetTarget(this);\n")) << source;
    EXPECT_TRUE(holds(source, "\t case MSG_GAIN :\n")) << source;
    EXPECT_TRUE(holds(ReadFile(project() / "TMixerView.h"), "\t\tBSlider *Gain;\n"));
    // The design lives in the folder being written to, and the run must not alter it.
    EXPECT_EQ(ReadFile(project() / "design.json"), designOf(five));
    expectTheProgramShows(five);
}

TEST_F(ChangingADesignTest, AMovedResizedAndRelabelledSliderChangesOnlyItsOwnLines) {
    std::vector<Slider> changed = kFour;
    // 170 by 50 is not the preferred size of 150 by 30, hence the last flag, which adds the Right
    // and Bottom properties.
    changed[1] = {"Treble", {180, 40, 350, 90}, "MSG_TREBLE", "High", true};
    CommandResult merged = generate(changed);
    ASSERT_EQ(merged.status, 0) << merged.err;
    expectTheUsersWork();
    const std::string source = ReadFile(project() / "TMixerView.cpp");
    EXPECT_TRUE(holds(source, "\tBRect ARectTreble(180.000000,40.000000,350.000000,90.000000);\n"
                              "\tTreble = new BSlider(ARectTreble,\"Treble\",\"High\","))
        << source;
    // The old rectangle must be gone: the merge replaces the line and doesn't add a second one
    // beside it.
    EXPECT_FALSE(holds(source, "ARectTreble(10.000000")) << source;
    expectTheProgramShows(changed);
}

TEST_F(ChangingADesignTest, ASliderRemovedWhoseCaseTheUserLeftAloneGoesWithAllItsLines) {
    // Leaves out Mid. Its lines are still exactly as generated, so their removal meets no change
    // of the user's and causes no conflict.
    std::vector<Slider> three = {kFour[0], kFour[1], kFour[3]};
    CommandResult merged = generate(three);
    ASSERT_EQ(merged.status, 0) << merged.err;
    expectTheUsersWork();
    EXPECT_FALSE(holds(ReadFile(project() / "TMixerView.cpp"), "Mid"));
    EXPECT_FALSE(holds(ReadFile(project() / "TMixerView.h"), "Mid"));
    expectTheProgramShows(three);
}

TEST_F(ChangingADesignTest, AnUnchangedDesignLeavesEveryFileAndTimeAsItWas) {
    // Built first so that there are outputs whose times can be kept, and so that make -q below has
    // something to find up to date.
    ASSERT_EQ(run(make(), project()).status, 0);
    // Contents and write time of each regular file, build outputs included. Directories such as
    // .korvalint are passed over.
    std::map<std::string, std::pair<std::string, fs::file_time_type>> before;
    for (const std::string& name : entries(project()))
        if (fs::is_regular_file(project() / name))
            before[name] = {ReadFile(project() / name), fs::last_write_time(project() / name)};
    CommandResult again = generate(kFour);
    ASSERT_EQ(again.status, 0) << again.err;
    EXPECT_TRUE(holds(again.out, project().string() + ": up to date\n")) << again.out;
    for (const char* name : {"TMixerView.h", "TMixerView.cpp", "Makefile", "MixerApp.cpp"})
        EXPECT_FALSE(holds(again.out, "wrote " + (project() / name).string())) << again.out;
    for (const auto& [name, was] : before) {
        EXPECT_EQ(ReadFile(project() / name), was.first) << name;
        EXPECT_EQ(fs::last_write_time(project() / name), was.second) << name;
    }
    // make -q builds nothing and exits with 0 if all is up to date. A source rewritten with the
    // same text but a newer time would make it exit with 1.
    EXPECT_EQ(run(make("-q"), project()).status, 0) << "make has nothing to do";
}

TEST_F(ChangingADesignTest, ASliderRemovedWhoseCaseHoldsUserCodeIsAConflict) {
    const std::vector<Slider> withoutBass = {kFour[1], kFour[2], kFour[3]};
    const std::string source = (project() / "TMixerView.cpp").string();
    const std::string yours = ReadFile(source);
    const std::string record = ReadFile(project() / ".korvalint" / "manifest");
    // The design's side, between ======= and >>>>>>>, is empty because the design removes the
    // case. The generated break belongs to that case, so it stands on the user's side along with
    // the handler.
    const std::string conflict =
        "<<<<<<< yours\n" + kHandler + "\t\tbreak;\n=======\n>>>>>>> design\n";

    CommandResult refused = generate(withoutBass);
    EXPECT_EQ(refused.status, 1);
    // The line number is the handler's place in the user's file as it stands, since a refused run
    // writes nothing.
    EXPECT_EQ(refused.err, source + ":" + std::to_string(lineOf(yours, kHandler)) +
                               ": conflict: your lines and the design's change overlap\n" +
                               conflict + "korvalint: 1 conflict in " + source +
                               "; nothing was written (--conflict=markers writes them into the "
                               "files, --diff shows the whole change)\n");
    EXPECT_EQ(ReadFile(source), yours);
    // The record stays with the files: had it moved on, the next run would compare against a
    // design that was never merged.
    EXPECT_EQ(ReadFile(project() / ".korvalint" / "manifest"), record);
    EXPECT_EQ(generate(withoutBass, "--diff").status, 1);

    // Still exits with 1 although it writes, so a script can't take a file with markers in it for
    // a finished merge.
    CommandResult marked = generate(withoutBass, "--conflict=markers");
    EXPECT_EQ(marked.status, 1);
    const std::string written = ReadFile(source);
    EXPECT_TRUE(holds(written, conflict)) << written;
    // Counted in the written file this time. Lines of Bass removed elsewhere in the file can shift
    // the conflict from where the refused run reported it.
    EXPECT_EQ(marked.err, source + ":" + std::to_string(lineOf(written, "<<<<<<< yours")) +
                              ": conflict: your lines and the design's change overlap; settle "
                              "it between the markers\nkorvalint: 1 conflict written between "
                              "markers into " +
                              source + "; settle them, then generate again\n");
    EXPECT_FALSE(holds(written, "Bass->SetTarget")) << "the clean part of the change is in";
    // Here the record does move on to the new design, with the conflict still open. That is why
    // the next run, once the markers are gone, finds nothing to do.
    EXPECT_EQ(ReadFile(project() / ".korvalint" / "design.json"), designOf(withoutBass));

    // Settled by dropping the case: the next run has nothing left to merge.
    replaceOnce(source, conflict, "");
    CommandResult settled = generate(withoutBass);
    EXPECT_EQ(settled.status, 0) << settled.err;
    EXPECT_TRUE(holds(settled.out, project().string() + ": up to date\n")) << settled.out;
    EXPECT_FALSE(holds(ReadFile(source), "<<<<<<<"));
}

TEST_F(ChangingADesignTest, ADamagedOrDeletedRecordIsReportedAndForceStillKeepsTheRest) {
    const std::string record = (project() / ".korvalint").string();
    // Changes the record's own copy, not the user's header. Merging compares against that copy, so
    // the run stops with 2 instead of the 1 used for conflicts.
    WriteFile(project() / ".korvalint" / "generated" / "TMixerView.h", "edited\n");
    CommandResult damaged = generate(kFour);
    EXPECT_EQ(damaged.status, 2);
    EXPECT_EQ(damaged.err, "korvalint: " + record +
                               ": the record of the last generation is "
                               "damaged: generated/TMixerView.h was changed; restore it from a "
                               "copy, or rerun with --force to overwrite TMixerView.h, "
                               "TMixerView.cpp, Makefile with the new design (changes made "
                               "in them are lost)\n");

    // With the record gone there is nothing to merge against, but the folder is still recognised
    // as a generated project and is not overwritten unasked.
    fs::remove_all(project() / ".korvalint");
    CommandResult deleted = generate(kFour);
    EXPECT_EQ(deleted.status, 2);
    EXPECT_EQ(deleted.err, "korvalint: " + project().string() +
                               ": holds a generated project whose record " + record +
                               " is missing; restore it from a copy, or rerun with --force to "
                               "overwrite TMixerView.h, TMixerView.cpp, Makefile with the new "
                               "design (changes made in them are lost)\n");
    // The refused run must not start a new record, or the next run would take the user's edits for
    // generated text.
    EXPECT_FALSE(fs::exists(project() / ".korvalint"));

    CommandResult forced = generate(kFour, "--force");
    EXPECT_EQ(forced.status, 0) << forced.err;
    EXPECT_EQ(ReadFile(project() / "NOTES.txt"), kNotes);
    EXPECT_EQ(ReadFile(project() / "Extra.cpp"), kExtra);
    EXPECT_EQ(ReadFile(project() / "design.json"), designOf(kFour));
    // The price of --force: the handler inside a generated file is lost, while the files the user
    // added beside it stay.
    EXPECT_FALSE(holds(ReadFile(project() / "TMixerView.cpp"), kHandler));
}

TEST(ChangingTheContainerTest, FilesNoLongerGeneratedGoUnlessChangedAndAKeptOneIsSaidNotBuilt) {
    TempFolder folder;
    WriteFile(folder / "design.json", designOf({kFour[0]}));
    ASSERT_EQ(run(korvalint("generate design.json --out p"), folder.path()).status, 0);
    // Replaces the whole source but leaves the header alone, so one of the two dropped files
    // counts as changed and the other doesn't.
    WriteFile(folder / "p" / "TMixerView.cpp", "// mine now\n");
    std::string renamed = designOf({kFour[0]});
    // 10 is the length of "TMixerView", and its first occurrence is the container's class.
    // Renaming the class renames both generated view files.
    renamed.replace(renamed.find("TMixerView"), 10, "TPanelView");
    WriteFile(folder / "design.json", renamed);
    CommandResult result = run(korvalint("generate design.json --out p"), folder.path());
    ASSERT_EQ(result.status, 0) << result.err;
    const fs::path p = folder / "p";
    EXPECT_TRUE(holds(result.out,
        "removed " + (p / "TMixerView.h").string() + ", which the design no longer generates\n"))
        << result.out;
    EXPECT_TRUE(holds(result.err, "korvalint: warning: kept " + (p / "TMixerView.cpp").string() +
                                      " as you have it, but the design no longer generates it"))
        << result.err;
    EXPECT_TRUE(holds(result.err, "its code is not compiled")) << result.err;
    // The full listing is compared, so a leftover header or a stray new file would fail as well.
    EXPECT_EQ(entries(p), (std::vector<std::string>{".korvalint", "Makefile", "MixerApp.cpp",
                              "TMixerView.cpp", "TPanelView.cpp", "TPanelView.h"}));
    EXPECT_EQ(ReadFile(p / "TMixerView.cpp"), "// mine now\n");
    EXPECT_TRUE(holds(ReadFile(p / "Makefile"), "MixerApp.cpp \\\nTPanelView.cpp \\\n"));
    // The kept file is out of the record: later runs have no generated copy of it to compare with.
    EXPECT_EQ(entries(p / ".korvalint" / "generated"),
        (std::vector<std::string>{"Makefile", "MixerApp.cpp", "TPanelView.cpp", "TPanelView.h"}));
}

}  // namespace
