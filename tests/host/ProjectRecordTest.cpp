// The record of the last generation: read back as written, and every kind of damage named.
#include "HostTestSupport.h"

#include "ProjectRecord.h"

#include <functional>

namespace {

using namespace hosttest;

// Writes a small record into a temporary folder, reads it back and compares its state, its files
// and the text that describes the damage. The parameterized test begins with an intact record,
// does one harm to it and only then constructs the ProjectRecord, so each case differs from a
// readable record by that harm alone. The same kFiles serves as the input of write and as the
// expected result of generated().
const ProjectRecord::Files kFiles = {{"Makefile", "all:\n"}, {"TView.h", "class TView;\n"}};

TEST(ProjectRecordTest, ReadsBackWhatWasWritten) {
    TempFolder folder;
    ASSERT_TRUE(ProjectRecord::write(folder.path(), kFiles, "{}\n"));
    ProjectRecord record(folder.path());
    EXPECT_EQ(record.state(), ProjectRecord::State::Intact) << record.damage();
    EXPECT_EQ(record.generated(), kFiles);
    EXPECT_EQ(ReadFile(folder / "design.json"), "{}\n");
    // The ids are git's: `git hash-object` of an empty file.
    EXPECT_EQ(ProjectRecord::blobId(""), "e69de29bb2d1d6434b8b29ae775ad8c2e48c5391");
}

TEST(ProjectRecordTest, AFolderWithoutARecordIsMissingNotDamaged) {
    TempFolder folder;
    // A stray lock file does not make the folder a record: the state stays Missing, not Damaged.
    WriteFile(folder / "lock", "");
    EXPECT_EQ(ProjectRecord(folder.path()).state(), ProjectRecord::State::Missing);
    EXPECT_EQ(ProjectRecord(folder / "nowhere").state(), ProjectRecord::State::Missing);
}

struct Damage {
    const char* what;
    std::function<void(const fs::path&)> harm;
    // Compared with damage() as a whole, so a reworded message needs the same change here.
    const char* reason;
};

void PrintTo(const Damage& damage, std::ostream* out) {
    *out << damage.what;
}

class ProjectRecordDamageTest : public testing::TestWithParam<Damage> {};

TEST_P(ProjectRecordDamageTest, IsNamed) {
    TempFolder folder;
    ASSERT_TRUE(ProjectRecord::write(folder.path(), kFiles, "{}\n"));
    GetParam().harm(folder.path());
    ProjectRecord record(folder.path());
    EXPECT_EQ(record.state(), ProjectRecord::State::Damaged);
    EXPECT_EQ(record.damage(), GetParam().reason);
    // One harmed file empties the whole result: after FileEdited the Makefile is still as written,
    // yet generated() holds nothing.
    EXPECT_TRUE(record.generated().empty());
}

INSTANTIATE_TEST_SUITE_P(Kinds, ProjectRecordDamageTest,
    testing::Values(Damage{"ManifestGone", [](const fs::path& f) { fs::remove(f / "manifest"); },
                        "its manifest is missing"},
        Damage{"ManifestRewritten", [](const fs::path& f) { WriteFile(f / "manifest", "x\n"); },
            "its manifest does not start with \"korvalint record 2\""},
        Damage{"FileEdited",
            [](const fs::path& f) { WriteFile(f / "generated" / "TView.h", "edited\n"); },
            "generated/TView.h was changed"},
        Damage{"FileGone", [](const fs::path& f) { fs::remove(f / "generated" / "Makefile"); },
            "generated/Makefile is missing"},
        Damage{"DesignGone", [](const fs::path& f) { fs::remove(f / "design.json"); },
            "design.json is missing"}),
    [](const testing::TestParamInfo<Damage>& info) { return info.param.what; });

}  // namespace
