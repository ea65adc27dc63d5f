// The command as a user of common command-line tools expects it: the name as typed, named
// placeholders, short options, standard input for "-", a quiet success and a report that is
// never lost silently.
#include "HostTestSupport.h"

#include <string>

namespace {

using namespace hosttest;

// The command runs through a symlink called kv, so the usage line has to take its name from what
// was typed, without the leading "./". The version line further down still starts with the
// product's own name, although the same link started it.
TEST(CommandLineTest, HelpNamesTheCommandAsTypedWithNamedPlaceholders) {
    TempFolder folder;
    fs::create_symlink(KORVALINT_COMMAND, folder / "kv");
    CommandResult help = run("./kv generate --help", folder.path());
    EXPECT_EQ(help.status, 0) << help.err;
    EXPECT_TRUE(holds(help.out, "\nUsage: kv generate [OPTIONS] DESIGN\n")) << help.out;
    for (const char* option : {"-o,--out DIR", "--preview FILE", "--trace FILE", "--add-ons DIR",
             "-q,--quiet", "-v,--verbose"})
        EXPECT_TRUE(holds(help.out, option)) << option << "\n" << help.out;
    // An option or argument left without a placeholder of its own would show up as a generic TEXT.
    EXPECT_FALSE(holds(help.out, "TEXT")) << help.out;
    EXPECT_TRUE(holds(help.out, "Write one PNG picture of the design window")) << help.out;
    CommandResult version = run("./kv -V", folder.path());
    EXPECT_EQ(version.status, 0);
    // rfind with position 0 can match at the very start alone, so a result of 0 means the text
    // begins with the prefix.
    EXPECT_EQ(version.out.rfind("korvalint ", 0), 0u) << version.out;
}

TEST(CommandLineTest, SuccessPrintsOneLinePerFileNothingWhenQuietEverythingWhenVerbose) {
    TempFolder folder;
    CommandResult normal = run(korvalint("demo -o demo --preview p.png"), folder.path());
    ASSERT_EQ(normal.status, 0) << normal.err;
    std::string expected;
    // Each name is joined to the temporary folder, so the report has to give full paths. The order
    // counts too, since the whole output is compared: the project's files first, the preview
    // picture last.
    for (const char* file : {"demo/TDemoView.h", "demo/TDemoView.cpp", "demo/Makefile",
             "demo/DemoApp.cpp", "p.png"})
        expected += "wrote " + (folder / file).string() + "\n";
    EXPECT_EQ(normal.out, expected);
    EXPECT_EQ(normal.err, "");

    CommandResult quiet = run(korvalint("demo -q -o quiet"), folder.path());
    EXPECT_EQ(quiet.status, 0) << quiet.err;
    // Joining both streams checks with one comparison that neither printed anything.
    EXPECT_EQ(quiet.out + quiet.err, "");
    EXPECT_TRUE(fs::exists(folder / "quiet" / "Makefile"));

    CommandResult verbose = run(korvalint("demo --verbose -o verbose"), folder.path());
    EXPECT_EQ(verbose.status, 0) << verbose.err;
    EXPECT_TRUE(holds(verbose.out, "loaded TSliderComponent from ")) << verbose.out;
    EXPECT_TRUE(holds(verbose.out, "component Balance (TSliderComponent)\n  Bottom = "))
        << verbose.out;
    EXPECT_TRUE(holds(verbose.out, "wrote " + (folder / "verbose" / "Makefile").string()));
}

TEST(CommandLineTest, DashReadsTheDesignFromStandardInput) {
    TempFolder folder;
    WriteFile(folder / "design.json",
        ReadFile(std::string(KORVALINT_SOURCE_DIR) + "/docs/examples/mixer.json"));
    // The third argument of run names the file that becomes standard input, so the command sees
    // the design there and has "-" as its document.
    CommandResult good =
        run(korvalint("generate - -o mixer"), folder.path(), (folder / "design.json").string());
    EXPECT_EQ(good.status, 0) << good.err;
    EXPECT_TRUE(fs::exists(folder / "mixer" / "TMixerView.cpp"));

    WriteFile(folder / "bad.json", "{\n  \"container\": 7\n}\n");
    CommandResult bad =
        run(korvalint("generate - -o bad"), folder.path(), (folder / "bad.json").string());
    EXPECT_EQ(bad.status, 2);
    // The position is that of the value, not of its key: in the second line two spaces, the quoted
    // key of 11 characters, a colon and a space fill columns 1 to 15, which puts the 7 at column
    // 16.
    EXPECT_EQ(bad.err, "korvalint: <stdin>:2:16: container: expected an object, found a number\n");
    EXPECT_FALSE(fs::exists(folder / "bad"));
}

TEST(CommandLineTest, AReportOrHelpThatCannotBeWrittenFails) {
    TempFolder folder;
    // On Linux, /dev/full fails each write with "no space left". The parentheses tie the
    // redirection to this command inside its own subshell. Status 1 tells a failed write apart
    // from a refused design, which ends with 2.
    CommandResult report = run("(" + korvalint("demo -o demo") + " >/dev/full)", folder.path());
    EXPECT_EQ(report.status, 1);
    EXPECT_EQ(report.err,
        "korvalint: cannot write the report to standard output: No space left on device\n");
    CommandResult help = run("(" + korvalint("--help") + " >/dev/full)", folder.path());
    EXPECT_EQ(help.status, 1);
    EXPECT_EQ(help.err, "korvalint: cannot write to standard output\n");
    // Quiet, there is nothing to lose.
    CommandResult quiet = run("(" + korvalint("demo -q -o quiet") + " >/dev/full)", folder.path());
    EXPECT_EQ(quiet.status, 0) << quiet.err;
}

}  // namespace
