// A generated file stays the file its user made of it: a symbolic link within the project is
// written through and stays a link, a file's permission bits stay, and a link that leads out of
// the project is refused before anything is written.
#include "HostTestSupport.h"

#include <sys/stat.h>

namespace {

using namespace hosttest;

// Generates a project from a design with one slider, lets a test rearrange the files, then
// generates again from a design with two, so that the second run has something to write into the
// header and the source. SetUp does the first run and swaps the design. Each test then puts the
// header behind a symbolic link, once inside the project and once leading out of it, and checks
// files and links afterwards.
const char* kOne = R"({
  "container": { "class": "TMixerView", "frame": [0, 0, 360, 200] },
  "program": "Mixer",
  "components": [
    { "kind": "TSliderComponent", "name": "Bass", "frame": [10, 10, 160, 40] }
  ]
}
)";
// A second slider: the header and the source change.
const char* kTwo = R"({
  "container": { "class": "TMixerView", "frame": [0, 0, 360, 200] },
  "program": "Mixer",
  "components": [
    { "kind": "TSliderComponent", "name": "Bass", "frame": [10, 10, 160, 40] },
    { "kind": "TSliderComponent", "name": "Gain", "frame": [10, 60, 160, 90] }
  ]
}
)";

class ProjectFileIdentityTest : public testing::Test {
protected:
    void SetUp() override {
        WriteFile(folder_ / "d.json", kOne);
        ASSERT_EQ(run(korvalint("generate d.json -o p"), folder_.path()).status, 0);
        WriteFile(folder_ / "d.json", kTwo);
    }

    fs::path project(const std::string& name) const { return folder_ / "p" / name; }

    TempFolder folder_;
};

TEST_F(ProjectFileIdentityTest, ALinkWithinTheProjectIsWrittenThroughAndTheModeStays) {
    fs::create_directory(project("include"));
    fs::rename(project("TMixerView.h"), project("include/TMixerView.h"));
    // The relative target is resolved from the link's own folder, p, and read_symlink below
    // expects exactly this text back.
    fs::create_symlink("include/TMixerView.h", project("TMixerView.h"));
    // Mode 0444 gives nobody write permission, yet the new slider has to reach this file and the
    // mode must come out the same.
    ASSERT_EQ(chmod(project("TMixerView.cpp").c_str(), 0444), 0);

    CommandResult result = run(korvalint("generate d.json -o p"), folder_.path());

    EXPECT_EQ(result.status, 0) << result.err;
    EXPECT_TRUE(fs::is_symlink(project("TMixerView.h")));
    EXPECT_EQ(fs::read_symlink(project("TMixerView.h")), "include/TMixerView.h");
    EXPECT_TRUE(holds(ReadFile(project("include/TMixerView.h")), "BSlider *Gain;"));
    EXPECT_TRUE(holds(ReadFile(project("TMixerView.cpp")), "ARectGain"));
    struct stat status;
    ASSERT_EQ(stat(project("TMixerView.cpp").c_str(), &status), 0);
    // The mask drops the file type bits that st_mode also holds, so that 0444 is compared with the
    // mode bits alone.
    EXPECT_EQ(status.st_mode & 07777, 0444u);
}

TEST_F(ProjectFileIdentityTest, ALinkOutOfTheProjectIsRefusedAndNothingIsWritten) {
    fs::rename(project("TMixerView.h"), folder_ / "outside.h");
    fs::create_symlink(folder_ / "outside.h", project("TMixerView.h"));
    const std::string outside = ReadFile(folder_ / "outside.h");
    const std::string source = ReadFile(project("TMixerView.cpp"));

    CommandResult result = run(korvalint("generate d.json -o p"), folder_.path());

    EXPECT_EQ(result.status, 2) << result.err;
    EXPECT_TRUE(holds(result.err, project("TMixerView.h").string() +
                                      ": is a symbolic link to a place outside the project"))
        << result.err;
    EXPECT_EQ(ReadFile(folder_ / "outside.h"), outside);
    // The source needs the second slider as well, so finding it unchanged shows that the refusal
    // stopped that write too, not just the one through the link.
    EXPECT_EQ(ReadFile(project("TMixerView.cpp")), source);
    EXPECT_TRUE(fs::is_symlink(project("TMixerView.h")));
}

}  // namespace
