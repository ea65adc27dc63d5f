// Damaged preferences files, made on disk: each gives an empty store without a crash, and the
// next ApplyUpdates either writes a good file or reports why it could not.
#include "ConfigHome.h"

#include <BOption.h>

#include <algorithm>
#include <filesystem>
#include <random>
#include <string>
#include <vector>

#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

const char* const kFile = "Korvalint.prefs";

class PreferencesFaultTest : public ConfigHomeTest {
protected:
    // A store as a window and the host leave it.
    static std::string GoodStore() {
        BMessage stored('pref');
        stored.AddFloat("Standard Property Editor_Top", 80);
        stored.AddFloat("Standard Property Editor_Left", 20);
        stored.AddBool("Host_Grid", true);
        stored.AddString("Host_LastProject", "/home/me/app");
        std::string bytes(stored.FlattenedSize(), '\0');
        stored.Flatten(bytes.data(), bytes.size());
        return bytes;
    }

    // The store read from the file is empty; after one change, ApplyUpdates writes a file that a
    // fresh store reads back as exactly that change.
    void ExpectEmptyThenRewritten(const std::string& what) {
        BOption store(kFile);
        ASSERT_TRUE(store.IsEmpty()) << what;
        ASSERT_EQ(store.what, uint32('pref')) << what;
        store.SetFloat("Left", 7);
        ASSERT_EQ(store.ApplyUpdates(), B_OK) << what;

        BOption reread(kFile);
        float left = 0;
        reread.GetFloat("Left", &left);
        EXPECT_EQ(reread.CountNames(B_ANY_TYPE), 1) << what;
        EXPECT_EQ(left, 7.0f) << what;
        EXPECT_EQ(Entries(), std::vector<std::string>{kFile}) << what;
    }
};

TEST_F(PreferencesFaultTest, PathThatIsADirectoryGivesAnEmptyStoreAndAFailedWrite) {
    std::filesystem::create_directory(PathOf(kFile));

    BOption store(kFile);
    EXPECT_TRUE(store.IsEmpty());
    store.SetFloat("Left", 7);
    store.SetString("Theme", "dark");

    EXPECT_NE(store.ApplyUpdates(), B_OK);
    EXPECT_TRUE(std::filesystem::is_directory(PathOf(kFile)));
    // The temporary file the write went to is gone again.
    EXPECT_EQ(Entries(), std::vector<std::string>{kFile});
    float left = 0;
    store.GetFloat("Left", &left);
    EXPECT_EQ(left, 7.0f);
}

TEST_F(PreferencesFaultTest, PathThatIsAFifoIsNotReadAndTheWriteReplacesIt) {
    // Opened for reading, a FIFO without a writer would block the constructor for good.
    ASSERT_EQ(mkfifo(PathOf(kFile).c_str(), 0600), 0);
    ExpectEmptyThenRewritten("a FIFO");
    EXPECT_TRUE(std::filesystem::is_regular_file(PathOf(kFile)));
}

TEST_F(PreferencesFaultTest, TemporaryFilesOfGoneWritersAreRemovedByTheNextWrite) {
    // A process that has ended and been reaped stands for a writer killed before its rename.
    pid_t gone = fork();
    ASSERT_GE(gone, 0);
    if (gone == 0)
        _exit(0);
    ASSERT_EQ(waitpid(gone, nullptr, 0), gone);
    const std::string goneFile = std::string(kFile) + ".tmp-" + std::to_string(gone) + "-0";
    // The parent of the test runs on: its file may still be renamed into place.
    const std::string liveFile = std::string(kFile) + ".tmp-" + std::to_string(getppid()) + "-3";
    const std::string otherFile = "Other.prefs.tmp-" + std::to_string(gone) + "-0";
    for (const std::string& name : {goneFile, liveFile, otherFile})
        WriteFile(PathOf(name.c_str()), "partial");

    BOption store(kFile);
    store.SetFloat("Left", 7);
    ASSERT_EQ(store.ApplyUpdates(), B_OK);
    std::vector<std::string> names = Entries();
    std::sort(names.begin(), names.end());
    EXPECT_EQ(names, (std::vector<std::string>{kFile, liveFile, otherFile}));
}

TEST_F(PreferencesFaultTest, EveryTruncationOfAStoreReadsEmpty) {
    const std::string good = GoodStore();
    for (size_t length = 0; length < good.size(); length++) {
        WriteFile(PathOf(kFile), good.substr(0, length));
        ExpectEmptyThenRewritten("cut to " + std::to_string(length) + " bytes");
    }
}

TEST_F(PreferencesFaultTest, RandomBytesReadEmpty) {
    std::mt19937 random(77);
    const std::string header = GoodStore().substr(0, 8);  // magic and version
    for (int i = 0; i < 200; i++) {
        std::string bytes(std::uniform_int_distribution<size_t>(1, 300)(random), '\0');
        for (char& byte : bytes)
            byte = static_cast<char>(std::uniform_int_distribution<int>(0, 255)(random));
        // Half of them start like a record, so that the reader gets past its first check.
        if (i % 2 == 0)
            bytes.replace(0, std::min(bytes.size(), header.size()), header);
        WriteFile(PathOf(kFile), bytes);
        ExpectEmptyThenRewritten("random file " + std::to_string(i));
    }
}

}  // namespace
