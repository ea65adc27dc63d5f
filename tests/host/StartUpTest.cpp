// A command pays at start-up only for the libraries it uses: the merge library (and the dozens it
// needs) is loaded by the runs that merge, hash or diff, not by every command.
#include "HostTestSupport.h"

#include <string>

namespace {

using namespace hosttest;

// What the dynamic loader reports of the libraries it opens, on standard error.
CommandResult RunTracingLibraries(const std::string& arguments, const fs::path& folder) {
    return run("LD_DEBUG=libs " + korvalint(arguments), folder);
}

TEST(StartUpTest, TheMergeLibraryIsLoadedByAGenerationAndNotByTheVersion) {
    TempFolder folder;
    CommandResult version = RunTracingLibraries("--version", folder.path());
    ASSERT_EQ(version.status, 0) << version.err;
    EXPECT_FALSE(holds(version.err, "libgit2")) << version.err;

    CommandResult demo = RunTracingLibraries("demo -q -o demo", folder.path());
    ASSERT_EQ(demo.status, 0) << demo.err;
    EXPECT_TRUE(holds(demo.err, "libgit2")) << demo.err;
}

}  // namespace
