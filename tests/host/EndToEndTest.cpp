// The whole road: korvalint writes a project, make builds it against the installed kit, and
// the program shows the components where the design session left them.
#include "HostTestSupport.h"
#include "Picture.h"

#include <cstdio>
#include <map>
#include <sstream>
#include <string>

namespace {

using namespace hosttest;

using Properties = std::map<std::string, std::string>;

// The report's "component NAME (KIND)" blocks of "  KEY = VALUE" lines, by component name.
std::map<std::string, Properties> reportedComponents(const std::string& report) {
    // A two-state line reader: a "component " line opens a block, and the indented lines after it
    // fill that block's map until some other line closes it. A name that turns up twice adds to
    // the same map, a later value replacing an earlier one for the same key.
    std::map<std::string, Properties> components;
    std::istringstream lines(report);
    std::string line;
    // Points into the map while further components are added. That holds because std::map keeps
    // its elements in place on insertion; a container that moves its elements would leave this
    // pointer dangling.
    Properties* current = nullptr;
    while (std::getline(lines, line)) {
        if (line.rfind("component ", 0) == 0) {
            // The name starts after the 10 characters of "component " and ends at the next space.
            // In "component Volume (TSliderComponent)" that space is at 16, so 6 characters are
            // taken: "Volume". A name with a space in it would be cut short.
            std::string name = line.substr(10, line.find(' ', 10) - 10);
            current = &components[name];
        } else if (current && line.rfind("  ", 0) == 0) {
            // For "  Left = 40.000000" the separator is found at 6: the key is the 4 characters
            // from 2, and the value starts at 9, past the 3 characters of " = ".
            std::size_t equals = line.find(" = ");
            (*current)[line.substr(2, equals - 2)] = line.substr(equals + 3);
        } else {
            // Without this, indented lines under some other heading would be stored as properties
            // of the component before it.
            current = nullptr;
        }
    }
    return components;
}

// A frame as the report gives it.
BRect reportedFrame(const Properties& properties) {
    // at() throws when a property is missing, so a component absent from the report, which
    // operator[] in the callers turns into an empty map, ends the test with an error instead of
    // comparing against a made-up frame.
    return BRect(std::stof(properties.at("Left")), std::stof(properties.at("Top")),
        std::stof(properties.at("Right")), std::stof(properties.at("Bottom")));
}

// How the generated program prints a slider: its frame edges with %g.
std::string printedSlider(const std::string& name, const Properties& properties) {
    // Goes through floats rather than reusing the report's text, because the two notations differ:
    // the report's "40.000000" must become the "40" that %g prints.
    const BRect frame = reportedFrame(properties);
    char text[256];
    std::snprintf(text, sizeof text, "    BSlider \"%s\" BRect(%g, %g, %g, %g)\n", name.c_str(),
        frame.left, frame.top, frame.right, frame.bottom);
    return text;
}

// Right and bottom belong to the frame, as in a BRect: one from 10 to 160 covers 151 columns, not
// 150. The pixel counts in the tests below rest on this. An edge matches only where the frame's
// coordinate is a whole number.
bool onEdge(BRect frame, int x, int y) {
    bool inside = x >= frame.left && x <= frame.right && y >= frame.top && y <= frame.bottom;
    return inside && (x == frame.left || x == frame.right || y == frame.top || y == frame.bottom);
}

// The selected component's resize handle: the last 5 units of its frame both ways.
const float kHandle = 5;
// Edges are inclusive, so the 5 units cover 6 pixels each way: for a right edge of 160, columns
// 155 to 160. Of these 36 pixels, 6 + 6 - 1 = 11 lie on the frame's right and bottom edges and
// belong to the outline as well.
BRect handleOf(BRect frame) {
    return BRect(frame.right - kHandle, frame.bottom - kHandle, frame.right, frame.bottom);
}
// Inside the handle but off the edges: 5 x 5.
const int kHandleInside = 25;

// The expected slider lines are built from the frames in the -v report, so the test compares what
// the design session said with what the compiled program prints, and needs no fixed right and
// bottom edges.
TEST(EndToEndTest, InstalledDemoBuildsAndItsProgramShowsTheSliders) {
    TempFolder folder;
    CommandResult demo =
        run(std::string("'") + KORVALINT_INSTALLED_COMMAND + "' demo -v --out demo", folder.path());
    ASSERT_EQ(demo.status, 0) << demo.err;
    std::map<std::string, Properties> components = reportedComponents(demo.out);
    // Has to stop the test here: the lookups by name below use operator[], which would quietly add
    // an empty entry for a component the report lacks.
    ASSERT_EQ(components.size(), 2u) << demo.out;
    // The drop point of the built-in design is where the drag put Volume's left-top corner.
    EXPECT_EQ(components["Volume"]["Left"], "40.000000");
    EXPECT_EQ(components["Volume"]["Top"], "60.000000");
    EXPECT_EQ(components["Volume"]["Message"], "MSG_VOLUME");

    CommandResult program = buildAndRun(folder / "demo", "Demo");
    EXPECT_EQ(program.status, 0) << program.err;
    EXPECT_TRUE(holds(program.out, "  TDemoView \"TDemoView\" BRect(0, 0, 320, 160)\n"))
        << program.out;
    EXPECT_TRUE(holds(program.out, printedSlider("Volume", components["Volume"]))) << program.out;
    EXPECT_TRUE(holds(program.out, printedSlider("Balance", components["Balance"]))) << program.out;
}

TEST(EndToEndTest, WithKorvalintLogTheProgramWritesEachMessageItHandles) {
    TempFolder folder;
    ASSERT_EQ(run(korvalint("demo --out demo"), folder.path()).status, 0);
    CommandResult quiet = buildAndRun(folder / "demo", "Demo");
    ASSERT_EQ(quiet.status, 0) << quiet.err;
    EXPECT_EQ(quiet.err, "");

    // Starts the program that buildAndRun has already built, from its own folder, so the
    // environment variable is the one thing that changes between the two runs.
    CommandResult logged = run("KORVALINT_LOG=messages ./Demo", folder / "demo");
    ASSERT_EQ(logged.status, 0) << logged.err;
    // Logging must leave standard output untouched; the messages go to standard error, which the
    // quiet run left empty.
    EXPECT_EQ(logged.out, quiet.out);
    const std::string application = "looper \"application/x-vnd.Korvalint-Demo\" handler "
                                    "\"application/x-vnd.Korvalint-Demo\" ";
    EXPECT_TRUE(holds(logged.err, application + "'_RTR'\n")) << logged.err;
    EXPECT_TRUE(holds(logged.err, application + "'_QRQ'\n")) << logged.err;
}

// Compares the two pictures pixel by pixel in three zones: the selected frame's edges, where the
// preview must have the mark colour and the program must not; the handle's inside, left out here
// and counted afterwards; and the rest, which must be equal.
TEST(EndToEndTest, TheDemosPreviewIsWhatItsProgramShowsBesideTheSelectionOutline) {
    TempFolder folder;
    CommandResult demo = run(std::string("'") + KORVALINT_INSTALLED_COMMAND +
                                 "' demo -v --out demo --preview preview.png",
        folder.path());
    ASSERT_EQ(demo.status, 0) << demo.err;
    EXPECT_TRUE(holds(demo.out, "wrote " + (folder / "preview.png").string() + "\n")) << demo.out;
    std::map<std::string, Properties> components = reportedComponents(demo.out);
    // The program runs inside the demo folder, so "../" puts the screenshot beside the preview.
    CommandResult program = buildAndRun(folder / "demo", "Demo", " --screenshot ../screenshot.png");
    ASSERT_EQ(program.status, 0) << program.err;

    Picture preview((folder / "preview.png").string());
    Picture screenshot((folder / "screenshot.png").string());
    ASSERT_TRUE(preview.IsValid());
    ASSERT_TRUE(screenshot.IsValid());
    // The container view's area, BRect(0, 0, 320, 160), fills both windows.
    ASSERT_EQ(preview.Width(), 321);
    ASSERT_EQ(preview.Height(), 161);
    ASSERT_EQ(screenshot.Width(), 321);
    ASSERT_EQ(screenshot.Height(), 161);
    // Selected at design time: the last component placed, whose frame's edges carry the outline.
    const BRect selected = reportedFrame(components["Balance"]);
    const rgb_color mark = ui_color(B_KEYBOARD_NAVIGATION_COLOR);
    int differing = 0;
    int outlined = 0;
    for (int y = 0; y <= 160; y++) {
        for (int x = 0; x <= 320; x++) {
            if (onEdge(selected, x, y)) {
                // Adds 1 where the preview shows the mark and the program does not. A slider that
                // happened to draw the mark colour on its own edge would lower the count and fail
                // the check below.
                outlined += preview.At(x, y) == mark && screenshot.At(x, y) != mark;
                continue;
            }
            // Edge pixels of the handle have been counted as outline by now, so this skips just
            // the 25 inside it.
            if (handleOf(selected).Contains(BPoint(x, y)))
                continue;
            differing += preview.At(x, y) != screenshot.At(x, y);
        }
    }
    EXPECT_EQ(differing, 0);
    // The outline of a frame 151 by 31 pixels: two rows and two columns, less the 4 corners that
    // were counted twice, which makes 360.
    EXPECT_EQ(outlined, 2 * 151 + 2 * 31 - 4);
    // Makes up for the pixels the loop skipped: the whole 6 by 6 handle must be in the mark
    // colour, 25 inside plus the 11 on the edges.
    EXPECT_EQ(preview.Count(handleOf(selected), mark), kHandleInside + 11);
    // Both sliders are there to be compared: their thumbs stand out from the white container.
    for (const char* name : {"Volume", "Balance"}) {
        // Two blank pictures would also be equal, hence this check. Insetting by 1 drops the edges
        // and leaves (Width - 1) * (Height - 1) pixels: for 150 by 30 that is 149 * 29 = 4321, of
        // which fewer than 90% may be white.
        const BRect frame = reportedFrame(components[name]);
        EXPECT_LT(screenshot.Count(frame.InsetByCopy(1, 1), rgb_color{255, 255, 255, 255}),
            (frame.Width() - 1) * (frame.Height() - 1) * 0.9)
            << name;
    }
}

// The design selects First although Second is placed last, so the mark has to follow the
// "selected" entry and not the order of placing.
TEST(EndToEndTest, ThePreviewOutlinesTheComponentTheDesignSelects) {
    TempFolder folder;
    WriteFile(folder / "design.json", R"({
  "container": { "class": "TPanelView", "frame": [0, 0, 300, 200] },
  "selected": "First",
  "components": [
    { "kind": "TSliderComponent", "name": "First", "frame": [10, 10, 160, 40] },
    { "kind": "TSliderComponent", "name": "Second", "frame": [10, 60, 160, 90] }
  ]
}
)");
    CommandResult generated =
        run(korvalint("generate design.json --out out --preview p.png"), folder.path());
    ASSERT_EQ(generated.status, 0) << generated.err;
    Picture preview((folder / "p.png").string());
    ASSERT_TRUE(preview.IsValid());
    EXPECT_EQ(preview.Width(), 301);
    const rgb_color mark = ui_color(B_KEYBOARD_NAVIGATION_COLOR);
    // Over the whole picture: 360 outline pixels plus the 25 inside the handle. The handle's 11
    // edge pixels are part of the 360 and are not added again.
    EXPECT_EQ(preview.Count(BRect(0, 0, 300, 200), mark), 2 * 151 + 2 * 31 - 4 + kHandleInside);
    // First's top row alone, columns 10 to 160; the handle sits at the bottom and adds nothing to
    // it.
    EXPECT_EQ(preview.Count(BRect(10, 10, 160, 10), mark), 151);
    EXPECT_EQ(preview.Count(BRect(10, 60, 160, 90), mark), 0);
    // The picture went straight into place: no staging file beside it.
    EXPECT_EQ(entries(folder.path()), (std::vector<std::string>{"design.json", "out", "p.png"}));
}

TEST(EndToEndTest, DemoWritesTheVolumeLinesAtTheDropPointsFrame) {
    TempFolder folder;
    CommandResult demo = run(korvalint("demo -v --out demo"), folder.path());
    ASSERT_EQ(demo.status, 0) << demo.err;
    // Takes a copy, since the map that reportedComponents returns is gone at the end of this
    // statement and a reference into it would dangle.
    Properties volume = reportedComponents(demo.out)["Volume"];
    std::string header = ReadFile(folder / "demo" / "TDemoView.h");
    std::string source = ReadFile(folder / "demo" / "TDemoView.cpp");

    // A design of sliders only credits the slider add-on, as the banners always did.
    EXPECT_TRUE(holds(header, "\n* Notice: Slider add-on and framework by the Korvalint Team\n"))
        << header;
    EXPECT_TRUE(
        holds(header, "#define TDEMOVIEW_H\n#define MSG_VOLUME 'LUME'\n#include <Slider.h>\n"))
        << header;
    EXPECT_TRUE(holds(header, "public:\n\t\tBSlider *Volume;\n")) << header;
    // Right and bottom are pasted in as the report's text, so the generated source must write its
    // numbers with the same six decimals. The match is exact, down to tabs and line breaks.
    EXPECT_TRUE(holds(source,
        "{\n\tBRect ARectVolume(40.000000,60.000000," + volume["Right"] + "," + volume["Bottom"] +
            ");\n\tVolume = new BSlider(ARectVolume,\"Volume\",\"Volume\","
            "new BMessage(MSG_VOLUME),0,100,B_BLOCK_THUMB,B_FOLLOW_LEFT | B_FOLLOW_TOP,"
            "B_WILL_DRAW | B_NAVIGABLE | B_FRAME_EVENTS);\n\tAddChild(Volume);\n"))
        << source;
    EXPECT_TRUE(holds(source, "\tVolume->SetTarget(this);\n\tBView::AttachedToWindow();\n"))
        << source;
    // The generated text is matched letter for letter, "defaut" included; changing the wording in
    // the generator means changing it here.
    EXPECT_TRUE(holds(source, "\t case MSG_VOLUME :\n//Insert the Handler for the button here! \n"
                              "\t\tbreak;\n\t// defaut"))
        << source;
    EXPECT_FALSE(holds(source, "Balance->SetTarget")) << "Balance sends no message";
    EXPECT_TRUE(holds(ReadFile(folder / "demo" / "Makefile"),
        "SRCS= \\\nDemoApp.cpp \\\nTDemoView.cpp \\\n# end of sources\n"));
}

TEST(EndToEndTest, ThreeSliderDesignBuildsAndShowsEachSliderWhereTheSessionLeftIt) {
    TempFolder folder;
    CommandResult generated = run(korvalint(std::string("generate '") + KORVALINT_SOURCE_DIR +
                                            "/docs/examples/mixer.json' -v --out mixer"),
        folder.path());
    ASSERT_EQ(generated.status, 0) << generated.err;
    std::map<std::string, Properties> components = reportedComponents(generated.out);
    ASSERT_EQ(components.size(), 3u) << generated.out;
    EXPECT_EQ(components["Treble"]["Left"], "190.000000");  // dropped
    EXPECT_EQ(components["Master"]["Top"], "130.000000");   // its frame
    EXPECT_EQ(components["Bass"]["Minimum"], "-12");

    CommandResult program = buildAndRun(folder / "mixer", "Mixer");
    EXPECT_EQ(program.status, 0) << program.err;
    // In the design's order, whatever order the generator wrote them in.
    std::string expected = "  TMixerView \"TMixerView\" BRect(0, 0, 360, 200)\n" +
                           printedSlider("Bass", components["Bass"]) +
                           printedSlider("Treble", components["Treble"]) +
                           printedSlider("Master", components["Master"]);
    // Looked for as one string, so the lines must follow each other directly: the container first,
    // then the sliders, with nothing in between.
    EXPECT_TRUE(holds(program.out, expected)) << program.out;

    // As docs/host.md says: construction in the design's order, SetTarget lines and cases in
    // the reverse one.
    const std::string source = ReadFile((folder / "mixer" / "TMixerView.cpp").string());
    EXPECT_LT(source.find("AddChild(Bass)"), source.find("AddChild(Treble)"));
    EXPECT_GT(source.find("Bass->SetTarget"), source.find("Treble->SetTarget"));
    EXPECT_GT(source.find("case MSG_BASS"), source.find("case MSG_TREBLE"));
    // Ties the document to the behaviour checked above: rewording or re-wrapping that sentence in
    // docs/host.md fails this test.
    EXPECT_TRUE(holds(ReadFile(KORVALINT_SOURCE_DIR "/docs/host.md"),
        "`MessageReceived` come out in the reverse order"));
}

TEST(EndToEndTest, DropsOnComponentsReachTheDesignView) {
    // First onto its own frame (a move by less than its size), then onto the first one.
    TempFolder folder;
    WriteFile(folder / "design.json", R"({
  "container": { "class": "TPanelView", "frame": [0, 0, 300, 200] },
  "components": [
    { "kind": "TSliderComponent", "name": "First", "frame": [10, 10, 160, 40], "drop": [20, 20] },
    { "kind": "TSliderComponent", "name": "Second", "frame": [10, 60, 160, 90], "drop": [30, 25] }
  ]
}
)");
    CommandResult generated = run(korvalint("generate design.json -v --out out"), folder.path());
    ASSERT_EQ(generated.status, 0) << generated.err;
    std::map<std::string, Properties> components = reportedComponents(generated.out);
    // The drop point becomes the left-top corner. (20, 20) lies inside First's own starting frame,
    // 10 to 160 by 10 to 40, so the drop lands on the component being dragged and must still move
    // it.
    EXPECT_EQ(components["First"]["Left"], "20.000000");
    EXPECT_EQ(components["First"]["Top"], "20.000000");
    // (30, 25) falls within the frame the design gives First, so a component already placed there
    // must not swallow the drop.
    EXPECT_EQ(components["Second"]["Left"], "30.000000");
    EXPECT_EQ(components["Second"]["Top"], "25.000000");
}

TEST(EndToEndTest, TraceLinesStayOutOfTheReportAndAreOffUnlessAskedFor) {
    TempFolder folder;
    CommandResult off = run(korvalint("demo -v --out quiet"), folder.path());
    ASSERT_EQ(off.status, 0) << off.err;
    EXPECT_TRUE(holds(off.out, "component Volume (TSliderComponent)\n")) << off.out;
    EXPECT_FALSE(holds(off.out, "recu")) << off.out;
    EXPECT_EQ(off.err, "");
    // An exact listing, so an untraced run that left any extra file in this folder would fail
    // here.
    EXPECT_EQ(entries(folder / "quiet" / ".korvalint"),
        (std::vector<std::string>{".gitignore", "design.json", "generated", "lock", "manifest"}));

    CommandResult toFile = run(korvalint("demo -v --out demo --trace trace.txt"), folder.path());
    ASSERT_EQ(toFile.status, 0) << toFile.err;
    std::string trace = ReadFile(folder / "trace.txt");
    EXPECT_TRUE(holds(trace, "TSliderComponent::Message Received. Message d'update recu!\n"));
    EXPECT_TRUE(holds(trace, "Inside TComponent::CreateDragMessage Before Message Drag! \n"));
    EXPECT_TRUE(holds(trace, "TSliderCodeGenerator::GenerateAll ClassName : Volume \n"));
    // Fragments of trace text from several classes; one of them in standard output would mean that
    // tracing leaks into the report.
    for (const char* traced : {"recu", "AddInFunctionPlus", "Destructor de", "TFileRW"})
        EXPECT_FALSE(holds(toFile.out, traced)) << toFile.out;
    EXPECT_EQ(toFile.err, "");

    // With "-" as the file name the trace goes to standard error, and standard output stays free
    // of it.
    CommandResult toError = run(korvalint("demo --out shown --trace -"), folder.path());
    ASSERT_EQ(toError.status, 0) << toError.err;
    EXPECT_TRUE(holds(toError.err, "TSliderComponent::Message Received. Message d'update recu!\n"));
    EXPECT_TRUE(holds(toError.err, "Destructor de TSliderComponent Name : Volume\n"));
    EXPECT_FALSE(holds(toError.out, "recu")) << toError.out;
}

TEST(EndToEndTest, ForceOverwritesOnlyTheFilesItGeneratesAndKeepsTheRest) {
    TempFolder folder;
    fs::create_directories(folder / "demo" / "obj");
    WriteFile(folder / "demo" / "old.txt", "old");
    WriteFile(folder / "demo" / "obj" / "a.o", "object");
    // Shares its name with a generated file, so it is the one file set up here that must be
    // replaced; old.txt and obj/a.o must come through unchanged.
    WriteFile(folder / "demo" / "Makefile", "all:\n");
    CommandResult demo = run(korvalint("demo --out demo --force"), folder.path());
    ASSERT_EQ(demo.status, 0) << demo.err;
    EXPECT_EQ(entries(folder / "demo"),
        (std::vector<std::string>{".korvalint", "DemoApp.cpp", "Makefile", "TDemoView.cpp",
            "TDemoView.h", "obj", "old.txt"}));
    EXPECT_EQ(ReadFile(folder / "demo" / "old.txt"), "old");
    EXPECT_EQ(ReadFile(folder / "demo" / "obj" / "a.o"), "object");
    EXPECT_TRUE(holds(ReadFile(folder / "demo" / "Makefile"), "PROGRAM = Demo\n"));
    // Nothing may remain beside the project either, such as a staging folder or a backup of the
    // replaced files.
    EXPECT_EQ(entries(folder.path()), std::vector<std::string>{"demo"});
}

}  // namespace
