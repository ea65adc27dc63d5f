// --diff writes nothing: it runs on a folder its user may not write, and it leaves the commit of
// an interrupted run for a run that writes.
#include "HostTestSupport.h"

#include <unistd.h>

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

// The project in `folder`/p generated from kDesign, and the design moved since.
void generatedThenMoved(const TempFolder& folder) {
    WriteFile(folder / "d.json", kDesign);
    ASSERT_EQ(run(korvalint("generate d.json -o p"), folder.path()).status, 0);
    std::string moved = kDesign;
    moved.replace(moved.find("10, 10, 160, 40"), 15, "20, 20, 170, 50");
    WriteFile(folder / "d.json", moved);
}

TEST(DiffOnlyReadsTest, ADiffOfAFolderItsUserMayNotWriteShowsTheChange) {
    TempFolder folder;
    generatedThenMoved(folder);
    const std::string before = ReadFile(folder / "p" / "TMixerView.cpp");
    // A privileged process writes anywhere: the run goes as a user who may not.
    std::string as;
    if (geteuid() == 0) {
        ASSERT_EQ(run("chown -R 65534:65534 .", folder.path()).status, 0);
        as = "setpriv --reuid=65534 --regid=65534 --clear-groups ";
    }
    ASSERT_EQ(run("chmod -R a-w p", folder.path()).status, 0);

    CommandResult diff = run(as + korvalint("generate d.json -o p --diff"), folder.path());
    run("chmod -R u+w p", folder.path());

    EXPECT_EQ(diff.status, 0) << diff.err;
    EXPECT_TRUE(holds(diff.out, "+\tBRect ARectBass(20.000000,20.000000")) << diff.out;
    EXPECT_EQ(ReadFile(folder / "p" / "TMixerView.cpp"), before);
}

TEST(DiffOnlyReadsTest, ADiffLeavesAWaitingCommitAndSaysSo) {
    TempFolder folder;
    generatedThenMoved(folder);
    const fs::path source = folder / "p" / "TMixerView.cpp";
    if (run("chattr +i '" + source.string() + "'", folder.path()).status != 0)
        GTEST_SKIP() << "the file system keeps no immutable flag";
    CommandResult failed = run(korvalint("generate d.json -o p"), folder.path());
    run("chattr -i '" + source.string() + "'", folder.path());
    ASSERT_EQ(failed.status, 1) << failed.err;
    const std::string before = ReadFile(source);

    CommandResult diff = run(korvalint("generate d.json -o p --diff"), folder.path());

    EXPECT_EQ(diff.status, 0) << diff.err;
    EXPECT_TRUE(holds(diff.out, "waits in")) << diff.out;
    EXPECT_EQ(ReadFile(source), before);
    EXPECT_TRUE(fs::exists(folder / "p" / ".korvalint" / "commit"));
}

}  // namespace
