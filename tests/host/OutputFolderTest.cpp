// The staging folder: a run that does not commit leaves nothing; a commit replaces the target.
#include "HostTestSupport.h"

#include "InputError.h"
#include "OutputFolder.h"

namespace {

using namespace hosttest;

TEST(OutputFolderTest, WithoutCommitNothingStaysNotEvenCreatedParents) {
    TempFolder folder;
    {
        OutputFolder output(folder / "a" / "b" / "out", false);
        WriteFile(output.staging() / "half.h", "half");
        EXPECT_EQ(output.staging().parent_path(), folder / "a" / "b");
    }
    EXPECT_TRUE(entries(folder.path()).empty());
}

TEST(OutputFolderTest, CommitMovesTheFilesIntoPlace) {
    TempFolder folder;
    {
        OutputFolder output(folder / "out", false);
        WriteFile(output.staging() / "done.h", "done");
        output.commit();
    }
    EXPECT_EQ(entries(folder.path()), std::vector<std::string>{"out"});
    EXPECT_EQ(ReadFile(folder / "out" / "done.h"), "done");
}

TEST(OutputFolderTest, ForcedCommitReplacesAFullFolderAndAnEmptyOneNeedsNoForce) {
    TempFolder folder;
    fs::create_directory(folder / "full");
    WriteFile(folder / "full" / "old.h", "old");
    fs::create_directory(folder / "empty");
    for (const char* name : {"full", "empty"}) {
        OutputFolder output(folder / name, std::string(name) == "full");
        WriteFile(output.staging() / "new.h", "new");
        output.commit();
        EXPECT_EQ(entries(folder / name), std::vector<std::string>{"new.h"}) << name;
    }
    EXPECT_EQ(entries(folder.path()), (std::vector<std::string>{"empty", "full"}));
}

TEST(OutputFolderTest, RefusesWhatItMustNotReplace) {
    TempFolder folder;
    WriteFile(folder / "file", "a file");
    fs::create_directory(folder / "full");
    WriteFile(folder / "full" / "old.h", "old");
    EXPECT_THROW(OutputFolder(folder / "file", true), InputError);
    EXPECT_THROW(OutputFolder(folder / "full", false), InputError);
    EXPECT_THROW(OutputFolder(fs::current_path(), true), InputError);
    EXPECT_THROW(OutputFolder(fs::current_path().parent_path(), true), InputError);
    EXPECT_EQ(entries(folder.path()), (std::vector<std::string>{"file", "full"}));
}

}  // namespace
