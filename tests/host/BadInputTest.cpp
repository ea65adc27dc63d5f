// Bad design documents and bad usage: one clear line naming the file, the position and the
// field, exit status 2, and nothing written.
#include "HostTestSupport.h"

#include <string>

namespace {

using namespace hosttest;

// A good one-slider design with one piece replaced.
std::string design(const std::string& component,
    const std::string& container = R"({ "class": "TPanelView", "frame": [0, 0, 300, 200] })") {
    return "{\n  \"container\": " + container + ",\n  \"components\": [\n    " + component +
           "\n  ]\n}\n";
}

const std::string kSlider =
    R"({ "kind": "TSliderComponent", "name": "Volume", "frame": [10, 10, 160, 40] })";

struct BadDesign {
    const char* what;
    std::string text;
    std::string expected;  // the whole message after "korvalint: "
};

class BadDesignTest : public testing::TestWithParam<BadDesign> {};

TEST_P(BadDesignTest, NamesFileFieldAndPositionWritesNothingAndExitsTwo) {
    TempFolder folder;
    WriteFile(folder / "design.json", GetParam().text);
    CommandResult result = run(korvalint("generate design.json --out out"), folder.path());
    EXPECT_EQ(result.status, 2) << result.err;
    EXPECT_EQ(result.err, "korvalint: " + GetParam().expected + "\n");
    EXPECT_EQ(entries(folder.path()), std::vector<std::string>{"design.json"});
}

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
            "loaded add-ons offer TSliderComponent"},
        BadDesign{"DuplicateName",
            design(
                kSlider + ",\n    " +
                R"({ "kind": "TSliderComponent", "name": "Volume", "frame": [10, 60, 160, 90] })"),
            "design.json:5:43: components[1].name: duplicate component name \"Volume\" (first used "
            "by "
            "components[0])"},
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
            "design.json:4:43: components[0].name: \"my slider\" is not a C++ identifier"},
        BadDesign{"UnknownField",
            design(
                R"({ "kind": "TSliderComponent", "name": "Volume", "frame": [10, 10, 160, 40], "dropPoint": [1, 2] })"),
            "design.json:4:94: components[0].dropPoint: unknown field; expected one of kind, name, "
            "className, frame, properties, drop"},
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
            "[0, 0, 300, 200]"}),
    [](const testing::TestParamInfo<BadDesign>& info) { return info.param.what; });

TEST(BadInputTest, UnreadableDesignNamesTheFile) {
    TempFolder folder;
    CommandResult result = run(korvalint("generate missing.json --out out"), folder.path());
    EXPECT_EQ(result.status, 2);
    EXPECT_EQ(result.err, "korvalint: missing.json: cannot read: No such file or directory\n");
    EXPECT_TRUE(entries(folder.path()).empty());
}

TEST(BadInputTest, AFolderOfFilesThisCommandDidNotWriteIsRefusedWithoutForce) {
    TempFolder folder;
    fs::create_directory(folder / "out");
    WriteFile(folder / "out" / "keep.txt", "mine");
    WriteFile(folder / "out" / "Makefile", "all:\n");
    CommandResult result = run(korvalint("demo --out out"), folder.path());
    EXPECT_EQ(result.status, 2);
    const std::string out = (folder / "out").string();
    EXPECT_EQ(result.err, "korvalint: " + out + ": holds files but no record of a generation (" +
                              out + "/.korvalint); it would overwrite Makefile (--force " +
                              "overwrites exactly those and keeps the rest)\n");
    EXPECT_EQ(entries(folder / "out"), (std::vector<std::string>{"Makefile", "keep.txt"}));
    EXPECT_EQ(ReadFile(folder / "out" / "Makefile"), "all:\n");
    EXPECT_EQ(entries(folder.path()), std::vector<std::string>{"out"});
}

TEST(BadInputTest, APreviewWithoutAFolderOrInsideTheOutputIsRefused) {
    TempFolder folder;
    CommandResult nowhere =
        run(korvalint("demo --out out --preview nowhere/preview.png"), folder.path());
    EXPECT_EQ(nowhere.status, 2);
    EXPECT_EQ(nowhere.err, "korvalint: nowhere/preview.png: cannot write the preview: no folder " +
                               (folder / "nowhere").string() + "\n");
    CommandResult inside =
        run(korvalint("demo --out out --preview out/preview.png"), folder.path());
    EXPECT_EQ(inside.status, 2);
    EXPECT_EQ(inside.err, "korvalint: out/preview.png: the preview lies in the output folder, "
                          "which holds the project; write it beside the folder\n");
    EXPECT_TRUE(entries(folder.path()).empty());
}

struct BadUsage {
    const char* what;
    const char* arguments;
};

class BadUsageTest : public testing::TestWithParam<BadUsage> {};

TEST_P(BadUsageTest, ExitsTwoAndWritesNothing) {
    TempFolder folder;
    CommandResult result = run(korvalint(GetParam().arguments), folder.path());
    EXPECT_EQ(result.status, 2) << result.err;
    EXPECT_NE(result.err, "");
    EXPECT_TRUE(entries(folder.path()).empty());
}

INSTANTIATE_TEST_SUITE_P(CommandLines, BadUsageTest,
    testing::Values(BadUsage{"NoSubcommand", ""}, BadUsage{"UnknownSubcommand", "draw"},
        BadUsage{"DemoWithoutOut", "demo"}, BadUsage{"GenerateWithoutDesign", "generate --out out"},
        BadUsage{"UnknownOption", "add-ons --colour"}),
    [](const testing::TestParamInfo<BadUsage>& info) { return info.param.what; });

TEST(UsageTest, HelpAndVersionExitZero) {
    TempFolder folder;
    CommandResult help = run(korvalint("--help"), folder.path());
    EXPECT_EQ(help.status, 0);
    for (const char* subcommand : {"add-ons", "generate", "demo"}) {
        EXPECT_NE(help.out.find(subcommand), std::string::npos) << subcommand;
        CommandResult result = run(korvalint(std::string(subcommand) + " --help"), folder.path());
        EXPECT_EQ(result.status, 0) << subcommand;
        EXPECT_NE(result.out.find("--trace"), std::string::npos) << subcommand;
    }
    CommandResult version = run(korvalint("--version"), folder.path());
    EXPECT_EQ(version.status, 0);
    EXPECT_EQ(version.out.rfind("korvalint ", 0), 0u) << version.out;
}

}  // namespace
