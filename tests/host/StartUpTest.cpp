// A command pays only for the libraries it uses: the merge library (and the dozens it needs) is
// loaded by the runs that merge or diff, and the display's by a program that opens a display,
// not at start-up.
#include "HostTestSupport.h"

#include <string>

namespace {

using namespace hosttest;

// What the dynamic loader reports of the libraries it opens, on standard error; `environment`
// goes before the command.
CommandResult RunTracingLibraries(const std::string& arguments, const fs::path& folder,
    const std::string& environment = "KORVALINT_DESKTOP=headless") {
    return run(environment + " LD_DEBUG=libs " + korvalint(arguments), folder);
}

// Whether the loader looked for SDL2 (and the dozens of libraries it needs): only the display
// asks for it. Xlib is not told apart: the drawing library needs it as well.
bool LoadedDisplayLibraries(const CommandResult& result) {
    return holds(result.err, "libSDL2");
}

TEST(StartUpTest, TheMergeLibraryIsLoadedByARunThatDiffsAndNotByTheVersionNorAFreshProject) {
    TempFolder folder;
    for (const std::string arguments : {"--version", "demo -q -o demo"}) {
        CommandResult result = RunTracingLibraries(arguments, folder.path());
        ASSERT_EQ(result.status, 0) << result.err;
        EXPECT_FALSE(holds(result.err, "libgit2")) << arguments << "\n" << result.err;
    }
    ASSERT_TRUE(fs::exists(folder.path() / "demo" / "Makefile"));

    CommandResult diff = RunTracingLibraries("demo -q -o other --diff", folder.path());
    ASSERT_EQ(diff.status, 0) << diff.err;
    EXPECT_TRUE(holds(diff.err, "libgit2")) << diff.err;
}

TEST(StartUpTest, TheDisplayLibraryIsLoadedOnlyWhenADisplayIsAsked) {
    TempFolder folder;
    for (const std::string arguments : {"--version", "demo -q -o demo"}) {
        CommandResult headless = RunTracingLibraries(arguments, folder.path());
        ASSERT_EQ(headless.status, 0) << headless.err;
        EXPECT_FALSE(LoadedDisplayLibraries(headless)) << arguments << "\n" << headless.err;
    }
    // No display to reach: the library loads, the display does not open, the run goes on
    // headless (in a sanitizer build, what SDL2 keeps of its failed start is not the kit's leak).
    CommandResult asked = RunTracingLibraries("demo -q -o asked", folder.path(),
        "KORVALINT_DESKTOP=display DISPLAY= WAYLAND_DISPLAY="
        " LSAN_OPTIONS=suppressions=" KORVALINT_SOURCE_DIR "/tests/display/lsan.supp");
    ASSERT_EQ(asked.status, 0) << asked.err;
    EXPECT_TRUE(LoadedDisplayLibraries(asked)) << asked.err;
    EXPECT_TRUE(fs::exists(folder.path() / "asked" / "Makefile"));
}

}  // namespace
