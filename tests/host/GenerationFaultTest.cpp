// Runs that die, fail or race: the project folder holds the old project or the new one, never a
// mix, and the record that goes with it; what a dead run left is finished or cleaned by the next.
#include "HostTestSupport.h"

#include <fstream>
#include <map>

namespace {

using namespace hosttest;

using Snapshot = std::map<std::string, std::string>;  // path in the folder -> content

// Runs the generate command as its own process, often under faults, and judges it by comparing
// whole snapshots of the output folder p. A snapshot taken before a run and one taken after an
// undisturbed run are the only two states accepted later. The kill tests restore the first, kill a
// run at a chosen system call, look at what is left, then let a plain run finish. The other tests
// cover a run that fails by itself, runs at the same time, and output folders that must be
// refused. The two designs here differ enough that the old and new projects cannot be confused.
const char* kDesignA = R"({
  "container": { "class": "TMixerView", "frame": [0, 0, 360, 200] },
  "program": "Mixer",
  "components": [
    { "kind": "TSliderComponent", "name": "Bass", "frame": [10, 10, 160, 40],
      "properties": { "Message": "MSG_BASS" } },
    { "kind": "TSliderComponent", "name": "Treble", "frame": [10, 60, 160, 90],
      "properties": { "Message": "MSG_TREBLE" } },
    { "kind": "TSliderComponent", "name": "Master", "frame": [10, 120, 160, 150] }
  ]
}
)";

// Treble moved, Master gone, Gain added.
const char* kDesignB = R"({
  "container": { "class": "TMixerView", "frame": [0, 0, 360, 200] },
  "program": "Mixer",
  "components": [
    { "kind": "TSliderComponent", "name": "Bass", "frame": [10, 10, 160, 40],
      "properties": { "Message": "MSG_BASS" } },
    { "kind": "TSliderComponent", "name": "Treble", "frame": [190, 60, 340, 90],
      "properties": { "Message": "MSG_TREBLE" } },
    { "kind": "TSliderComponent", "name": "Gain", "frame": [190, 120, 340, 150],
      "properties": { "Message": "MSG_GAIN" } }
  ]
}
)";

// The project's files and its record: every file under `folder` but what belongs to runs (the
// lock, the trace, staging and commit folders).
Snapshot snapshot(const fs::path& folder) {
    // A missing folder gives an empty map, which lets `{}` stand for "no project yet" in the
    // first-run test.
    Snapshot files;
    if (!fs::exists(folder))
        return files;
    for (const auto& entry : fs::recursive_directory_iterator(folder)) {
        std::string name = fs::relative(entry.path(), folder).string();
        // rfind with position 0 can match only at the start, so this is a prefix test.
        bool record = name == ".korvalint/manifest" || name == ".korvalint/design.json" ||
                      name.rfind(".korvalint/generated/", 0) == 0;
        // Folders are not entries themselves, so an empty one leaves no mark in the snapshot.
        if (entry.is_regular_file() && (record || name.rfind(".korvalint/", 0) != 0))
            files[name] = ReadFile(entry.path());
    }
    return files;
}

void restore(const fs::path& folder, const Snapshot& files) {
    // Everything goes first, since the snapshot leaves out the run's own folders and their remains
    // would otherwise reach the next round. With an empty snapshot the folder itself stays absent.
    fs::remove_all(folder);
    for (const auto& [name, content] : files) {
        fs::create_directories((folder / name).parent_path());
        WriteFile(folder / name, content);
    }
}

// The project's own files, the record left out.
Snapshot projectFiles(const Snapshot& files) {
    Snapshot project;
    for (const auto& [name, content] : files)
        if (name.rfind(".korvalint/", 0) != 0)
            project[name] = content;
    return project;
}

// Hidden names in `folder`: staging files and folders of runs.
std::vector<std::string> hidden(const fs::path& folder) {
    // `entries` already drops the capture files of `run`, so what is left here came from the
    // command under test.
    std::vector<std::string> names;
    for (const std::string& name : entries(folder))
        if (name[0] == '.')
            names.push_back(name);
    return names;
}

class GenerationFaultTest : public testing::Test {
protected:
    void SetUp() override {
        WriteFile(folder_ / "a.json", kDesignA);
        WriteFile(folder_ / "b.json", kDesignB);
    }

    // The prefix stands before the quoted command, so variables and a tracer named there apply to
    // it. The preview p.png lies beside p, not inside it, and no snapshot of p holds it.
    CommandResult generate(const std::string& design, const std::string& prefix = "") {
        return run(
            prefix + korvalint("generate " + design + " --out p --preview p.png"), folder_.path());
    }

    // A project generated from A and edited by its user.
    void startFromAnEditedProject() {
        ASSERT_EQ(generate("a.json").status, 0);
        std::string source = ReadFile(folder_ / "p" / "TMixerView.cpp");
        // The text must match the generated stub exactly: if it is not found, `replace` gets npos
        // and throws.
        const std::string stub = "\t case MSG_BASS :\n//Insert the Handler for the button here! \n";
        source.replace(source.find(stub), stub.size(), "\t case MSG_BASS :\n\t\tFire();\n");
        WriteFile(folder_ / "p" / "TMixerView.cpp", source);
        // A file the generator did not write. It is part of `before`, so a state that lost it no
        // longer counts as the old project.
        WriteFile(folder_ / "p" / "NOTES.txt", "mine\n");
    }

    // Kills `generate b.json` with SIGKILL at the Nth call of `calls`, for N from 1 until a run
    // gets through; checks the folder after each kill and after the next run. Returns the kills.
    int killAtEachCall(const std::string& calls, const Snapshot& before, const Snapshot& after) {
        // Callers compare this count with a minimum, because a tracer that never hit a call would
        // otherwise let the test pass without a single kill.
        int kills = 0;
        for (int n = 1; n <= 24; n++) {
            restore(folder_ / "p", before);
            // `expectOldOrNew` takes the presence of the preview as a sign of the new project, so
            // none may remain from the round before.
            fs::remove(folder_ / "p.png");
            // LeakSanitizer cannot work under ptrace; the rest of a sanitizer build's checks can.
            const std::string strace = "ASAN_OPTIONS=\"$ASAN_OPTIONS:detect_leaks=0\" "
                                       "strace -f -o /dev/null -e trace=" +
                                       calls + " -e inject=" + calls +
                                       ":signal=KILL:when=" + std::to_string(n) + " ";
            CommandResult killed = generate("b.json", strace);
            // Status 0 means the run made fewer than N of these calls. With six calls, for
            // example, N = 7 gets through and six kills are returned.
            if (killed.status == 0)
                break;
            kills++;
            const std::string point = calls + " #" + std::to_string(n);
            // The shell reports a death by signal as 128 plus its number, here 128 + 9 = 137.
            EXPECT_EQ(killed.status, 128 + SIGKILL) << point << killed.err;
            // This must come before the next run, which repairs the folder and hides what the kill
            // left.
            expectOldOrNew(before, after, point);
            // The same design again, without the tracer: from either state it must end at `after`.
            CommandResult next = generate("b.json");
            EXPECT_EQ(next.status, 0) << point << next.err;
            EXPECT_EQ(snapshot(folder_ / "p"), after) << point;
            EXPECT_EQ(hidden(folder_.path()), std::vector<std::string>{}) << point;
            // Snapshots skip these working folders, so their removal needs a check of its own.
            for (const char* leftover : {"staging", "commit-new", "commit"})
                EXPECT_FALSE(fs::exists(folder_ / "p" / ".korvalint" / leftover)) << point;
        }
        return kills;
    }

    void expectOldOrNew(const Snapshot& before, const Snapshot& after, const std::string& point) {
        const Snapshot now = snapshot(folder_ / "p");
        // The commit folder marks a decided change. Without it the project must be exactly one of
        // the two snapshots, record included.
        if (!fs::exists(folder_ / "p" / ".korvalint" / "commit")) {
            EXPECT_TRUE(now == before || now == after) << point;
            // The preview has to be there exactly when the project is the new one. The second
            // comparison keeps an unchanged project from counting as new.
            EXPECT_EQ(fs::exists(folder_ / "p.png"), now == after && now != before) << point;
            return;
        }
        // Decided but not applied: the next run finishes it; each file is whole meanwhile.
        const Snapshot oldProject = projectFiles(before);
        const Snapshot newProject = projectFiles(after);
        // Only files present now are walked, and a name known to neither project fails. `count` is
        // asked first because `at` throws for a missing name.
        for (const auto& [name, content] : projectFiles(now)) {
            EXPECT_TRUE((oldProject.count(name) && oldProject.at(name) == content) ||
                        (newProject.count(name) && newProject.at(name) == content))
                << point << ": " << name;
        }
    }

    TempFolder folder_;
};

TEST_F(GenerationFaultTest, AKilledRunLeavesTheOldOrTheNewProjectAndTheNextRunFinishes) {
    startFromAnEditedProject();
    // Both reference states come from real runs on the edited project, so the user's handler and
    // notes are compared along with the generated code.
    const Snapshot before = snapshot(folder_ / "p");
    ASSERT_EQ(generate("b.json").status, 0);
    const Snapshot after = snapshot(folder_ / "p");
    // If the two were equal, "old or new" would prove nothing.
    ASSERT_NE(before, after);
    ASSERT_TRUE(holds(after.at("TMixerView.cpp"), "\t\tFire();\n"));
    // Each group lists the variants of one operation, since the library may use any of them.
    int kills = killAtEachCall("rename,renameat,renameat2", before, after);
    kills += killAtEachCall("unlink,unlinkat,rmdir", before, after);
    kills += killAtEachCall("mkdir,mkdirat", before, after);
    // The sum over the three groups; a single group can give at most 24.
    EXPECT_GE(kills, 20);
}

TEST_F(GenerationFaultTest, AKilledFirstRunLeavesNothingOrTheNewProject) {
    ASSERT_EQ(generate("b.json").status, 0);
    const Snapshot after = snapshot(folder_ / "p");
    // The empty snapshot makes every round start without the folder p, so a killed run must leave
    // either no project files or all of `after`.
    EXPECT_GE(killAtEachCall("rename,renameat,renameat2", {}, after), 5);
}

TEST_F(GenerationFaultTest, AFailedRunIntoAProjectChangesNothing) {
    startFromAnEditedProject();
    fs::create_directory(folder_ / "add-ons");
    fs::copy_file(SLIDER_ADDON_PATH, folder_ / "add-ons" / "SliderAddOn.so");
    // It makes the component the check asks for, then nothing for the generation.
    fs::copy_file(ONCE_ADDON_PATH, folder_ / "add-ons" / "OnceAddOn.so");
    WriteFile(folder_ / "c.json", R"({
  "container": { "class": "TMixerView", "frame": [0, 0, 360, 200] },
  "program": "Mixer",
  "components": [ { "kind": "TNullComponent", "name": "Nothing", "frame": [10, 60, 160, 90] } ]
})");
    const Snapshot before = snapshot(folder_ / "p");
    const std::string png = ReadFile(folder_ / "p.png");
    // `generate` takes no add-on folder, so the command is written out here.
    CommandResult failed =
        run(korvalint("generate c.json --out p --preview p.png --add-ons add-ons"), folder_.path());
    EXPECT_EQ(failed.status, 1) << failed.err;
    EXPECT_EQ(snapshot(folder_ / "p"), before);
    EXPECT_EQ(ReadFile(folder_ / "p.png"), png);
    EXPECT_EQ(hidden(folder_.path()), std::vector<std::string>{});
}

TEST_F(GenerationFaultTest, RunsAtOnceIntoOneNewFolderWaitForEachOtherAndLoseNothing) {
    // Each run records its own status in a file, because a plain `wait` returns 0 whatever its
    // jobs did.
    std::string script = "for i in $(seq 20); do (" + korvalint("generate a.json --out p") +
                         " >out$i 2>&1; echo $? >status$i) & done; wait";
    ASSERT_EQ(run(script, folder_.path()).status, 0);
    int wrote = 0;
    for (int i = 1; i <= 20; i++) {
        const std::string out = ReadFile(folder_ / ("out" + std::to_string(i)));
        EXPECT_EQ(ReadFile(folder_ / ("status" + std::to_string(i))), "0\n") << out;
        // Adds 1 for each run that reports writing the source; the total must be 1, so the other
        // nineteen found the work done.
        wrote += holds(out, "wrote " + (folder_ / "p" / "TMixerView.cpp").string());
    }
    EXPECT_EQ(wrote, 1);
    EXPECT_EQ(entries(folder_ / "p"), (std::vector<std::string>{".korvalint", "Makefile",
                                          "MixerApp.cpp", "TMixerView.cpp", "TMixerView.h"}));
    EXPECT_EQ(hidden(folder_.path()), std::vector<std::string>{});
    CommandResult again = run(korvalint("generate a.json --out p"), folder_.path());
    EXPECT_TRUE(holds(again.out, "p: up to date\n")) << again.out << again.err;
}

TEST_F(GenerationFaultTest, RunsAtOnceWithOnePreviewIntoDifferentFoldersAllSucceed) {
    // The arguments stand outside the quotes, so the shell expands $i and each run gets its own
    // folder. Only the preview is shared.
    std::string script = "for i in $(seq 10); do (" +
                         korvalint("generate a.json --out p$i --preview shared.png") +
                         " >out$i 2>&1; echo $? >status$i) & done; wait";
    ASSERT_EQ(run(script, folder_.path()).status, 0);
    for (int i = 1; i <= 10; i++) {
        EXPECT_EQ(ReadFile(folder_ / ("status" + std::to_string(i))), "0\n")
            << ReadFile(folder_ / ("out" + std::to_string(i)));
        EXPECT_TRUE(fs::exists(folder_ / ("p" + std::to_string(i)) / "TMixerView.cpp"));
    }
    EXPECT_TRUE(fs::exists(folder_ / "shared.png"));
    EXPECT_EQ(hidden(folder_.path()), std::vector<std::string>{});
}

struct GuardedFolder {
    // Also the test's name suffix, so it must be unique and hold only letters, digits and
    // underscores.
    const char* what;
    std::string out;      // relative to the test's folder
    std::string command;  // the command line before the arguments
};

class GuardedFolderTest : public testing::TestWithParam<GuardedFolder> {};

// GoogleTest finds this by argument type and prints the case's name in place of its raw bytes.
void PrintTo(const GuardedFolder& guarded, std::ostream* out) {
    *out << guarded.what;
}

TEST_P(GuardedFolderTest, IsRefusedAndLeftAsItWas) {
    TempFolder folder;
    WriteFile(folder / "a.json", kDesignA);
    fs::create_directory(folder / "add-ons");
    fs::copy_file(SLIDER_ADDON_PATH, folder / "add-ons" / "SliderAddOn.so");
    // The link leads back to the working folder, so the refusal has to follow links and not just
    // compare path text.
    fs::create_directory_symlink(folder.path(), folder / "here");
    fs::create_directory_symlink(KORVALINT_TEST_PREFIX, folder / "prefix");
    const Snapshot prefix = snapshot(KORVALINT_TEST_PREFIX);
    // --force is given in each case, which shows that it does not lift the refusal.
    CommandResult result = run(GetParam().command + " generate a.json --add-ons add-ons --out " +
                                   GetParam().out + " --force",
        folder.path());
    EXPECT_EQ(result.status, 2) << result.out;
    EXPECT_TRUE(holds(result.err, ": refusing to generate into ")) << result.err;
    // The list includes hidden names, so a staging folder left beside the target would show too.
    EXPECT_EQ(
        entries(folder.path()), (std::vector<std::string>{"a.json", "add-ons", "here", "prefix"}));
    EXPECT_EQ(entries(folder / "add-ons"), std::vector<std::string>{"SliderAddOn.so"});
    EXPECT_EQ(snapshot(KORVALINT_TEST_PREFIX), prefix);
}

// No space at the end, since the test adds one before "generate". The two installation cases run
// this command, the others KORVALINT_COMMAND.
const std::string kInstalled = std::string("'") + KORVALINT_INSTALLED_COMMAND + "'";

INSTANTIATE_TEST_SUITE_P(Folders, GuardedFolderTest,
    testing::Values(GuardedFolder{"TheCurrentFolderThroughALink", "here", korvalint("")},
        GuardedFolder{"TheAddOnFolder", "add-ons", korvalint("")},
        GuardedFolder{"InsideTheAddOnFolder", "add-ons/out", korvalint("")},
        GuardedFolder{"TheInstallation", "prefix", kInstalled},
        GuardedFolder{"InsideTheInstallation", "prefix/share/out", kInstalled}),
    [](const testing::TestParamInfo<GuardedFolder>& info) { return info.param.what; });

}  // namespace
