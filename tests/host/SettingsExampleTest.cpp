// docs/examples/settings.json, the settings panel: one component of every kind the add-ons
// offer, radio buttons inside a box among them; its generated project builds without a warning
// with each C++ compiler and shows every control.
#include "HostTestSupport.h"

#include <DesignReader.h>

#include <regex>
#include <set>
#include <string>

namespace {

using namespace hosttest;

// Holds one example design against the tool from both ends. The first test compares the kinds that
// the add-ons command lists with those the parsed design uses, then runs check on the file. The
// second generates a project, builds it once per compiler and looks for the controls in what the
// program prints; generating and building are asserted, because the steps after them need their
// results.
const fs::path kExample = fs::path(KORVALINT_SOURCE_DIR) / "docs/examples/settings.json";

TEST(SettingsExampleTest, ItHoldsEveryKindAndRadioButtonsInABox) {
    TempFolder folder;
    CommandResult listed = run(korvalint("add-ons"), folder.path());
    ASSERT_EQ(listed.status, 0) << listed.err;
    std::set<std::string> offered;
    const std::regex kind("kind: +(\\w+)\n");
    for (auto it = std::sregex_iterator(listed.out.begin(), listed.out.end(), kind);
         it != std::sregex_iterator(); ++it)
        offered.insert((*it)[1]);
    EXPECT_GE(offered.size(), 10u) << listed.out;

    const Design design = DesignReader::fromFile(kExample.string()).design();
    std::set<std::string> used;
    int boxedRadios = 0;
    for (const ComponentDesign& component : design.components) {
        used.insert(component.kind);
        // parent is an index into design.components and may be unset, so it is tested before it is
        // dereferenced; the whole condition adds 1 or 0.
        boxedRadios += component.kind == "TRadioButtonComponent" && component.parent &&
                       design.components[*component.parent].kind == "TBoxComponent";
    }
    // Equality works both ways: a kind newly offered by an add-on fails here until the example
    // uses it, and so does a used kind that is not listed.
    EXPECT_EQ(used, offered);
    EXPECT_GE(boxedRadios, 2);
    CommandResult checked = run(korvalint("check '" + kExample.string() + "'"), folder.path());
    EXPECT_EQ(checked.status, 0) << checked.err;
    EXPECT_EQ(checked.err, "");
}

class SettingsBuildTest : public testing::TestWithParam<const char*> {};

TEST_P(SettingsBuildTest, ItsProjectBuildsWithoutAWarningAndShowsEveryControl) {
    TempFolder folder;
    const std::string compiler = GetParam();
    if (run("command -v " + compiler, folder.path()).status != 0)
        GTEST_SKIP() << compiler << " is not installed (scripts/setup test installs it)";
    // A sanitizer build's kit needs the runtime of the compiler that built it.
    if (compiler != "g++" &&
        std::string(KORVALINT_EXE_LINKER_FLAGS).find("-fsanitize") != std::string::npos)
        GTEST_SKIP() << "the kit is built with g++'s sanitizer runtime";
    CommandResult generated =
        run(korvalint("generate '" + kExample.string() + "' --out settings"), folder.path());
    ASSERT_EQ(generated.status, 0) << generated.err;
    // The makefile adds its flags to those of the environment.
    CommandResult built =
        run("CXXFLAGS='-O0 -Wall -Wextra -Werror' " + make("CXX=" + compiler), folder / "settings");
    ASSERT_EQ(built.status, 0) << built.out << built.err;
    // -Werror already turns compiler warnings into a failed build; this also catches warnings that
    // other tools, such as the linker, print without failing.
    EXPECT_FALSE(holds(built.err, "warning")) << built.err;
    CommandResult shown = run("./Settings", folder / "settings");
    EXPECT_EQ(shown.status, 0) << shown.err;
    // Matched as substrings: the six spaces before BRadioButton demand at least that much
    // indentation, and the BMenuBar text stops before the bottom coordinate, which is left open.
    for (const char* view : {"BWindow \"Sound Settings\"", "BMenuBar \"Bar\" BRect(0, 0, 420, ",
             "BBox \"Quality\"", "      BRadioButton \"Medium\"", "BCheckBox \"Mute\"",
             "BSlider \"Volume\"", "BTextControl \"Speaker\"", "BMenuField \"Output\"",
             "BScrollView \"DevicesScroll\" BRect(220, 92, 410, 212)", "BListView \"Devices\"",
             "BStringView \"Heading\"", "BButton \"Apply\""})
        EXPECT_TRUE(holds(shown.out, view)) << view << "\n" << shown.out;
}

INSTANTIATE_TEST_SUITE_P(Compilers, SettingsBuildTest, testing::Values("g++", "clang++"),
    [](const testing::TestParamInfo<const char*>& info) {
        // GoogleTest takes only letters, digits and underscores in a case name, so the plus signs
        // cannot stay.
        return std::string(info.param) == "g++" ? std::string("Gcc") : std::string("Clang");
    });

}  // namespace
