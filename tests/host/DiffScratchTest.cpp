// A --diff run killed at any point leaves its scratch folder in the temporary folder only until
// the next --diff run, which removes it; a live run's folder stays.
#include "HostTestSupport.h"

#include <csignal>
#include <string>

namespace {

using namespace hosttest;

const char* kDesign = R"({
  "container": { "class": "TMixerView", "frame": [0, 0, 360, 200] },
  "program": "Mixer",
  "components": [
    { "kind": "TSliderComponent", "name": "Bass", "frame": [10, 10, 160, 40] }
  ]
}
)";

class DiffScratchTest : public testing::Test {
protected:
    void SetUp() override {
        WriteFile(folder_ / "d.json", kDesign);
        fs::create_directory(folder_ / "tmp");
        ASSERT_EQ(run(korvalint("generate d.json -o p"), folder_.path()).status, 0);
    }

    CommandResult diff(const std::string& prefix = "") {
        return run("TMPDIR='" + (folder_ / "tmp").string() + "' " + prefix +
                       korvalint("generate d.json -o p --diff"),
            folder_.path());
    }

    // Kills the diff at the Nth call of `calls` for N = first, first + step, ... until a run
    // gets through; after each kill the next diff leaves the temporary folder empty.
    int killAt(const std::string& calls, int step) {
        int kills = 0;
        for (int n = 1; n <= 400; n += step) {
            const std::string strace = "ASAN_OPTIONS=\"$ASAN_OPTIONS:detect_leaks=0\" "
                                       "strace -f -o /dev/null -e trace=" +
                                       calls + " -e inject=" + calls +
                                       ":signal=KILL:when=" + std::to_string(n) + " ";
            CommandResult killed = diff(strace);
            if (killed.status == 0)
                break;
            kills++;
            EXPECT_EQ(killed.status, 128 + SIGKILL) << calls << " #" << n << killed.err;
            EXPECT_EQ(diff().status, 0) << calls << " #" << n;
            EXPECT_EQ(entries(folder_ / "tmp"), std::vector<std::string>{}) << calls << " #" << n;
        }
        return kills;
    }

    TempFolder folder_;
};

TEST_F(DiffScratchTest, AKilledDiffLeavesNothingAfterTheNextDiff) {
    int kills = killAt("mkdir,mkdirat,flock,unlink,unlinkat,rmdir", 1);
    kills += killAt("openat", 4);
    EXPECT_GE(kills, 20);
}

}  // namespace
