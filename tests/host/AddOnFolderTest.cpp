// An add-on folder as users fill it: the slider next to files that are not add-ons.
#include "HostTestSupport.h"

#include <string>

namespace {

using namespace hosttest;

class AddOnFolderTest : public testing::Test {
protected:
    void SetUp() override {
        fs::create_directory(folder_ / "add-ons");
        fs::copy_file(SLIDER_ADDON_PATH, folder_ / "add-ons" / "SliderAddOn.so");
        WriteFile(folder_ / "add-ons" / "notes.txt", "not an add-on\n");
        // A real shared object that exports Properties but not Instance.
        fs::copy_file(NO_INSTANCE_ADDON_PATH, folder_ / "add-ons" / "NoEntry.so");
    }

    TempFolder folder_;
};

TEST_F(AddOnFolderTest, ListsTheSliderAndReportsTheOthersWithTheirReasons) {
    CommandResult result = run(korvalint("add-ons --add-ons add-ons"), folder_.path());
    ASSERT_EQ(result.status, 0) << result.err;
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
    EXPECT_TRUE(holds(result.out, "skipped add-ons/notes.txt: not a loadable add-on: "))
        << result.out;
}

TEST_F(AddOnFolderTest, EnvironmentNamesTheFolderAndGenerationStillFindsTheSlider) {
    CommandResult listed = run("KORVALINT_ADDONS=add-ons " + korvalint("add-ons"), folder_.path());
    ASSERT_EQ(listed.status, 0) << listed.err;
    EXPECT_TRUE(holds(listed.out, "  kind:          TSliderComponent\n")) << listed.out;

    CommandResult demo = run(korvalint("demo -v --out demo --add-ons add-ons"), folder_.path());
    ASSERT_EQ(demo.status, 0) << demo.err;
    EXPECT_TRUE(holds(demo.out, "skipped add-ons/notes.txt")) << demo.out;
    EXPECT_TRUE(holds(demo.out, "component Volume (TSliderComponent)\n")) << demo.out;
}

TEST_F(AddOnFolderTest, MissingFolderIsBadInput) {
    CommandResult result = run(korvalint("add-ons --add-ons nowhere"), folder_.path());
    EXPECT_EQ(result.status, 2);
    EXPECT_TRUE(holds(result.err, "korvalint: nowhere: cannot read the add-on folder: "))
        << result.err;
}

}  // namespace
