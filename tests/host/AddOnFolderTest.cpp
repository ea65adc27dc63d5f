// An add-on folder as users fill it: the slider next to files that are not add-ons.
#include "HostTestSupport.h"

#include <LoadedAddOn.h>

#include <string>

namespace {

using namespace hosttest;

// Each test starts from one folder that holds a slider add-on the host accepts beside five files
// it has to pass over, each for a reason of its own. The tests run the command with the temporary
// folder as working directory, so "add-ons" on a command line or in the environment means this
// folder.
class AddOnFolderTest : public testing::Test {
protected:
    void SetUp() override {
        // The folder has to exist first, because copy_file does not create missing parents.
        fs::create_directory(folder_ / "add-ons");
        fs::copy_file(SLIDER_ADDON_PATH, folder_ / "add-ons" / "SliderAddOn.so");
        WriteFile(folder_ / "add-ons" / "notes.txt", "not an add-on\n");
        // A real shared object that exports Properties but not Instance.
        fs::copy_file(NO_INSTANCE_ADDON_PATH, folder_ / "add-ons" / "NoEntry.so");
        // Real add-ons that the host must refuse before using them.
        fs::copy_file(FUTURE_ADDON_PATH, folder_ / "add-ons" / "Future.so");
        // Built for the first API, before components had a table: it exports no version.
        fs::copy_file(FIRST_API_ADDON_PATH, folder_ / "add-ons" / "FirstApi.so");
        fs::copy_file(NO_KIND_ADDON_PATH, folder_ / "add-ons" / "NoKind.so");
    }

    TempFolder folder_;
};

TEST_F(AddOnFolderTest, ListsTheSliderAndReportsTheOthersWithTheirReasons) {
    // The add-on folder is given as a relative path, and the listing and the skip messages repeat
    // it in that form.
    CommandResult result = run(korvalint("add-ons --add-ons add-ons"), folder_.path());
    ASSERT_EQ(result.status, 0) << result.err;
    // The literals join into one text, so the heading and its six fields must follow each other in
    // this order with nothing between them.
    const std::string slider = "SliderAddOn.so (add-ons/SliderAddOn.so)\n"
                               "  name:          New Slider\n"
                               "  label:         New Slider\n"
                               "  version:       1.0.0.0\n"
                               "  category:      VIEW\n"
                               "  kind:          TSliderComponent\n"
                               "  default name:  ASliderComponent\n";
    EXPECT_TRUE(holds(result.out, slider)) << result.out;
    EXPECT_TRUE(holds(result.out, "skipped add-ons/NoEntry.so: lacks the entry point Instance\n"))
        << result.out;
    // The expected text stops after the colon, which leaves the wording of the load error open.
    EXPECT_TRUE(holds(result.out, "skipped add-ons/notes.txt: not a loadable add-on: "))
        << result.out;
    EXPECT_TRUE(holds(
        result.out, "skipped add-ons/Future.so: built for add-on API 3, this host speaks 2\n"))
        << result.out;
    EXPECT_TRUE(holds(
        result.out, "skipped add-ons/FirstApi.so: built for add-on API 1, this host speaks 2\n"))
        << result.out;
    EXPECT_TRUE(holds(result.out, "skipped add-ons/NoKind.so: Properties gives no kind\n"))
        << result.out;
}

TEST_F(AddOnFolderTest, EnvironmentNamesTheFolderAndGenerationStillFindsTheSlider) {
    // The assignment stands in front of this one command, so the demo run below does not inherit
    // it and names the folder with the option instead.
    CommandResult listed = run("KORVALINT_ADDONS=add-ons " + korvalint("add-ons"), folder_.path());
    ASSERT_EQ(listed.status, 0) << listed.err;
    EXPECT_TRUE(holds(listed.out, "  kind:          TSliderComponent\n")) << listed.out;

    CommandResult demo = run(korvalint("demo -v --out demo --add-ons add-ons"), folder_.path());
    ASSERT_EQ(demo.status, 0) << demo.err;
    EXPECT_TRUE(holds(demo.out, "skipped add-ons/notes.txt")) << demo.out;
    EXPECT_TRUE(holds(demo.out, "component Volume (TSliderComponent)\n")) << demo.out;
}

// Each --add-ons takes one folder, so the design after it is still the design.
TEST_F(AddOnFolderTest, DesignAfterTheFolderOptionIsTheDesign) {
    // The single quotes keep the path one word for the shell even when the source folder's name
    // holds a blank. If the option took every word after it, the design would count as another
    // folder and generate would find none.
    CommandResult result =
        run(korvalint(std::string("generate --add-ons add-ons '") + KORVALINT_SOURCE_DIR +
                      "/docs/examples/demo.json' -v --out out"),
            folder_.path());
    ASSERT_EQ(result.status, 0) << result.err;
    EXPECT_TRUE(holds(result.out, "component Volume (TSliderComponent)\n")) << result.out;
}

TEST_F(AddOnFolderTest, MissingFolderIsBadInput) {
    CommandResult result = run(korvalint("add-ons --add-ons nowhere"), folder_.path());
    EXPECT_EQ(result.status, 2);
    EXPECT_TRUE(holds(result.err, "korvalint: nowhere: cannot read the add-on folder: "))
        << result.err;
}

// The dynamic loader's own log (LD_DEBUG=files) tells each time a run maps the add-on's file.
TEST_F(AddOnFolderTest, EachCommandOpensTheAddOnOnce) {
    const std::string mixer = std::string("'") + KORVALINT_SOURCE_DIR + "/docs/examples/mixer.json'";
    for (const std::string& command : {"check " + mixer, "generate " + mixer + " --out mixer",
             "design " + mixer + " --screenshot shot.png"}) {
        // LD_DEBUG_OUTPUT makes the loader write to loads.<process id> in the working directory
        // instead of standard error, one file per process. Hence the loop below looks at every
        // file with that prefix and adds up what it finds.
        CommandResult result = run("XDG_CONFIG_HOME=. LD_DEBUG=files LD_DEBUG_OUTPUT=loads " +
                                       korvalint(command + " --add-ons add-ons"),
            folder_.path());
        ASSERT_EQ(result.status, 0) << command << "\n" << result.err;
        int opened = 0;
        for (const auto& entry : fs::directory_iterator(folder_.path())) {
            if (entry.path().filename().string().rfind("loads.", 0) != 0)
                continue;
            const std::string text = ReadFile(entry.path());
            // Each search resumes one character past the last hit, so a log with two such lines
            // counts 2.
            for (std::size_t at = text.find("SliderAddOn.so [0];  dynamically loaded");
                 at != std::string::npos;
                 at = text.find("SliderAddOn.so [0];  dynamically loaded", at + 1))
                opened++;
            // The log goes before the next command runs; otherwise its opening would be added to
            // the next command's count.
            fs::remove(entry.path());
        }
        EXPECT_EQ(opened, 1) << command;
    }
}

// The class name a component gets when its design names none is its own add-on's. The null
// add-on exports no class name, and still loads.
TEST(AddOnDefaultClassName, IsTheAddOnsOwnElseItsKind) {
    std::string reason;
    auto slider = LoadedAddOn::load(SLIDER_ADDON_PATH, &reason);
    // The assertion ends the test on a failed load, before the result is dereferenced, and shows
    // the reason that load gave.
    ASSERT_TRUE(slider) << reason;
    EXPECT_EQ(slider->defaultClassName(), "BSlider");
    auto null = LoadedAddOn::load(NULL_ADDON_PATH, &reason);
    ASSERT_TRUE(null) << reason;
    EXPECT_EQ(null->defaultClassName(), "TNullComponent");
}

// Two folders that both offer TSliderComponent: the real slider in one, a stray add-on of that
// kind in the other.
struct SearchPathCase {
    // Becomes the end of the test's name, so it must be unique and made of letters, digits and
    // underscores.
    const char* name;
    std::string command;
    // The path of the add-on that must be listed, folder first, as the host prints it.
    const char* kept;
    const char* skipped;
};

// GoogleTest prints a parameter through this operator, so a failure shows the case's name instead
// of its raw bytes.
std::ostream& operator<<(std::ostream& out, const SearchPathCase& c) {
    return out << c.name;
}

class SearchPathTest : public testing::TestWithParam<SearchPathCase> {
protected:
    void SetUp() override {
        fs::create_directory(folder_ / "real");
        fs::create_directory(folder_ / "stray");
        fs::copy_file(SLIDER_ADDON_PATH, folder_ / "real" / "SliderAddOn.so");
        // AStray.so sorts before SliderAddOn.so, so a host that went by file name over both
        // folders would fail the cases where real comes first.
        fs::copy_file(STRAY_SLIDER_ADDON_PATH, folder_ / "stray" / "AStray.so");
    }

    TempFolder folder_;
};

TEST_P(SearchPathTest, FirstFolderOfferingAKindWinsAndTheLaterOneIsReported) {
    const SearchPathCase& c = GetParam();
    CommandResult result = run(c.command, folder_.path());
    ASSERT_EQ(result.status, 0) << result.err;
    EXPECT_TRUE(holds(result.out, "(" + std::string(c.kept) + ")\n")) << result.out;
    EXPECT_TRUE(
        holds(result.out, "skipped " + std::string(c.skipped) +
                              ": kind TSliderComponent already offered by " + c.kept + "\n"))
        << result.out;
    // The first and the last hit are the same only if there is no second one. Both are npos when
    // there is no hit at all, so the check of the kept path above is needed too.
    EXPECT_EQ(result.out.find("  kind:          TSliderComponent\n"),
        result.out.rfind("  kind:          TSliderComponent\n"))
        << "listed twice: " << result.out;
}

// Both sources of folders are tried with real first and with stray first, so neither add-on can
// win by its content. In the last case ":stray::real:" splits into five parts, three of them
// empty; stray is still the first folder and real the second.
INSTANTIATE_TEST_SUITE_P(Folders, SearchPathTest,
    testing::Values(
        SearchPathCase{"OptionsInOrder", korvalint("add-ons --add-ons real --add-ons stray"),
            "real/SliderAddOn.so", "stray/AStray.so"},
        SearchPathCase{"OptionsOtherOrder", korvalint("add-ons --add-ons stray --add-ons real"),
            "stray/AStray.so", "real/SliderAddOn.so"},
        SearchPathCase{"EnvironmentInOrder", "KORVALINT_ADDONS=real:stray " + korvalint("add-ons"),
            "real/SliderAddOn.so", "stray/AStray.so"},
        SearchPathCase{"EnvironmentEmptyPartsLeftOut",
            "KORVALINT_ADDONS=:stray::real: " + korvalint("add-ons"), "stray/AStray.so",
            "real/SliderAddOn.so"}),
    [](const testing::TestParamInfo<SearchPathCase>& info) { return info.param.name; });

}  // namespace
