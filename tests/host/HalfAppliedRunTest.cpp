// A run that fails after it decided its commit says so: the change is half applied and the next
// run completes it, which it does once the cause is gone.
#include "HostTestSupport.h"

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

TEST(HalfAppliedRunTest, AFailureAfterTheDecisionSaysTheChangeIsHalfAppliedAndTheNextRunEndsIt) {
    TempFolder folder;
    WriteFile(folder / "d.json", kDesign);
    ASSERT_EQ(run(korvalint("generate d.json -o p"), folder.path()).status, 0);
    std::string moved = kDesign;
    moved.replace(moved.find("10, 10, 160, 40"), 15, "20, 20, 170, 50");
    WriteFile(folder / "d.json", moved);
    // An immutable file cannot be replaced, even by a privileged process; the check before the
    // decision does not look for it.
    const fs::path source = folder / "p" / "TMixerView.cpp";
    if (run("chattr +i '" + source.string() + "'", folder.path()).status != 0)
        GTEST_SKIP() << "the file system keeps no immutable flag";

    CommandResult failed = run(korvalint("generate d.json -o p"), folder.path());
    run("chattr -i '" + source.string() + "'", folder.path());

    EXPECT_EQ(failed.status, 1) << failed.err;
    EXPECT_TRUE(holds(failed.err, source.string() + ": cannot move into place")) << failed.err;
    EXPECT_TRUE(holds(failed.err, "the change is half applied")) << failed.err;
    EXPECT_TRUE(holds(failed.err, "the next run completes it")) << failed.err;
    EXPECT_TRUE(fs::exists(folder / "p" / ".korvalint" / "commit"));

    CommandResult next = run(korvalint("generate d.json -o p"), folder.path());
    EXPECT_EQ(next.status, 0) << next.err;
    EXPECT_TRUE(holds(next.out, "finished the commit of a run that was interrupted")) << next.out;
    EXPECT_TRUE(holds(ReadFile(source), "ARectBass(20.000000,20.000000"));
    EXPECT_FALSE(fs::exists(folder / "p" / ".korvalint" / "commit"));
}

}  // namespace
