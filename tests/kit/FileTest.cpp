/*
 * Checks BFile against real files in a scratch directory, and the function that turns errno values
 * into status codes. Most file tests write content by path with the fixture's helpers, act on it
 * through a BFile, and then look at the results through the handle, by path, or both. Reading back
 * by path means that BFile's own Read does not have to vouch for its Write. Failed calls are
 * expected to return a status code, and a failed open must also leave that status in InitCheck.
 * The errno test at the end touches no file.
 */
#include <ErrnoStatus.h>
#include <File.h>

#include <gtest/gtest.h>

#include <cerrno>
#include <filesystem>
#include <iterator>
#include <string>
#include <sys/stat.h>
#include <unistd.h>

#include "TempDir.h"

namespace {

namespace fs = std::filesystem;

class FileTest : public testing::Test {
protected:
    // The string is returned by value, so a c_str() taken from it lasts only to the end of the
    // full expression. Pass it straight to a call and don't keep the pointer.
    std::string PathOf(const char* leaf) const { return fDir / leaf; }
    void Put(const char* leaf, const std::string& content) const {
        WriteFile(PathOf(leaf), content);
    }
    std::string Content(const char* leaf) const { return ReadFile(PathOf(leaf)); }

    // Google Test builds a new fixture object for each test, so tests can reuse leaf names such as
    // "file" without meeting each other's content.
    TempDir fDir;
};

// "XY" written at position 0 of "hello" replaces two bytes and gives "XYllo"; after truncation
// only "XY" is left, and from the end it becomes "helloXY". The refused rows must leave "hello"
// whole, so a read-only open with the erase flag has to fail before anything is truncated.
TEST_F(FileTest, OpenModesTreatExistingContentAsTheirFlagsSay) {
    struct Case {
        const char* what;
        uint32 mode;
        status_t status;
        const char* content;  // after writing "XY" at the opening position
    } cases[] = {
        {"create keeps content", B_READ_WRITE | B_CREATE_FILE, B_OK, "XYllo"},
        {"write only keeps content", B_WRITE_ONLY, B_OK, "XYllo"},
        {"erase truncates", B_WRITE_ONLY | B_CREATE_FILE | B_ERASE_FILE, B_OK, "XY"},
        {"open at end appends", B_READ_WRITE | B_OPEN_AT_END, B_OK, "helloXY"},
        {"fail if exists", B_READ_WRITE | B_CREATE_FILE | B_FAIL_IF_EXISTS, B_FILE_EXISTS, "hello"},
        {"erase needs write access", B_READ_ONLY | B_ERASE_FILE, B_BAD_VALUE, "hello"},
        {"no such access mode", 3, B_BAD_VALUE, "hello"},
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(test.what);
        // Writing the file anew in each round keeps one row's change out of the next: without it,
        // the row after "helloXY" would start from seven bytes.
        Put("file", "hello");
        BFile file;
        EXPECT_EQ(file.SetTo(PathOf("file").c_str(), test.mode), test.status);
        EXPECT_EQ(file.InitCheck(), test.status);
        if (test.status == B_OK)
            EXPECT_EQ(file.Write("XY", 2), 2);
        else
            EXPECT_LT(file.Write("XY", 2), 0);
        file.Unset();
        EXPECT_EQ(Content("file"), test.content);
    }
}

TEST_F(FileTest, CreateMakesAMissingFileEmpty) {
    BFile file(PathOf("new").c_str(), B_READ_WRITE | B_CREATE_FILE);
    ASSERT_EQ(file.InitCheck(), B_OK);
    // Starting at -1 keeps a GetSize that never stores anything from passing as an empty file.
    off_t size = -1;
    EXPECT_EQ(file.GetSize(&size), B_OK);
    EXPECT_EQ(size, 0);
    // The mask keeps the nine permission bits, which must be 0644: read and write for the owner,
    // read for group and others.
    EXPECT_EQ(fs::status(PathOf("new")).permissions() & fs::perms::all,
        fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read |
            fs::perms::others_read);
}

// One BFile goes through all the failures, so each SetTo has to report its own status and not the
// one before. The create flag makes only the last part of a path: with "no/dir" missing, the open
// still fails.
TEST_F(FileTest, OpeningFailuresGiveTheirStatus) {
    BFile file;
    EXPECT_EQ(file.SetTo(PathOf("missing").c_str(), B_READ_ONLY), B_ENTRY_NOT_FOUND);
    EXPECT_EQ(
        file.SetTo(PathOf("no/dir/file").c_str(), B_READ_WRITE | B_CREATE_FILE), B_ENTRY_NOT_FOUND);
    // The cast gives the null pointer the type of a path, which settles the overload of SetTo.
    EXPECT_EQ(file.SetTo(static_cast<const char*>(nullptr), B_READ_ONLY), B_BAD_VALUE);
    Put("plain", "x");
    // A regular file used as a parent directory is told apart from a missing entry.
    EXPECT_EQ(file.SetTo(PathOf("plain/child").c_str(), B_READ_ONLY), B_NOT_A_DIRECTORY);
}

// On Linux, open() accepts a directory for reading and refuses it only for writing. The read-only
// case therefore needs a check of its own to arrive at B_IS_A_DIRECTORY, while the read-write case
// can get it from open() itself.
TEST_F(FileTest, ADirectoryIsNoReadableFile) {
    ASSERT_TRUE(fs::create_directory(PathOf("dir")));
    BFile file(PathOf("dir").c_str(), B_READ_ONLY);
    EXPECT_EQ(file.InitCheck(), B_IS_A_DIRECTORY);
    char byte;
    EXPECT_LT(file.Read(&byte, 1), 0);
    EXPECT_FALSE(file.IsReadable());
    EXPECT_EQ(BFile(PathOf("dir").c_str(), B_READ_WRITE).InitCheck(), B_IS_A_DIRECTORY);
}

// Covers both ways to have no open file: never opened, and opened in vain. Although the second
// failed because of a missing entry, later calls answer B_NO_INIT and don't repeat the reason for
// the failed open.
TEST_F(FileTest, AnUnopenedFileFailsEveryCallCleanly) {
    BFile never;
    BFile failed(PathOf("missing").c_str(), B_READ_ONLY);
    for (BFile* file : {&never, &failed}) {
        char buffer[4];
        off_t size;
        EXPECT_EQ(file->Read(buffer, 4), B_NO_INIT);
        EXPECT_EQ(file->Write("abcd", 4), B_NO_INIT);
        EXPECT_EQ(file->ReadAt(0, buffer, 4), B_NO_INIT);
        EXPECT_EQ(file->WriteAt(0, "abcd", 4), B_NO_INIT);
        EXPECT_EQ(file->Seek(0, SEEK_SET), B_NO_INIT);
        EXPECT_EQ(file->Position(), B_NO_INIT);
        EXPECT_EQ(file->GetSize(&size), B_NO_INIT);
        EXPECT_EQ(file->SetSize(0), B_NO_INIT);
        EXPECT_EQ(file->Reserve(0, 4), B_NO_INIT);
        EXPECT_EQ(file->Sync(), B_NO_INIT);
        struct stat status;
        EXPECT_EQ(file->GetStat(&status), B_NO_INIT);
        EXPECT_EQ(file->SetPermissions(0600), B_NO_INIT);
        EXPECT_EQ(file->SetOwner(getuid()), B_NO_INIT);
        EXPECT_EQ(file->SetGroup(getgid()), B_NO_INIT);
        EXPECT_FALSE(file->IsReadable());
        EXPECT_FALSE(file->IsWritable());
    }
}

TEST_F(FileTest, StatAndPermissionsAreThoseOfTheOpenFile) {
    Put("file", "0123456789");
    BFile file(PathOf("file").c_str(), B_READ_WRITE);
    // The mask 07777 used below drops the file type bits from st_mode, so that only the
    // permissions are compared with 0640.
    ASSERT_EQ(file.SetPermissions(0640), B_OK);
    // Setting the process's own user and group works without root rights, so the test can run as
    // an ordinary user.
    ASSERT_EQ(file.SetOwner(getuid()), B_OK);
    ASSERT_EQ(file.SetGroup(getgid()), B_OK);
    struct stat status;
    ASSERT_EQ(file.GetStat(&status), B_OK);
    EXPECT_EQ(status.st_mode & 07777, 0640u);
    EXPECT_EQ(status.st_size, 10);
    struct stat byPath;
    ASSERT_EQ(stat(PathOf("file").c_str(), &byPath), 0);
    // Equal inode numbers show that the handle and the path name the same file, so the mode read
    // by path is the one set through the handle.
    EXPECT_EQ(status.st_ino, byPath.st_ino);
    EXPECT_EQ(byPath.st_mode & 07777, 0640u);
}

TEST_F(FileTest, ReadAtAndWriteAtLeaveThePosition) {
    Put("file", "0123456789");
    BFile file(PathOf("file").c_str(), B_READ_WRITE);
    ASSERT_EQ(file.Seek(3, SEEK_SET), 3);
    char buffer[8] = {};
    // Eight bytes are asked for at offset 6 of a ten-byte file: only four are left, and a short
    // read returns that count rather than an error.
    EXPECT_EQ(file.ReadAt(6, buffer, sizeof(buffer)), 4);
    EXPECT_EQ(std::string(buffer, 4), "6789");
    EXPECT_EQ(file.WriteAt(0, "ab", 2), 2);
    EXPECT_EQ(file.Position(), 3);
    // The position is still 3 after ReadAt and WriteAt, so this gets "34" and moves on to 5.
    EXPECT_EQ(file.Read(buffer, 2), 2);
    EXPECT_EQ(std::string(buffer, 2), "34");
    EXPECT_EQ(file.Position(), 5);
    // An offset past the end yields zero bytes, not a failure.
    EXPECT_EQ(file.ReadAt(20, buffer, 2), 0);
    EXPECT_EQ(Content("file"), "ab23456789");
}

// From 4, two onwards is 6, and one before the end of ten bytes is 9. Going back 20 from there
// would give -11, so it is refused and the position stays at 9.
TEST_F(FileTest, SeekReturnsTheNewPositionFromEachOrigin) {
    Put("file", "0123456789");
    BFile file(PathOf("file").c_str(), B_READ_ONLY);
    EXPECT_EQ(file.Seek(4, SEEK_SET), 4);
    EXPECT_EQ(file.Seek(2, SEEK_CUR), 6);
    EXPECT_EQ(file.Seek(-1, SEEK_END), 9);
    EXPECT_EQ(file.Seek(-20, SEEK_CUR), B_BAD_VALUE);
    EXPECT_EQ(file.Position(), 9);
    EXPECT_EQ(file.Seek(0, 7), B_BAD_VALUE);
}

TEST_F(FileTest, SizeFollowsWritesAndSetSize) {
    BFile file(PathOf("file").c_str(), B_READ_WRITE | B_CREATE_FILE);
    off_t size = -1;
    // The new file is empty, so one byte at offset 100 makes it 101 bytes long, counting the gap
    // before it.
    EXPECT_EQ(file.WriteAt(100, "x", 1), 1);
    EXPECT_EQ(file.GetSize(&size), B_OK);
    EXPECT_EQ(size, 101);
    EXPECT_EQ(file.SetSize(10), B_OK);
    EXPECT_EQ(file.GetSize(&size), B_OK);
    EXPECT_EQ(size, 10);
    EXPECT_EQ(file.GetSize(nullptr), B_BAD_VALUE);
}

TEST_F(FileTest, ReservedRoomKeepsSizeAndContentUntilSetSizeFreesIt) {
    Put("file", "data");
    BFile file(PathOf("file").c_str(), B_READ_WRITE);
    const off_t room = 1 << 20;
    // A file system may be unable to set room aside. That answer skips the test, while another
    // error fails it below.
    const status_t status = file.Reserve(4, room);
    if (status == B_UNSUPPORTED)
        GTEST_SKIP() << "the file system reserves no room";
    ASSERT_EQ(status, B_OK);
    struct stat info;
    ASSERT_EQ(file.GetStat(&info), B_OK);
    EXPECT_EQ(info.st_size, 4);
    // On Linux st_blocks counts units of 512 bytes whatever the block size of the file system, so
    // 1 MiB of room shows as at least 2048 of them, although st_size stays 4.
    EXPECT_GE(info.st_blocks * 512, room);
    EXPECT_EQ(Content("file"), "data");

    // Setting the size the file already has must not be skipped as a no-op: it is what gives back
    // the room reserved past the end.
    EXPECT_EQ(file.SetSize(4), B_OK);
    ASSERT_EQ(file.GetStat(&info), B_OK);
    EXPECT_LT(info.st_blocks * 512, room);
    EXPECT_EQ(file.Reserve(8, 4), B_BAD_VALUE);
    EXPECT_EQ(file.Reserve(-1, 4), B_BAD_VALUE);
}

TEST_F(FileTest, SyncedBytesAreSeenThroughAnotherHandle) {
    // The writer has to come first, since it creates the file that the reader opens without the
    // create flag. Each handle has its own position, so the reader starts at 0 however far the
    // writer has got.
    BFile writer(PathOf("file").c_str(), B_WRITE_ONLY | B_CREATE_FILE);
    BFile reader(PathOf("file").c_str(), B_READ_ONLY);
    EXPECT_EQ(writer.Write("synced", 6), 6);
    EXPECT_EQ(writer.Sync(), B_OK);
    char buffer[6];
    EXPECT_EQ(reader.Read(buffer, 6), 6);
    EXPECT_EQ(std::string(buffer, 6), "synced");
}

// Here the file is open, so a call that its mode forbids gives B_FILE_ERROR and not the B_NO_INIT
// of an unopened one.
TEST_F(FileTest, AccessModeDecidesWhatMayBeDone) {
    Put("file", "data");
    BFile writeOnly(PathOf("file").c_str(), B_WRITE_ONLY);
    char byte;
    EXPECT_EQ(writeOnly.Read(&byte, 1), B_FILE_ERROR);
    EXPECT_TRUE(writeOnly.IsWritable());
    EXPECT_FALSE(writeOnly.IsReadable());
    BFile readOnly(PathOf("file").c_str(), B_READ_ONLY);
    EXPECT_EQ(readOnly.Write("x", 1), B_FILE_ERROR);
    EXPECT_TRUE(readOnly.IsReadable());
    EXPECT_FALSE(readOnly.IsWritable());
    EXPECT_EQ(Content("file"), "data");
}

// Listing the directory takes a descriptor too, and that one is counted as well. It adds the same
// to each call, so only differences between two results mean something.
int OpenDescriptors() {
    return static_cast<int>(
        std::distance(fs::directory_iterator("/proc/self/fd"), fs::directory_iterator()));
}

TEST_F(FileTest, DeletingAndReopeningCloseTheDescriptor) {
    Put("file", "x");
    int before = OpenDescriptors();
    {
        BFile file(PathOf("file").c_str(), B_READ_ONLY);
        EXPECT_EQ(OpenDescriptors(), before + 1);
        // Reopening must close the old descriptor: the count stays at one more than before, where
        // a leak would make it two. The end of the block then tests the destructor.
        file.SetTo(PathOf("file").c_str(), B_READ_WRITE);
        EXPECT_EQ(OpenDescriptors(), before + 1);
    }
    EXPECT_EQ(OpenDescriptors(), before);
}

// Zero is no error and maps to B_OK. Different errno values may share a status, as EIO and EPROTO
// do.
TEST(ErrnoStatusTest, PosixErrorsMapToPlatformStatuses) {
    struct Case {
        int error;
        status_t status;
    } cases[] = {
        {0, B_OK},
        {ENOENT, B_ENTRY_NOT_FOUND},
        {EACCES, B_PERMISSION_DENIED},
        {EFBIG, B_FILE_TOO_LARGE},
        {ENOSPC, B_DEVICE_FULL},
        {EISDIR, B_IS_A_DIRECTORY},
        {EEXIST, B_FILE_EXISTS},
        {EIO, B_IO_ERROR},
        {EPROTO, B_IO_ERROR},
    };
    for (const Case& test : cases)
        EXPECT_EQ(status_for_errno(test.error), test.status) << test.error;
}

}  // namespace
