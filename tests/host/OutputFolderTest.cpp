// The project folder: a run that is not kept removes only the folders it created and that hold
// nothing else; folders the command runs from, or that hold the current one, are refused.
#include "HostTestSupport.h"

#include "InputError.h"
#include "OutputFolder.h"

namespace {

using namespace hosttest;

void ignore(const std::string&) {}

TEST(OutputFolderTest, WithoutKeepOnlyTheFoldersItCreatedAndStillEmptyGo) {
    TempFolder folder;
    {
        OutputFolder output(folder / "a" / "b" / "out", {}, true, ignore);
        EXPECT_TRUE(fs::is_regular_file(output.recordFolder() / "lock"));
        // Someone else puts a file into a parent the run created.
        WriteFile(folder / "a" / "theirs.txt", "theirs");
    }
    EXPECT_EQ(entries(folder.path()), std::vector<std::string>{"a"});
    EXPECT_EQ(entries(folder / "a"), std::vector<std::string>{"theirs.txt"});
}

TEST(OutputFolderTest, KeptFoldersStayAndAnExistingFolderIsNeverRemoved) {
    TempFolder folder;
    fs::create_directory(folder / "old");
    {
        OutputFolder output(folder / "new", {}, true, ignore);
        output.keep();
    }
    { OutputFolder output(folder / "old", {}, true, ignore); }
    EXPECT_TRUE(fs::is_directory(folder / "new" / ".korvalint"));
    EXPECT_TRUE(fs::is_directory(folder / "old"));
    EXPECT_TRUE(entries(folder / "old").empty());
}

TEST(OutputFolderTest, WithoutWritingNothingIsCreated) {
    TempFolder folder;
    { OutputFolder output(folder / "a" / "out", {}, false, ignore); }
    EXPECT_TRUE(entries(folder.path()).empty());
}

TEST(OutputFolderTest, RefusesFilesAndFoldersItRunsFromOrAround) {
    TempFolder folder;
    WriteFile(folder / "file", "a file");
    fs::create_directories(folder / "prefix" / "lib");
    fs::create_directory_symlink(fs::current_path(), folder / "here");
    const std::vector<fs::path> guarded = {folder / "prefix" / "lib"};
    for (const fs::path& target :
        {folder / "file", fs::current_path(), fs::current_path().parent_path(), folder / "here",
            folder / "prefix", folder / "prefix" / "lib", folder / "prefix" / "lib" / "out"})
        EXPECT_THROW(OutputFolder(target, guarded, true, ignore), InputError) << target;
    EXPECT_EQ(entries(folder.path()), (std::vector<std::string>{"file", "here", "prefix"}));
    EXPECT_EQ(entries(folder / "prefix" / "lib"), std::vector<std::string>{});
}

}  // namespace
