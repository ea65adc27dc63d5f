// The name rules ask the kit's and the libraries' headers: a component name or container class
// that would break the generated project is refused at its field with what it clashes with
// named, and the names and modes that build are accepted and build.
#include "HostTestSupport.h"

#include <string>

namespace {

using namespace hosttest;

// Builds small design documents from a container class and slider texts, and checks which names
// korvalint refuses. Each refused pair goes through both check and generate, which must end with
// status 2 and leave no project folder. The last test takes accepted names through check, generate
// and a real build, whose program name has to match the one written here.
std::string design(const std::string& containerClass, const std::string& components) {
    return "{\n  \"container\": { \"class\": \"" + containerClass +
           "\", \"frame\": [0, 0, 360, 300] },\n  \"program\": \"Names\",\n  \"components\": [\n" +
           components + "\n  ]\n}\n";
}

// Makes one entry of the components list without a separator, so a caller with several sliders
// puts the commas between them. The properties text is pasted in as JSON and is an empty object
// when left out. A top of 50 gives the frame [10, 50, 160, 80].
std::string slider(const std::string& name, int top, const std::string& properties = "{}") {
    return "    { \"kind\": \"TSliderComponent\", \"name\": \"" + name +
           "\", \"frame\": [10, " + std::to_string(top) + ", 160, " + std::to_string(top + 30) +
           "], \"properties\": " + properties + " }";
}

// One pair of names of which one is at fault; field tells which, so a refusal at the wrong place
// fails the test too.
struct RefusedName {
    const char* containerClass;
    const char* component;
    const char* field;   // where the refusal stands
    const char* reason;  // what it names
};

// googletest finds this overload by argument-dependent lookup and prints the pair in failure
// messages instead of the struct's raw bytes.
void PrintTo(const RefusedName& c, std::ostream* out) {
    *out << c.containerClass << "/" << c.component;
}

class RefusedNameTest : public testing::TestWithParam<RefusedName> {};

TEST_P(RefusedNameTest, IsRefusedAtItsFieldWithTheClashNamed) {
    const RefusedName& c = GetParam();
    TempFolder folder;
    WriteFile(folder / "d.json", design(c.containerClass, slider(c.component, 10)));
    for (const char* command : {"check d.json", "generate d.json -o p"}) {
        CommandResult result = run(korvalint(command), folder.path());
        EXPECT_EQ(result.status, 2) << command << result.err;
        EXPECT_TRUE(holds(result.err, std::string(c.field) + ": \"")) << result.err;
        EXPECT_TRUE(holds(result.err, c.reason)) << result.err;
        // Neither command may leave a project folder behind, even though generate is given p as
        // its output.
        EXPECT_FALSE(fs::exists(folder / "p"));
    }
}

const char* const kConstant = "is a constant of the kit";
const char* const kDeclared = "is declared by the headers the generated code includes";

INSTANTIATE_TEST_SUITE_P(Names, RefusedNameTest,
    testing::Values(RefusedName{"TNamesView", "B_FOLLOW_ALL", "components[0].name", kConstant},
        RefusedName{"TNamesView", "B_WILL_DRAW", "components[0].name", kConstant},
        RefusedName{"TNamesView", "B_BLOCK_THUMB", "components[0].name", kConstant},
        RefusedName{"TNamesView", "TNAMESVIEW_H", "components[0].name",
            "is the macro that guards TNamesView.h"},
        RefusedName{"exit", "Volume", "container.class", kDeclared},
        RefusedName{"printf", "Volume", "container.class", kDeclared},
        RefusedName{"B_OK", "Volume", "container.class", kConstant},
        RefusedName{"int32", "Volume", "container.class", kDeclared},
        RefusedName{"uint32", "Volume", "container.class", kDeclared},
        RefusedName{"std", "Volume", "container.class", kDeclared},
        RefusedName{"rgb_color", "Volume", "container.class", kDeclared},
        RefusedName{"index", "Volume", "container.class", kDeclared},
        RefusedName{"time", "Volume", "container.class", kDeclared}),
    [](const testing::TestParamInfo<RefusedName>& info) {
        // Both names are needed: TNamesView and Volume each stand in several rows, and googletest
        // wants unique test names of letters, digits and underscores, such as exit_Volume.
        return std::string(info.param.containerClass) + "_" + info.param.component;
    });

// The other way round: names that compile, and every resizing mode and view flag of the kit,
// pass check and build.
TEST(NameRuleBuildTest, NamesAndModesThatCompileAreAcceptedAndBuild) {
    TempFolder folder;
    // The names index, time, exit and printf are refused as container classes above but must pass
    // as component names.
    const std::string components =
        slider("index", 10, R"({ "ResizingMode": "B_FOLLOW_ALL" })") + ",\n" +
        slider("time", 50, R"({ "ResizingMode": "B_FOLLOW_ALL_SIDES", "Flags": "B_WILL_DRAW | B_PULSE_NEEDED | B_FULL_UPDATE_ON_RESIZE" })") +
        ",\n" + slider("exit", 90, R"({ "ResizingMode": "B_FOLLOW_NONE" })") + ",\n" +
        slider("printf", 130, R"({ "Flags": "B_NAVIGABLE_JUMP | B_SUBPIXEL_PRECISE | B_DRAW_ON_CHILDREN | B_INPUT_METHOD_AWARE" })") +
        ",\n" + slider("Balance", 170);
    // The container class main must pass too, although a C++ program's entry function has the same
    // name.
    WriteFile(folder / "d.json", design("main", components));

    CommandResult checked = run(korvalint("check d.json"), folder.path());
    EXPECT_EQ(checked.status, 0) << checked.err;
    ASSERT_EQ(run(korvalint("generate d.json -o p"), folder.path()).status, 0);
    CommandResult built = buildAndRun(folder / "p", "Names");
    EXPECT_EQ(built.status, 0) << built.out << built.err;
    EXPECT_TRUE(holds(built.out, "BSlider \"index\"")) << built.out;
}

}  // namespace
