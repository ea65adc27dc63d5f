// What the installation gives a user besides the command: the manual page, the bash completion
// and the documentation, each where the system's tools look for it.
#include "HostTestSupport.h"

#include <regex>
#include <string>

namespace {

using namespace hosttest;

const fs::path kPrefix = KORVALINT_TEST_PREFIX;

TEST(InstalledDocsTest, ManRendersThePageWithTheHelpExamplesAndFiles) {
    TempFolder folder;
    const fs::path page = kPrefix / "share/man/man1/korvalint.1";
    CommandResult man =
        run("MANWIDTH=100 MANPAGER=cat man -l '" + page.string() + "'", folder.path());
    ASSERT_EQ(man.status, 0) << man.err;
    for (const char* piece : {"korvalint - load component add-ons", "SYNOPSIS", "EXAMPLES", "FILES",
             "EXIT STATUS", "-o,--out DIR", "Subcommand generate:", "KORVALINT_ADDONS"})
        EXPECT_TRUE(holds(man.out, piece)) << piece << "\n" << man.out;
    // The page is made from the installed command's own help.
    EXPECT_TRUE(holds(man.out, "Print nothing on success")) << man.out;
}

TEST(InstalledDocsTest, BashCompletionOffersSubcommandsOptionsAndDesigns) {
    TempFolder folder;
    WriteFile(folder / "mixer.json", "{}");
    fs::create_directory(folder / "projects");
    const fs::path completion = kPrefix / "share/bash-completion/completions/korvalint";
    // A bash with the system's completion helpers, the installed file and the installed command
    // on the path (the completion reads its help); `offer` asks what <Tab> would offer after the
    // words given.
    std::string script = "source /usr/share/bash-completion/bash_completion; source '" +
                         completion.string() +
                         "'; offer() { COMP_WORDS=(\"$@\"); COMP_CWORD=$(($# - 1)); "
                         "COMP_LINE=\"$*\"; COMP_POINT=${#COMP_LINE}; COMPREPLY=(); "
                         "_korvalint; echo \"${COMPREPLY[*]}\"; }; "
                         "offer korvalint ''; offer korvalint ge; offer korvalint demo --pr; "
                         "offer korvalint generate ''; offer korvalint demo -o ''";
    WriteFile(folder / "offer.sh", script);
    CommandResult offered = run(
        "PATH='" + (kPrefix / "bin").string() + "':\"$PATH\" bash --norc offer.sh", folder.path());
    ASSERT_EQ(offered.status, 0) << offered.err;
    EXPECT_EQ(offered.out,
        "add-ons generate check demo design\ngenerate\n--preview\nmixer.json projects\n"
        "projects\n");
}

// Every relative link of the installed guides leads to an installed file: the example add-on
// stands beside them.
TEST(InstalledDocsTest, TheGuidesLinksLeadToInstalledFiles) {
    const fs::path docs = kPrefix / "share/doc/korvalint";
    const std::regex link("\\]\\(([^)#:]+)\\)");
    for (const char* guide : {"addon-guide.md", "design-format.md", "host.md"}) {
        const std::string text = ReadFile(docs / guide);
        int links = 0;
        for (auto it = std::sregex_iterator(text.begin(), text.end(), link);
             it != std::sregex_iterator(); ++it, links++)
            EXPECT_TRUE(fs::exists(docs / (*it)[1].str())) << guide << ": " << (*it)[1];
        EXPECT_GT(links, 0) << guide;
    }
    EXPECT_TRUE(fs::is_regular_file(docs / "examples/checkbox-addon/CMakeLists.txt"));
}

TEST(InstalledDocsTest, DocsGoUnderShareDoc) {
    for (const char* name :
        {"host.md", "design-format.md", "examples/demo.json", "demo-preview.png"})
        EXPECT_TRUE(fs::is_regular_file(kPrefix / "share/doc/korvalint" / name)) << name;
}

}  // namespace
