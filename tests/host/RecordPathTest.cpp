// Paths that a project folder's own files name (the commit journal of a run that died, the
// record's manifest) are refused unless they stay in their place: a crafted folder moves,
// overwrites or deletes nothing outside it, with or without --diff.
#include "HostTestSupport.h"

#include "ProjectRecord.h"

#include <functional>

namespace {

using namespace hosttest;

// Runs the korvalint command on a project whose commit journal, manifest or record folder was
// altered by hand, and checks exit status, error text and a file outside the project. SetUp
// generates the project p first, so the tests alter a real record. The journal cases go through
// craftCommit, which lays out an interrupted commit, and expectNothingTouched, which judges each
// run; the later tests work on p's record folder directly.
const char* kDesign = R"({
  "container": { "class": "TMixerView", "frame": [0, 0, 360, 200] },
  "program": "Mixer",
  "components": [
    { "kind": "TSliderComponent", "name": "Bass", "frame": [10, 10, 160, 40] }
  ]
}
)";
// Its blob id goes into the remove line and the manifest lines, so the id matches victim.txt and a
// mismatch of content cannot be the cause of the refusal.
const std::string kPrecious = "the user's own file\n";

// A folder with a generated project p, a design d.json and a file outside the project.
class RecordPathTest : public testing::Test {
protected:
    void SetUp() override {
        WriteFile(folder_ / "d.json", kDesign);
        WriteFile(folder_ / "victim.txt", kPrecious);
        ASSERT_EQ(run(korvalint("generate d.json -o p"), folder_.path()).status, 0);
    }

    fs::path commit() const { return folder_ / "p" / ".korvalint" / "commit"; }

    // Leaves a decided commit in p whose journal holds `line`, as a run that died would.
    void craftCommit(const std::string& line) const {
        fs::create_directories(commit() / "project");
        fs::create_directories(commit() / "record");
        WriteFile(commit() / "actions", line + "\n");
    }

    // What a refused run must leave: the file outside as it was, nothing stolen into p.
    void expectNothingTouched(const CommandResult& result, const std::string& named) const {
        EXPECT_EQ(result.status, 2) << result.out << result.err;
        EXPECT_TRUE(holds(result.err, named)) << result.err;
        EXPECT_EQ(ReadFile(folder_ / "victim.txt"), kPrecious);
        // PreviewFromOutsideIntoTheProject would create stolen; StagedFolderIsALink would bring
        // taken.txt into p.
        EXPECT_FALSE(fs::exists(folder_ / "p" / "stolen"));
        EXPECT_FALSE(fs::exists(folder_ / "p" / "taken.txt"));
    }

    TempFolder folder_;
};

struct JournalCase {
    const char* name;
    // The journal line, given the test's folder; may plant what it needs first.
    std::function<std::string(const fs::path&)> craft;
};

void PrintTo(const JournalCase& c, std::ostream* out) {
    *out << c.name;
}

const JournalCase kJournalCases[] = {
    {"PreviewFromOutsideIntoTheProject",
        [](const fs::path& folder) {
            return "preview\t" + (folder / "victim.txt").string() + "\t" +
                   (folder / "p" / "stolen").string();
        }},
    {"PreviewOverAFileOutside",
        [](const fs::path& folder) {
            const fs::path staged = folder / "p" / ".korvalint" / "commit" / "evil.png";
            WriteFile(staged, "evil\n");
            return "preview\t" + staged.string() + "\t" + (folder / "victim.txt").string();
        }},
    {"WriteUpAndOut",
        [](const fs::path& folder) {
            // Seen from commit/project, ../victim.txt is this planted file; seen from p, it is the
            // user's file. With a source in place, the write cannot fail merely for want of one.
            WriteFile(folder / "p" / ".korvalint" / "commit" / "victim.txt", "evil\n");
            return std::string("write\t-\t../victim.txt");
        }},
    {"RemoveUpAndOut",
        [](const fs::path&) {
            return "remove\t" + ProjectRecord::blobId(kPrecious) + "\t../victim.txt";
        }},
    {"WriteAnAbsoluteName",
        [](const fs::path& folder) {
            return "write\t-\t" + (folder / "victim.txt").string();
        }},
    {"WriteThroughALinkOut",
        [](const fs::path& folder) {
            // The name in the line has no root and no "..", so only a look at the file system
            // shows that p/linked.txt leads to victim.txt.
            fs::create_symlink(folder / "victim.txt", folder / "p" / "linked.txt");
            WriteFile(folder / "p" / ".korvalint" / "commit" / "project" / "linked.txt", "evil\n");
            return std::string("write\t-\tlinked.txt");
        }},
    {"StagedFolderIsALink",
        [](const fs::path& folder) {
            const fs::path project = folder / "p" / ".korvalint" / "commit" / "project";
            // remove takes away a folder only when it is empty, as project still is after the
            // first craftCommit. Through the link, project/taken.txt then resolves to the copy
            // beside victim.txt.
            fs::remove(project);
            fs::create_directory_symlink(folder, project);
            fs::copy_file(folder / "victim.txt", folder / "taken.txt");
            return std::string("write\t-\ttaken.txt");
        }},
};

class CraftedJournalTest : public RecordPathTest,
                           public testing::WithParamInterface<JournalCase> {};

TEST_P(CraftedJournalTest, IsRefusedWithTheLineNamedAndNothingMoves) {
    // The first call makes the folders that craft plants files in or replaces; the second writes
    // the crafted line over the empty journal and keeps what was planted.
    craftCommit("");
    craftCommit(GetParam().craft(folder_.path()));
    const bool linked = fs::is_symlink(commit() / "project");

    // The --diff run goes first and has to leave the journal in place, since the plain run after
    // it is expected to refuse the same line.
    expectNothingTouched(run(korvalint("generate d.json -o p --diff"), folder_.path()),
        linked ? "symbolic link" : "refusing the line");
    expectNothingTouched(run(korvalint("generate d.json -o p"), folder_.path()),
        linked ? "symbolic link" : "refusing the line");
    if (linked) {
        EXPECT_EQ(ReadFile(folder_ / "taken.txt"), kPrecious);
    }

    // Dropping the interrupted commit, as the message says, lets the next run through.
    fs::remove_all(commit());
    // remove_all deletes a symbolic link, not what it points to, so d.json and victim.txt outlive
    // the clean-up in the StagedFolderIsALink case.
    EXPECT_EQ(run(korvalint("generate d.json -o p"), folder_.path()).status, 0);
    EXPECT_EQ(ReadFile(folder_ / "victim.txt"), kPrecious);
}

INSTANTIATE_TEST_SUITE_P(Lines, CraftedJournalTest, testing::ValuesIn(kJournalCases),
    [](const testing::TestParamInfo<JournalCase>& info) { return info.param.name; });

TEST_F(RecordPathTest, AManifestLineLeadingOutOfTheRecordDeletesNothing) {
    const fs::path record = folder_ / "p" / ".korvalint";
    const std::string manifest = ReadFile(record / "manifest");
    // In the first path an absolute name follows generated/. Joining an absolute path with
    // operator/ drops the folder on the left, so a plain join would not keep it inside.
    for (const std::string& path :
        {"generated/" + (folder_ / "victim.txt").string(), std::string("generated/../../victim.txt"),
            std::string("../victim.txt")}) {
        WriteFile(record / "manifest", manifest + ProjectRecord::blobId(kPrecious) + " " + path + "\n");
        for (const char* options : {"", " --force"}) {
            const CommandResult result =
                run(korvalint(std::string("generate d.json -o p") + options), folder_.path());
            EXPECT_EQ(ReadFile(folder_ / "victim.txt"), kPrecious) << path << options;
            if (*options == '\0') {
                EXPECT_EQ(result.status, 2) << path;
                EXPECT_TRUE(holds(result.err, "holds a bad line")) << result.err;
            }
            // Puts the bad line back, so the --force run meets it whatever the plain run did to
            // the manifest. With --force the test asks only that victim.txt survives.
            WriteFile(record / "manifest", manifest + ProjectRecord::blobId(kPrecious) + " " + path + "\n");
        }
    }
}

TEST_F(RecordPathTest, AnOutputFolderInARecordFolderIsRefusedEvenWithForce) {
    const fs::path record = folder_ / "p" / ".korvalint";
    const auto before = entries(record);
    for (const std::string& out : {std::string("p/.korvalint"), std::string("p/.korvalint/sub")}) {
        CommandResult result = run(korvalint("generate d.json --force -o " + out), folder_.path());
        EXPECT_EQ(result.status, 2) << out << result.err;
        EXPECT_TRUE(holds(result.err, "is or lies in a record folder")) << result.err;
    }
    EXPECT_EQ(entries(record), before);
}

TEST_F(RecordPathTest, ARecordFolderThatIsALinkIsRefused) {
    const fs::path record = folder_ / "p" / ".korvalint";
    // The record stays complete and readable through the link, so its being a link is the one
    // thing left to refuse.
    fs::rename(record, folder_ / "elsewhere");
    fs::create_directory_symlink(folder_ / "elsewhere", record);

    const CommandResult result = run(korvalint("generate d.json -o p"), folder_.path());

    EXPECT_EQ(result.status, 2) << result.err;
    EXPECT_TRUE(holds(result.err, record.string() + ": is a symbolic link")) << result.err;
    EXPECT_TRUE(fs::is_symlink(record));
}

}  // namespace
