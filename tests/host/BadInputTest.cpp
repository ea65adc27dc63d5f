// Bad design documents and bad usage: one clear line naming the file, the position and the
// field, exit status 2, and nothing written.
#include "HostTestSupport.h"

#include <string>

namespace {

using namespace hosttest;

// A good one-slider design with one piece replaced.
std::string design(const std::string& component,
    const std::string& container = R"({ "class": "TPanelView", "frame": [0, 0, 300, 200] })") {
    // The line breaks and blanks here fix the positions the cases expect. The container's value
    // starts at 2:16 and the component at 4:5, so in a component that opens with its kind, the
    // kind's value is at 4:15. Any change to this layout shifts those numbers.
    return "{\n  \"container\": " + container + ",\n  \"components\": [\n    " + component +
           "\n  ]\n}\n";
}

// Serves as the valid component where the container or another part is at fault. Placed by
// design(), its name's value stands at 4:43 and its frame at 4:62. DuplicateName adds a line break
// and four blanks after it, which puts the second component's name at 5:43.
const std::string kSlider =
    R"({ "kind": "TSliderComponent", "name": "Volume", "frame": [10, 10, 160, 40] })";

// The positions in the expected messages follow a pattern. A missing field is reported at the
// start of its object, a bad value at its own start, and an unknown field or property at its value
// rather than its key. A frame with three numbers is reported at its bracket, 4:62, but a text as
// its second element at that element, 4:67. A syntax error points to the end of the unexpected
// token: "TPanelView" runs from column 13 to 24, and the message says 3:24.
struct BadDesign {
    // Ends the test's name, so GoogleTest needs it unique and free of blanks and punctuation.
    const char* what;
    std::string text;
    std::string expected;  // the whole message after "korvalint: "
};

// GoogleTest finds this by argument-dependent lookup and uses it to describe the parameter, which
// keeps whole documents out of the test output.
void PrintTo(const BadDesign& c, std::ostream* out) {
    *out << c.what;
}

class BadDesignTest : public testing::TestWithParam<BadDesign> {};

TEST_P(BadDesignTest, NamesFileFieldAndPositionWritesNothingAndExitsTwo) {
    TempFolder folder;
    WriteFile(folder / "design.json", GetParam().text);
    CommandResult result = run(korvalint("generate design.json --out out"), folder.path());
    EXPECT_EQ(result.status, 2) << result.err;
    // Standard error is compared whole, so a second message or a warning fails the case as well.
    EXPECT_EQ(result.err, "korvalint: " + GetParam().expected + "\n");
    // The design is the one file the test wrote, so this also shows that the output folder was not
    // created before the document was judged.
    EXPECT_EQ(entries(folder.path()), std::vector<std::string>{"design.json"});
}

// Some cases sit just past a limit. The drop at y 201 is one unit below bounds that end at 200.
// 1e400 is beyond a double, which ends near 1.8e308, while -1e39 fits a double but not a float,
// which ends near 3.4e38, so the two give different messages. In the last case the frame does
// overlap the view, from 297 to 300, but the press falls at x 301, 4 right of the frame's left
// edge, and at y 25, halfway between 10 and 40.
INSTANTIATE_TEST_SUITE_P(Documents, BadDesignTest,
    testing::Values(
        BadDesign{"InvalidJson", "{\n  \"container\": {\n    \"class\" \"TPanelView\"\n  }\n}\n",
            "design.json:3:24: invalid JSON: syntax error while parsing object separator - "
            "unexpected "
            "string literal; expected ':'"},
        BadDesign{"MissingField",
            design(R"({ "kind": "TSliderComponent", "frame": [10, 10, 160, 40] })"),
            "design.json:4:5: components[0].name: missing; expected a string"},
        BadDesign{"MistypedField", design(kSlider, R"({ "class": 7, "frame": [0, 0, 300, 200] })"),
            "design.json:2:27: container.class: expected a string, found a number"},
        BadDesign{"UnknownKind",
            design(R"({ "kind": "TKnobComponent", "name": "Volume", "frame": [10, 10, 160, 40] })"),
            "design.json:4:15: components[0].kind: unknown component kind \"TKnobComponent\"; the "
            "loaded add-ons offer TBoxComponent, TButtonComponent, TCheckBoxComponent, "
            "TListViewComponent, TMenuBarComponent, TMenuFieldComponent, TRadioButtonComponent, "
            "TSliderComponent, TStringViewComponent, TTextControlComponent"},
        BadDesign{"DuplicateName",
            design(
                kSlider + ",\n    " +
                R"({ "kind": "TSliderComponent", "name": "Volume", "frame": [10, 60, 160, 90] })"),
            "design.json:5:43: components[1].name: duplicate component name \"Volume\" (first used "
            "by components[0] (Volume))"},
        BadDesign{"FrameOfThreeNumbers",
            design(R"({ "kind": "TSliderComponent", "name": "Volume", "frame": [10, 10, 160] })"),
            "design.json:4:62: components[0].frame: expected four numbers [left, top, right, "
            "bottom], "
            "found 3 elements"},
        BadDesign{"FrameWithAText",
            design(
                R"({ "kind": "TSliderComponent", "name": "Volume", "frame": [10, "10", 160, 40] })"),
            "design.json:4:67: components[0].frame[1]: expected four numbers [left, top, right, "
            "bottom], found a string"},
        BadDesign{"FrameNotAnArray",
            design(kSlider, R"({ "class": "TPanelView", "frame": "0 0 300 200" })"),
            "design.json:2:50: container.frame: expected four numbers [left, top, right, bottom], "
            "found a string"},
        BadDesign{"NameNotAnIdentifier",
            design(
                R"({ "kind": "TSliderComponent", "name": "my slider", "frame": [10, 10, 160, 40] })"),
            "design.json:4:43: components[0].name: \"my slider\" is not a C++ identifier: it "
            "holds a blank"},
        BadDesign{"UnknownField",
            design(
                R"({ "kind": "TSliderComponent", "name": "Volume", "frame": [10, 10, 160, 40], "dropPoint": [1, 2] })"),
            "design.json:4:94: components[0].dropPoint: unknown field; expected one of kind, name, "
            "className, frame, properties, drop, children"},
        BadDesign{"UnknownProperty",
            design(
                R"({ "kind": "TSliderComponent", "name": "Volume", "frame": [10, 10, 160, 40], "properties": { "Mesage": "MSG_VOLUME" } })"),
            "design.json:4:107: components[0].properties.Mesage: unknown property; a "
            "TSliderComponent "
            "has Bottom, ClassName, Flags, Label, Left, Maximum, Message, Minimum, Name, "
            "ResizingMode, Right, ThumbType, Top"},
        BadDesign{"PropertyNotAText",
            design(
                R"({ "kind": "TSliderComponent", "name": "Volume", "frame": [10, 10, 160, 40], "properties": { "Minimum": 5 } })"),
            "design.json:4:108: components[0].properties.Minimum: expected a string, found a "
            "number"},
        BadDesign{"ProgramClashesWithTheContainer",
            "{ \"container\": { \"class\": \"DemoApp\", \"frame\": [0, 0, 100, 50] },\n"
            "  \"program\": \"Demo\", \"components\": [] }\n",
            "design.json:2:14: program: the program Demo would give its application class the "
            "container's name DemoApp"},
        BadDesign{"SelectedNamesNoComponent",
            "{ \"container\": { \"class\": \"TPanelView\", \"frame\": [0, 0, 300, 200] },\n"
            "  \"selected\": \"Bass\",\n  \"components\": [\n    " +
                kSlider + "\n  ]\n}\n",
            "design.json:2:15: selected: \"Bass\" names no component of the design"},
        BadDesign{"DropOutsideTheContainer",
            design(
                R"({ "kind": "TSliderComponent", "name": "Volume", "frame": [10, 10, 160, 40], "drop": [20, 201] })"),
            "design.json:4:89: components[0].drop: lies outside the container view, whose bounds "
            "are "
            "[0, 0, 300, 200]"},
        BadDesign{"NumberBeyondADouble",
            design(kSlider, R"({ "class": "TPanelView", "frame": [0, 0, 1e400, 200] })"),
            "design.json:2:57: container.frame[2]: the number 1e400 is out of range"},
        BadDesign{"NumberBeyondAFloat",
            design(kSlider, R"({ "class": "TPanelView", "frame": [0, 0, 300, -1e39] })"),
            "design.json:2:62: container.frame[3]: the number -1e+39 is out of range for a "
            "coordinate"},
        BadDesign{"DuplicateKey",
            design(
                R"({ "kind": "TSliderComponent", "name": "Volume", "name": "Bass", "frame": [10, 10, 160, 40] })"),
            "design.json:4:61: components[0].name: duplicate key (first given at 4:43)"},
        BadDesign{"NulInAText",
            design(
                R"({ "kind": "TSliderComponent", "name": "Volume", "frame": [10, 10, 160, 40], "properties": { "Label": "ab\u0000cd" } })"),
            "design.json:4:106: components[0].properties.Label: the text \"ab\\u0000cd\" holds a "
            "NUL character, where a C text would end"},
        BadDesign{"NulInAKey",
            design(
                R"({ "kind": "TSliderComponent", "name": "Volume", "frame": [10, 10, 160, 40], "properties": { "La\u0000bel": "Volume" } })"),
            "design.json:4:95: components[0].properties: the key \"La\\u0000bel\" holds a NUL "
            "character, where a C text would end"},
        BadDesign{"DragPressesOutsideTheContainer",
            design(
                R"({ "kind": "TSliderComponent", "name": "Volume", "frame": [297, 10, 447, 40], "drop": [20, 20] })"),
            "design.json:4:90: components[0].drop: the drag would press on the placed component "
            "at (301, 25), outside the container view, whose bounds are [0, 0, 300, 200]; the "
            "component's frame must overlap the view there"}),
    [](const testing::TestParamInfo<BadDesign>& info) { return info.param.what; });

TEST(BadInputTest, UnreadableDesignNamesTheFile) {
    TempFolder folder;
    CommandResult result = run(korvalint("generate missing.json --out out"), folder.path());
    EXPECT_EQ(result.status, 2);
    // With no text to parse there is no position to give, so the system's own error text follows
    // the file name.
    EXPECT_EQ(result.err, "korvalint: missing.json: cannot read: No such file or directory\n");
    EXPECT_TRUE(entries(folder.path()).empty());
}

// A folder without the record file counts as the user's, and the refusal must come before the
// first write. The two files differ on purpose: Makefile is a name the demo would write and
// keep.txt is not, so the message may name only the first.
TEST(BadInputTest, AFolderOfFilesThisCommandDidNotWriteIsRefusedWithoutForce) {
    TempFolder folder;
    fs::create_directory(folder / "out");
    WriteFile(folder / "out" / "keep.txt", "mine");
    WriteFile(folder / "out" / "Makefile", "all:\n");
    CommandResult result = run(korvalint("demo --out out"), folder.path());
    EXPECT_EQ(result.status, 2);
    // The message gives the folder's path in full, although the command line says just "out".
    const std::string out = (folder / "out").string();
    EXPECT_EQ(result.err, "korvalint: " + out + ": holds files but no record of a generation (" +
                              out + "/.korvalint); it would overwrite Makefile (--force " +
                              "overwrites exactly those and keeps the rest)\n");
    // Capitals sort before small letters, hence Makefile first. The exact list also proves that no
    // generated file was added beside the two.
    EXPECT_EQ(entries(folder / "out"), (std::vector<std::string>{"Makefile", "keep.txt"}));
    // The name alone would not show an overwrite, so the content is compared too.
    EXPECT_EQ(ReadFile(folder / "out" / "Makefile"), "all:\n");
    EXPECT_EQ(entries(folder.path()), std::vector<std::string>{"out"});
}

// Both refusals share one temporary folder, and the check at the end covers both runs: neither the
// preview nor the project may be there.
TEST(BadInputTest, APreviewWithoutAFolderOrInsideTheOutputIsRefused) {
    TempFolder folder;
    CommandResult nowhere =
        run(korvalint("demo --out out --preview nowhere/preview.png"), folder.path());
    EXPECT_EQ(nowhere.status, 2);
    EXPECT_EQ(nowhere.err, "korvalint: nowhere/preview.png: cannot write the preview: no folder " +
                               (folder / "nowhere").string() + "\n");
    // The folder out does not exist at this point, so the refusal has to come from comparing the
    // two paths, not from looking at the disk.
    CommandResult inside =
        run(korvalint("demo --out out --preview out/preview.png"), folder.path());
    EXPECT_EQ(inside.status, 2);
    EXPECT_EQ(inside.err, "korvalint: --preview out/preview.png: lies in the project folder "
                          "out, which holds the user's code; name another file\n");
    EXPECT_TRUE(entries(folder.path()).empty());
}

// Unlike BadDesign, the expected text here includes the "korvalint: " prefix and the final line
// break, because the test adds nothing to it.
struct BadUsage {
    const char* what;
    const char* arguments;
    // A mistake within a subcommand puts that subcommand's name after the program's, as in
    // "korvalint: demo: ".
    const char* expected;  // the whole of standard error
};

void PrintTo(const BadUsage& c, std::ostream* out) {
    *out << c.what;
}

class BadUsageTest : public testing::TestWithParam<BadUsage> {};

// These command lines must fail before any work starts, so the temporary folder stays empty even
// where --out or -o names a folder to create.
TEST_P(BadUsageTest, NamesTheWordWithASuggestionExitsTwoAndWritesNothing) {
    TempFolder folder;
    CommandResult result = run(korvalint(GetParam().arguments), folder.path());
    EXPECT_EQ(result.status, 2) << result.err;
    EXPECT_EQ(result.err, GetParam().expected);
    EXPECT_TRUE(entries(folder.path()).empty());
}

// A suggestion appears for a word near a known one: "gen" begins "generate", "dmeo" swaps two
// letters of "demo", and "help" lacks only the dashes. "draw" and "--colour" are near nothing and
// get none. "demo --ot out" also lacks the required --out, but the misspelt option is the one
// reported, since that is what the user has to correct.
INSTANTIATE_TEST_SUITE_P(CommandLines, BadUsageTest,
    testing::Values(
        BadUsage{"NoSubcommand", "",
            "korvalint: a subcommand is required: add-ons, generate, check, demo, design (see "
            "'korvalint "
            "--help')\n"},
        BadUsage{"UnknownSubcommand", "draw", "korvalint: unknown subcommand \"draw\"\n"},
        BadUsage{"HelpAsAWord", "help",
            "korvalint: unknown subcommand \"help\"; did you mean \"--help\"?\n"},
        BadUsage{"ShortenedSubcommand", "gen",
            "korvalint: unknown subcommand \"gen\"; did you mean \"generate\"?\n"},
        BadUsage{"MisspeltSubcommand", "dmeo",
            "korvalint: unknown subcommand \"dmeo\"; did you mean \"demo\"?\n"},
        BadUsage{"DemoWithoutOut", "demo",
            "korvalint: demo: --out is required (see 'korvalint demo --help')\n"},
        BadUsage{"GenerateWithoutDesign", "generate --out out",
            "korvalint: generate: DESIGN is required (see 'korvalint generate --help')\n"},
        BadUsage{"UnknownOption", "add-ons --colour",
            "korvalint: add-ons: unknown option \"--colour\"\n"},
        BadUsage{"MisspeltOptionBeforeAMissingOne", "demo --ot out",
            "korvalint: demo: unknown option \"--ot\"; did you mean \"--out\"?\n"},
        BadUsage{"MisspeltTopOption", "--versoin",
            "korvalint: unknown option \"--versoin\"; did you mean \"--version\"?\n"},
        BadUsage{"ExtraArgument", "demo -o out more",
            "korvalint: demo: unexpected argument \"more\"\n"}),
    [](const testing::TestParamInfo<BadUsage>& info) { return info.param.what; });

TEST(UsageTest, HelpAndVersionExitZero) {
    TempFolder folder;
    CommandResult help = run(korvalint("--help"), folder.path());
    EXPECT_EQ(help.status, 0);
    // Each name is looked for in the general help and then run with its own --help, which must
    // succeed without the arguments it otherwise requires: "demo --help" exits 0, while a bare
    // "demo" exits 2 for want of --out.
    for (const char* subcommand : {"add-ons", "generate", "demo"}) {
        EXPECT_NE(help.out.find(subcommand), std::string::npos) << subcommand;
        CommandResult result = run(korvalint(std::string(subcommand) + " --help"), folder.path());
        EXPECT_EQ(result.status, 0) << subcommand;
        EXPECT_NE(result.out.find("--trace"), std::string::npos) << subcommand;
    }
    CommandResult version = run(korvalint("--version"), folder.path());
    EXPECT_EQ(version.status, 0);
    // A result of 0 from rfind with start 0 means the output begins with the program's name and a
    // blank. The version after it is left open, so a new release does not break the test.
    EXPECT_EQ(version.out.rfind("korvalint ", 0), 0u) << version.out;
}

}  // namespace
