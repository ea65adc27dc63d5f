// `korvalint check` and `generate` refuse the designs that would give a project make cannot
// build, each at its field with one line, every problem of the document at once.
#include "HostTestSupport.h"

#include <string>
#include <vector>

namespace {

using namespace hosttest;

std::string design(const std::string& components, const std::string& program = "") {
    return "{\n  \"container\": { \"class\": \"TPanelView\", \"frame\": [0, 0, 300, 200] }," +
           program + "\n  \"components\": [\n    " + components + "\n  ]\n}\n";
}

// The Volume slider with these edits.
std::string volume(const std::string& properties) {
    // The fixed text before the properties sets the columns in the expected errors: the name's
    // value is at 43, the frame's at 62, and the value of a first property "Message" at 108. Any
    // change here shifts them.
    return R"({ "kind": "TSliderComponent", "name": "Volume", "frame": [10, 10, 160, 40], )"
           R"("properties": )" +
           properties + " }";
}

// For designs whose problem lies outside the component. It shares its name with volume(), so using
// both in one design gives a duplicate name on purpose.
const std::string kPlainVolume =
    R"({ "kind": "TSliderComponent", "name": "Volume", "frame": [10, 10, 160, 40] })";

struct RefusedDesign {
    // Ends up in the test's name, so it must be unique and free of blanks and punctuation.
    const char* what;
    std::string text;
    // In the order the tool prints them, which runs down the document. A line starts with the
    // position of the value at fault, as in "4:108:".
    std::vector<std::string> lines;  // each after "korvalint: design.json:"
};

class RefusedDesignTest : public testing::TestWithParam<RefusedDesign> {
protected:
    // Joins the lines into the complete error output. The tests compare it for equality, so a
    // missing, an extra or a misplaced message fails alike.
    std::string expectedError() const {
        std::string text;
        for (const std::string& line : GetParam().lines)
            text += "korvalint: design.json:" + line + "\n";
        return text;
    }
};

// Refused designs exit with 2 and leave standard output empty, so the messages go to the error
// stream alone.
TEST_P(RefusedDesignTest, CheckReportsEveryProblemAndExitsTwo) {
    TempFolder folder;
    WriteFile(folder / "design.json", GetParam().text);
    CommandResult result = run(korvalint("check design.json"), folder.path());
    EXPECT_EQ(result.status, 2);
    EXPECT_EQ(result.err, expectedError());
    EXPECT_EQ(result.out, "");
}

// Asks for a project and a picture, then expects the folder to hold nothing but the design: the
// checks must be over before the first output is created.
TEST_P(RefusedDesignTest, GenerateReportsTheSameAndWritesNothing) {
    TempFolder folder;
    WriteFile(folder / "design.json", GetParam().text);
    CommandResult result =
        run(korvalint("generate design.json --out out --preview out.png"), folder.path());
    EXPECT_EQ(result.status, 2);
    EXPECT_EQ(result.err, expectedError());
    EXPECT_EQ(entries(folder.path()), std::vector<std::string>{"design.json"});
}

// Each case runs through both tests above. Codes are compared with the first component that has
// them, so the third slider's "EVEL" is reported against Mic and not Guitar. A broken Minimum and
// Maximum pair is reported at both fields. A Name property replaces the component's name before
// duplicates are looked for. In the case with every problem, program Demo would give the class
// DemoApp, which the container already uses, and this is reported at the program.
INSTANTIATE_TEST_SUITE_P(Designs, RefusedDesignTest,
    testing::Values(
        RefusedDesign{"SharedFourCharacterCodes",
            design(
                R"({ "kind": "TSliderComponent", "name": "Mic", "frame": [10, 10, 160, 40], "properties": { "Message": "MSG_MIC_LEVEL" } },
    { "kind": "TSliderComponent", "name": "Guitar", "frame": [10, 50, 160, 80], "properties": { "Message": "MSG_GUITAR_LEVEL" } },
    { "kind": "TSliderComponent", "name": "Keys", "frame": [10, 90, 160, 120], "properties": { "Message": "MSG_KEYS_LEVEL" } })"),
            {"5:108: components[1].properties.Message: \"MSG_GUITAR_LEVEL\" gets the code "
             "'EVEL', as \"MSG_MIC_LEVEL\" of components[0] (Mic) does: a code is a "
             "constant's last four characters",
                "6:107: components[2].properties.Message: \"MSG_KEYS_LEVEL\" gets the code "
                "'EVEL', as \"MSG_MIC_LEVEL\" of components[0] (Mic) does: a code is a "
                "constant's last four characters"}},
        RefusedDesign{"ShortMessage", design(volume(R"({ "Message": "GO" })")),
            {"4:108: components[0].properties.Message: \"GO\" is shorter than four characters; "
             "its last four make the message's code (hint: MSG_GO)"}},
        RefusedDesign{"MessageWithABlank", design(volume(R"({ "Message": "MSG VOL" })")),
            {"4:108: components[0].properties.Message: \"MSG VOL\" is not a C++ identifier: it "
             "holds a blank"}},
        RefusedDesign{"MessageWithALineEnd",
            design(volume(R"({ "Message": "MSG_VOL\nsystem(\"rm -rf x\");" })")),
            {"4:108: components[0].properties.Message: \"MSG_VOL\\nsystem(\\\"rm -rf x\\\");\" "
             "is not a C++ identifier: it holds \"\\n\""}},
        RefusedDesign{"KitConstantMessage", design(volume(R"({ "Message": "B_QUIT_REQUESTED" })")),
            {"4:108: components[0].properties.Message: \"B_QUIT_REQUESTED\" names a constant "
             "of the kit"}},
        RefusedDesign{"MessageNamingAComponent",
            design(
                volume(R"({ "Message": "VOLUME" })") + ",\n    " +
                R"({ "kind": "TSliderComponent", "name": "VOLUME", "frame": [10, 50, 160, 80] })"),
            {"4:108: components[0].properties.Message: the message constant \"VOLUME\" is the "
             "name of components[1] (VOLUME)"}},
        RefusedDesign{"WordMinimum", design(volume(R"({ "Minimum": "low" })")),
            {"4:108: components[0].properties.Minimum: \"low\" is not a whole number"}},
        RefusedDesign{"MinimumAboveMaximum",
            design(volume(R"({ "Minimum": "50", "Maximum": "10" })")),
            {"4:108: components[0].properties.Minimum: Minimum 50 is more than Maximum 10",
                "4:125: components[0].properties.Maximum: Maximum 10 is less than Minimum 50"}},
        RefusedDesign{"UnknownThumb", design(volume(R"({ "ThumbType": "B_ROUND_THUMB" })")),
            {"4:110: components[0].properties.ThumbType: \"B_ROUND_THUMB\" is not one of "
             "B_BLOCK_THUMB, B_TRIANGLE_THUMB"}},
        RefusedDesign{"KeywordName",
            design(R"({ "kind": "TSliderComponent", "name": "int", "frame": [10, 10, 160, 40] })"),
            {"4:43: components[0].name: \"int\" is a C++ keyword"}},
        RefusedDesign{"NameWithABlank", design(volume(R"({ "Name": "my volume" })")),
            {"4:105: components[0].properties.Name: \"my volume\" is not a C++ identifier: it "
             "holds a blank"}},
        RefusedDesign{"RenamedOntoAnother",
            design(
                volume(R"({ "Name": "Balance" })") + ",\n    " +
                R"({ "kind": "TSliderComponent", "name": "Balance", "frame": [10, 50, 160, 80] })"),
            {"5:43: components[1].name: duplicate component name \"Balance\" (first used by "
             "components[0] (Balance))"}},
        RefusedDesign{"KitNamesAndReservedNames",
            design(
                R"({ "kind": "TSliderComponent", "name": "Frame", "frame": [10, 10, 160, 40] },
    { "kind": "TSliderComponent", "name": "BSlider", "frame": [10, 50, 160, 80] },
    { "kind": "TSliderComponent", "name": "_Vol", "frame": [10, 90, 160, 120] })"),
            {"4:43: components[0].name: \"Frame\" is a member the view class inherits from "
             "BView",
                "5:43: components[1].name: \"BSlider\" is a class of the kit",
                "6:43: components[2].name: \"_Vol\" is reserved to the compiler (it holds __ or "
                "starts with _ and a capital)"}},
        RefusedDesign{"ProgramOverTheMakefile",
            design(kPlainVolume, "\n  \"program\": \"Makefile\","),
            {"3:14: program: the program \"Makefile\" would be built over a file or target of "
             "the generated makefile (Makefile, makefile, GNUmakefile, clean)"}},
        RefusedDesign{"ProgramNamedClean", design(kPlainVolume, "\n  \"program\": \"clean\","),
            {"3:14: program: the program \"clean\" would be built over a file or target of the "
             "generated makefile (Makefile, makefile, GNUmakefile, clean)"}},
        RefusedDesign{"EveryProblemAtOnce",
            "{\n  \"container\": { \"class\": \"DemoApp\", \"frame\": [0, 0, 300, 200] },\n"
            "  \"program\": \"Demo\", \"selected\": \"Bass\",\n  \"components\": [\n    " +
                volume(R"({ "Message": "GO" })") + ",\n    " + kPlainVolume + "\n  ]\n}\n",
            {"3:14: program: the program Demo would give its application class the container's "
             "name DemoApp",
                "3:34: selected: \"Bass\" names no component of the design",
                "5:108: components[0].properties.Message: \"GO\" is shorter than four "
                "characters; its last four make the message's code (hint: MSG_GO)",
                "6:43: components[1].name: duplicate component name \"Volume\" (first used by "
                "components[0] (Volume))"}},
        RefusedDesign{"FarContainerEdge",
            "{\n  \"container\": { \"class\": \"TPanelView\", \"frame\": [0, 0, 2e6, 200] },\n"
            "  \"components\": []\n}\n",
            {"2:57: container.frame[2]: an edge must be a finite number from -1000000 to "
             "1000000"}}),
    [](const testing::TestParamInfo<RefusedDesign>& info) { return std::string(info.param.what); });

// A warning has the position and wording of an error but leaves the exit status at 0, and
// generating goes ahead.
TEST(CheckCommandTest, AComponentWhollyOutsideTheContainerIsOnlyAWarning) {
    TempFolder folder;
    // The left edge at 400 is past the container's right edge at 300, so no part of the slider can
    // show.
    WriteFile(folder / "design.json",
        design(R"({ "kind": "TSliderComponent", "name": "Volume", "frame": [400, 10, 550, 40] })"));
    const std::string warning =
        "korvalint: design.json:4:62: components[0].frame: warning: lies wholly outside the "
        "container view, whose bounds are [0, 0, 300, 200]\n";
    CommandResult checked = run(korvalint("check design.json"), folder.path());
    EXPECT_EQ(checked.status, 0);
    EXPECT_EQ(checked.err, warning);

    CommandResult generated = run(korvalint("generate design.json --out out"), folder.path());
    EXPECT_EQ(generated.status, 0) << generated.err;
    // The same single line as from check: generating neither hides the warning nor repeats it.
    EXPECT_EQ(generated.err, warning);
    EXPECT_TRUE(fs::exists(folder / "out" / "TPanelView.cpp"));
}

TEST(CheckCommandTest, AGoodDesignPassesSilently) {
    TempFolder folder;
    // The raw string hands the backslashes on to the document, so the label holds real quotes.
    // These and a negative Minimum are legal values that must pass without a word.
    WriteFile(folder / "design.json",
        design(
            volume(R"({ "Label": "Volume \"loud\"", "Message": "MSG_VOLUME", "Minimum": "-5" })")));
    CommandResult checked = run(korvalint("check design.json"), folder.path());
    EXPECT_EQ(checked.status, 0) << checked.err;
    EXPECT_EQ(checked.err, "");
    EXPECT_EQ(checked.out, "");
}

// Whatever an add-on accepts, the host's skeleton defines each message as a constant: a bad one,
// a clash of codes with another add-on's component, and a component that is never made are
// refused at their fields.
TEST(CheckCommandTest, TheHostHoldsEveryComponentToTheMessageRuleAndToBeingMade) {
    TempFolder folder;
    // The design uses kinds from three add-ons, so all three libraries go into the folder that
    // --add-ons names.
    fs::create_directory(folder / "add-ons");
    fs::copy_file(SLIDER_ADDON_PATH, folder / "add-ons" / "SliderAddOn.so");
    fs::copy_file(LAX_ADDON_PATH, folder / "add-ons" / "LaxAddOn.so");
    fs::copy_file(NULL_ADDON_PATH, folder / "add-ons" / "NullAddOn.so");
    // Volume is valid and is there to be clashed with: MSG_VOLUME and MSG_PLUME both end in
    // "LUME", though their components come from different add-ons. Lax has two bad fields, and
    // each must be reported.
    WriteFile(folder / "design.json",
        design(R"({ "kind": "TSliderComponent", "name": "Volume", "frame": [10, 10, 160, 40], "properties": { "Message": "MSG_VOLUME" } },
    { "kind": "TLaxComponent", "name": "Lax", "frame": [10, 50, 160, 80], "properties": { "Message": "msg_x y", "Signal": "GO" } },
    { "kind": "TLaxComponent", "name": "Other", "frame": [10, 90, 160, 120], "properties": { "Signal": "MSG_PLUME" } },
    { "kind": "TNullComponent", "name": "Nothing", "frame": [10, 130, 160, 160] })"));
    // Both commands have to give the same errors. The design's name is appended after the options,
    // so "generate --out out" can stand in the list as it is.
    for (const char* command : {"check", "generate --out out"}) {
        CommandResult result =
            run(korvalint(std::string(command) + " design.json --add-ons add-ons"), folder.path());
        EXPECT_EQ(result.status, 2) << command;
        // The last error points at column 5, the start of the component itself, since no single
        // field is to blame when an add-on makes nothing.
        EXPECT_EQ(result.err,
            "korvalint: design.json:5:102: components[1].properties.Message: \"msg_x y\" is not "
            "a C++ identifier: it holds a blank\n"
            "korvalint: design.json:5:123: components[1].properties.Signal: \"GO\" is shorter "
            "than four characters; its last four make the message's code (hint: MSG_GO)\n"
            "korvalint: design.json:6:104: components[2].properties.Signal: \"MSG_PLUME\" gets "
            "the code 'LUME', as \"MSG_VOLUME\" of components[0] (Volume) does: a code is a "
            "constant's last four characters\n"
            "korvalint: design.json:7:5: components[3]: the add-on of TNullComponent made no "
            "component for Nothing\n")
            << command;
    }
    // Checked after both rounds: the refused generate must not even have created its folder.
    EXPECT_FALSE(fs::exists(folder / "out"));
}

}  // namespace
