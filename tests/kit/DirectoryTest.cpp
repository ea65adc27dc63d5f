/*
 * Checks directories, entries and refs against a real temporary directory that is filled afresh
 * for each test. Changes are made through the kit's classes and mostly confirmed through the
 * standard file system library, so that one does not vouch for itself. The tests go from reading
 * and finding entries to creating, renaming, moving and removing them, and end with refs, which
 * name an entry by device, directory node and leaf name.
 */
#include <Directory.h>
#include <Entry.h>
#include <File.h>
#include <Path.h>

#include <gtest/gtest.h>

#include <filesystem>
#include <set>
#include <string>
#include <unistd.h>

#include "TempDir.h"

namespace {

namespace fs = std::filesystem;

// A directory holding a file, a folder and a link to the file.
class DirectoryTest : public testing::Test {
protected:
    // The link's target is a relative name, so it resolves inside the directory itself. The file's
    // four bytes are what the ref test reads back.
    void SetUp() override {
        WriteFile(fDir / "file", "data");
        fs::create_directory(fDir / "folder");
        fs::create_symlink("file", fDir / "link");
        ASSERT_EQ(fDirectory.SetTo(fDir.WithSeparator().c_str()), B_OK);
    }

    // Taking the parent of a path that ends in a separator just drops the separator, which gives
    // the directory's path in the form BPath returns.
    std::string Root() const { return fs::path(fDir.WithSeparator()).parent_path().string(); }

    TempDir fDir;
    BDirectory fDirectory;
};

TEST_F(DirectoryTest, EntriesAreReadOnceEachWithoutDots) {
    std::set<std::string> names;
    BEntry entry;
    while (fDirectory.GetNextEntry(&entry) == B_OK) {
        char name[B_FILE_NAME_LENGTH];
        entry.GetName(name);
        names.insert(name);
    }
    EXPECT_EQ(names, (std::set<std::string>{"file", "folder", "link"}));
    // The read that finds no more entries also resets the entry, so the last one found cannot be
    // mistaken for a new result.
    EXPECT_EQ(entry.InitCheck(), B_NO_INIT);
    EXPECT_EQ(fDirectory.CountEntries(), 3);
    // Counting starts the reading again.
    entry_ref ref;
    int32 refs = 0;
    while (fDirectory.GetNextRef(&ref) == B_OK) {
        BEntry fromRef(&ref);
        EXPECT_TRUE(fromRef.Exists()) << ref.name;
        refs++;
    }
    EXPECT_EQ(refs, 3);
    // The loop above has read to the end, so without rewinding there would be no records left. The
    // result counts records, not bytes.
    EXPECT_EQ(fDirectory.Rewind(), B_OK);
    dirent records[8];
    EXPECT_EQ(fDirectory.GetNextDirents(records, sizeof(records)), 3);
}

// Kinds are judged without following links, so "link" is a symbolic link and not a file. An
// absolute path outside the directory is not contained in it, even if it exists.
TEST_F(DirectoryTest, EntriesAreFoundByRelativePathAndKind) {
    struct Case {
        const char* path;
        int32 kinds;
        bool contained;
    } cases[] = {
        {"file", B_ANY_NODE, true},
        {"file", B_DIRECTORY_NODE, false},
        {"folder", B_DIRECTORY_NODE, true},
        {"link", B_SYMLINK_NODE, true},
        {"link", B_FILE_NODE, false},
        {"missing", B_ANY_NODE, false},
        {"/etc/passwd", B_ANY_NODE, false},
    };
    for (const Case& test : cases)
        EXPECT_EQ(fDirectory.Contains(test.path, test.kinds), test.contained) << test.path;
    BEntry entry;
    // The last argument asks for links to be followed, so the entry names the target, "file".
    EXPECT_EQ(fDirectory.FindEntry("link", &entry, true), B_OK);
    BPath path;
    entry.GetPath(&path);
    EXPECT_EQ(std::string(path.Path()), Root() + "/file");
    EXPECT_EQ(fDirectory.FindEntry("missing", &entry), B_ENTRY_NOT_FOUND);
    struct stat info;
    EXPECT_EQ(fDirectory.GetStatFor("folder", &info), B_OK);
    EXPECT_TRUE(S_ISDIR(info.st_mode));
    EXPECT_FALSE(fDirectory.IsRootDirectory());
    EXPECT_TRUE(BDirectory("/").IsRootDirectory());
}

TEST_F(DirectoryTest, FilesAndDirectoriesAreMadeInIt) {
    BFile file;
    EXPECT_EQ(fDirectory.CreateFile("new", &file), B_OK);
    EXPECT_EQ(file.Write("abc", 3), 3);
    EXPECT_EQ(fDirectory.CreateFile("new", nullptr, true), B_FILE_EXISTS);
    // Without the flag that demands a new file, creating over an existing one succeeds and empties
    // it. The three bytes written before are gone.
    EXPECT_EQ(fDirectory.CreateFile("new", &file), B_OK);
    // Starting from -1 keeps a failed GetSize() from passing as an empty file.
    off_t size = -1;
    file.GetSize(&size);
    EXPECT_EQ(size, 0);
    BDirectory made;
    EXPECT_EQ(fDirectory.CreateDirectory("made", &made), B_OK);
    EXPECT_EQ(made.InitCheck(), B_OK);
    EXPECT_EQ(fDirectory.CreateDirectory("made", nullptr), B_FILE_EXISTS);
    BFile inside(&made, "inner", B_WRITE_ONLY | B_CREATE_FILE);
    EXPECT_EQ(inside.InitCheck(), B_OK);
    EXPECT_TRUE(fs::exists(fDir / "made/inner"));
}

TEST_F(DirectoryTest, CreateDirectoryMakesEveryMissingParent) {
    const std::string deep = fDir / "a/b/c";
    EXPECT_EQ(create_directory(deep.c_str(), 0755), B_OK);
    EXPECT_TRUE(fs::is_directory(deep));
    // Repeating the call on an existing directory succeeds, unlike the CreateDirectory() method,
    // which reports that the name exists. A file in the way is an error, whether it is the last
    // part of the path or a parent.
    EXPECT_EQ(create_directory(deep.c_str(), 0755), B_OK);
    EXPECT_EQ(create_directory((fDir / "file/below").c_str(), 0755), B_NOT_A_DIRECTORY);
    EXPECT_EQ(create_directory((fDir / "file").c_str(), 0755), B_NOT_A_DIRECTORY);
    EXPECT_EQ(BDirectory((fDir / "file").c_str()).InitCheck(), B_NOT_A_DIRECTORY);
    EXPECT_EQ(BDirectory((fDir / "none/below").c_str()).InitCheck(), B_ENTRY_NOT_FOUND);
    // The cast picks the path constructor; a bare nullptr would fit other pointer overloads as
    // well.
    EXPECT_EQ(BDirectory(static_cast<const char*>(nullptr)).InitCheck(), B_BAD_VALUE);
    EXPECT_EQ(BNode(&fDirectory, "none/below").InitCheck(), B_ENTRY_NOT_FOUND);
}

// The entry follows its file: after the rename and the move it names "folder/renamed", and its
// parent is the folder. Renaming onto a name in use is refused and leaves the entry as it was.
// Once removed, the entry can still be asked whether it exists.
TEST_F(DirectoryTest, EntriesMoveRenameAndGo) {
    BEntry entry(&fDirectory, "file");
    ASSERT_EQ(entry.InitCheck(), B_OK);
    EXPECT_TRUE(entry.Exists());
    EXPECT_EQ(entry.Rename("link"), B_FILE_EXISTS);
    EXPECT_EQ(entry.Rename("renamed"), B_OK);
    EXPECT_TRUE(fs::exists(fDir / "renamed"));
    BDirectory folder(&fDirectory, "folder");
    EXPECT_EQ(entry.MoveTo(&folder), B_OK);
    EXPECT_TRUE(fs::exists(fDir / "folder/renamed"));
    BEntry parent;
    EXPECT_EQ(entry.GetParent(&parent), B_OK);
    EXPECT_TRUE(parent == BEntry((fDir / "folder").c_str()));
    EXPECT_EQ(entry.Remove(), B_OK);
    EXPECT_FALSE(entry.Exists());
    // An entry whose directory is missing cannot be.
    EXPECT_EQ(BEntry((fDir / "no/such").c_str()).InitCheck(), B_ENTRY_NOT_FOUND);
    EXPECT_EQ(BEntry("/").GetParent(&parent), B_ENTRY_NOT_FOUND);
}

TEST_F(DirectoryTest, RefsNameTheEntryByItsDirectoryNode) {
    entry_ref ref;
    ASSERT_EQ(get_ref_for_path((fDir / "file").c_str(), &ref), B_OK);
    EXPECT_STREQ(ref.name, "file");
    struct stat info;
    // The node and device numbers come straight from the system, as an independent check of what
    // the ref holds.
    stat(Root().c_str(), &info);
    EXPECT_EQ(ref.directory, info.st_ino);
    EXPECT_EQ(ref.device, info.st_dev);
    entry_ref copy = ref;
    EXPECT_TRUE(copy == ref);
    EXPECT_EQ(copy.set_name("other"), B_OK);
    EXPECT_TRUE(copy != ref);
    // A ref's name is a single leaf, so one with a slash is rejected.
    EXPECT_EQ(copy.set_name("a/b"), B_BAD_VALUE);
    BPath path(&ref);
    EXPECT_EQ(std::string(path.Path()), Root() + "/file");
    BFile file(&ref, B_READ_ONLY);
    char data[4];
    EXPECT_EQ(file.Read(data, 4), 4);
    // A ref to a directory no ref was made for, or one that has gone, leads nowhere.
    entry_ref unknown(info.st_dev, 1, "x");
    EXPECT_EQ(BEntry(&unknown).InitCheck(), B_ENTRY_NOT_FOUND);
}

}  // namespace
