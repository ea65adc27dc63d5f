/*
 * Runs the preference store against real files in a settings directory that is fresh for each
 * test. A test fills a BOption through its setters, calls ApplyUpdates to write the file, then
 * builds another BOption on the same name, whose constructor reads that file, to see what was
 * really stored. Setters raise GeneralException when a key holds another type, while ApplyUpdates
 * answers with a status. Further tests change or damage the file behind a store, make its write
 * fail, or write it from several stores and processes at once.
 */
#include "ConfigHome.h"

#include <BOption.h>
#include <GeneralException.h>

#include <cstdlib>
#include <functional>
#include <string>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

// A bare file name: the store resolves it against XDG_CONFIG_HOME, which the fixture points at its
// temporary directory.
const char* const kFile = "Korvalint.prefs";

class BOptionTest : public ConfigHomeTest {};

// The value starts at -1 so that a getter that leaves its output alone can be told from one that
// stores the default of 0.
float FloatOf(const BOption& store, const char* key) {
    float value = -1;
    store.GetFloat(key, &value);
    return value;
}

// The getter hands over a buffer that the caller must free, so the text is copied out first. A
// null result becomes "<null>", which keeps an absent key apart from an empty string.
std::string StringOf(const BOption& store, const char* key) {
    char* value = nullptr;
    store.GetString(key, &value);
    std::string text = value ? value : "<null>";
    free(value);
    return text;
}

// Starts from true, so a false for an absent key shows that the getter wrote its default.
bool BoolOf(const BOption& store, const char* key) {
    bool value = true;
    store.GetBool(key, &value);
    return value;
}

TEST_F(BOptionTest, FirstUseReadsDefaultsAndApplyCreatesTheFile) {
    BOption store(kFile);
    EXPECT_EQ(store.what, uint32('pref'));
    EXPECT_TRUE(store.IsEmpty());
    EXPECT_EQ(FloatOf(store, "Standard Property Editor_Top"), 0.0f);
    EXPECT_FALSE(BoolOf(store, "Grid"));
    EXPECT_EQ(StringOf(store, "Theme"), "<null>");

    EXPECT_EQ(store.ApplyUpdates(), B_OK);
    // Comparing the whole listing checks two things: an empty store is written too, and no
    // temporary file is left beside it.
    EXPECT_EQ(Entries(), std::vector<std::string>{kFile});
}

TEST_F(BOptionTest, ValuesShowAtOnceAndInOtherStoresOnlyAfterApply) {
    BOption store(kFile);
    store.SetFloat("Left", 12.5f);
    store.SetBool("Grid", true);
    store.SetString("Theme", "dark");
    EXPECT_EQ(FloatOf(store, "Left"), 12.5f);
    EXPECT_TRUE(BoolOf(store, "Grid"));
    EXPECT_EQ(StringOf(store, "Theme"), "dark");

    // This temporary store reads the disk, where nothing has been written yet, so it shows that
    // the setters change memory alone.
    EXPECT_TRUE(BOption(kFile).IsEmpty());

    ASSERT_EQ(store.ApplyUpdates(), B_OK);
    BOption second(kFile);
    EXPECT_EQ(FloatOf(second, "Left"), 12.5f);
    EXPECT_TRUE(BoolOf(second, "Grid"));
    EXPECT_EQ(StringOf(second, "Theme"), "dark");
}

TEST_F(BOptionTest, SettingAKeyTwiceKeepsOneValue) {
    BOption store(kFile);
    store.SetFloat("Left", 1);
    store.SetFloat("Left", 2);
    store.SetBool("Grid", true);
    store.SetBool("Grid", false);
    store.SetString("Theme", "dark");
    store.SetString("Theme", "light");

    // Adding to a BMessage under an existing name appends a value, so a setter that merely added
    // would give a count of 2 here.
    for (const char* key : {"Left", "Grid", "Theme"}) {
        type_code type = 0;
        int32 count = 0;
        ASSERT_EQ(store.GetInfo(key, &type, &count), B_OK) << key;
        EXPECT_EQ(count, 1) << key;
    }
    EXPECT_EQ(FloatOf(store, "Left"), 2.0f);
    EXPECT_FALSE(BoolOf(store, "Grid"));
    EXPECT_EQ(StringOf(store, "Theme"), "light");
}

// One setter call on a key that already holds a float, with the message and place its exception
// must carry.
struct WrongTypeCase {
    const char* name;
    std::function<void(BOption&)> set;
    const char* message;
    const char* place;
};

TEST_F(BOptionTest, SettingAKeyOfAnotherTypeRaisesTheAddErrorAndKeepsTheValue) {
    const WrongTypeCase cases[] = {
        {"bool", [](BOption& s) { s.SetBool("Key", true); }, "AddBool errors", "BOption::SetBool"},
        {"string", [](BOption& s) { s.SetString("Key", "x"); }, "AddString errors",
            "BOption::SetString"},
    };
    // No case calls ApplyUpdates, so each new store starts empty and nothing carries over from the
    // case before.
    for (const auto& test : cases) {
        BOption store(kFile);
        store.SetFloat("Key", 4.5f);
        try {
            test.set(store);
            // Reached when the setter returns normally. It records the failure without leaving the
            // loop, so the checks below and the remaining cases still run.
            ADD_FAILURE() << test.name << ": nothing raised";
        } catch (const GeneralException& exception) {
            EXPECT_EQ(exception.fMessage, test.message) << test.name;
            EXPECT_EQ(exception.fPlace, test.place) << test.name;
        }
        // The old value must not be removed before the clash is found: the key still reads 4.5 and
        // is the one name in the store.
        EXPECT_EQ(FloatOf(store, "Key"), 4.5f) << test.name;
        EXPECT_EQ(store.CountNames(B_ANY_TYPE), 1) << test.name;
    }
}

// The cases above start from a float key, so the float setter needs a key of another type for its
// own clash.
TEST_F(BOptionTest, SettingAFloatOnABoolKeyRaisesAddFloatErrors) {
    BOption store(kFile);
    store.SetBool("Key", true);
    try {
        store.SetFloat("Key", 1);
        ADD_FAILURE() << "nothing raised";
    } catch (const GeneralException& exception) {
        EXPECT_EQ(exception.fMessage, "AddFloat errors");
        EXPECT_EQ(exception.fPlace, "BOption::SetFloat");
    }
    EXPECT_TRUE(BoolOf(store, "Key"));
}

TEST_F(BOptionTest, ShorterRewriteReadsBackExactly) {
    {
        BOption store(kFile);
        for (int i = 0; i < 20; i++)
            store.SetString(("Key" + std::to_string(i)).c_str(), "a fairly long value");
        ASSERT_EQ(store.ApplyUpdates(), B_OK);
    }
    {
        // This store first reads the twenty long values, then replaces each with an empty string,
        // so the new record is shorter than the file it replaces.
        BOption store(kFile);
        for (int i = 0; i < 20; i++)
            store.SetString(("Key" + std::to_string(i)).c_str(), "");
        ASSERT_EQ(store.ApplyUpdates(), B_OK);
    }
    BOption reread(kFile);
    EXPECT_EQ(reread.CountNames(B_ANY_TYPE), 20);
    // Unlike GetString, FindString gives a pointer into the message, which must not be freed.
    const char* value = nullptr;
    ASSERT_EQ(reread.FindString("Key19", &value), B_OK);
    EXPECT_STREQ(value, "");
    // A reader skips bytes after the record, so leftovers of the longer file would not show in the
    // values. The file size reveals them.
    EXPECT_EQ(ReadFile(PathOf(kFile)).size(), static_cast<size_t>(reread.FlattenedSize()));
}

TEST_F(BOptionTest, OtherOwnersKeysSurviveAReadModifyWrite) {
    {
        BOption host(kFile);
        host.SetString("Host_LastProject", "/home/me/app");
        host.SetBool("Host_Grid", true);
        ASSERT_EQ(host.ApplyUpdates(), B_OK);
    }
    {
        // The window's store sets a single key, so the two host keys can reach the new file just
        // by having been read from the old one.
        BOption window(kFile);
        window.SetFloat("Standard Property Editor_Top", 80);
        ASSERT_EQ(window.ApplyUpdates(), B_OK);
    }
    BOption reread(kFile);
    EXPECT_EQ(StringOf(reread, "Host_LastProject"), "/home/me/app");
    EXPECT_TRUE(BoolOf(reread, "Host_Grid"));
    EXPECT_EQ(FloatOf(reread, "Standard Property Editor_Top"), 80.0f);
}

TEST_F(BOptionTest, FileWithoutAMessageReadsEmptyAndIsOverwritten) {
    // The second round starts from the valid file that the first one wrote, and WriteFile replaces
    // it before the store is built.
    for (const std::string& bytes : {std::string(), std::string("not a flattened message")}) {
        WriteFile(PathOf(kFile), bytes);
        BOption store(kFile);
        EXPECT_TRUE(store.IsEmpty()) << bytes;
        EXPECT_EQ(store.what, uint32('pref')) << bytes;
        store.SetFloat("Left", 7);
        ASSERT_EQ(store.ApplyUpdates(), B_OK);
        EXPECT_EQ(FloatOf(BOption(kFile), "Left"), 7.0f) << bytes;
    }
}

TEST_F(BOptionTest, BytesAfterTheRecordAreIgnored) {
    BMessage stored('pref');
    stored.AddFloat("Left", 9);
    // The record is made with a plain BMessage, so the test knows exactly where it ends and the
    // tail begins.
    std::string bytes(stored.FlattenedSize(), '\0');
    ASSERT_EQ(stored.Flatten(bytes.data(), bytes.size()), B_OK);
    WriteFile(PathOf(kFile), bytes + "an old, longer tail");

    BOption store(kFile);
    EXPECT_EQ(store.CountNames(B_ANY_TYPE), 1);
    EXPECT_EQ(FloatOf(store, "Left"), 9.0f);
}

std::string FlatOf(const BMessage& message) {
    std::string bytes(message.FlattenedSize(), '\0');
    // A gtest ASSERT returns without a value and so cannot be used in a function that returns one;
    // hence EXPECT.
    EXPECT_EQ(message.Flatten(bytes.data(), bytes.size()), B_OK);
    return bytes;
}

// A store writes the same bytes whether the file still holds what the store read or wrote, or
// was rewritten meanwhile: here with bytes after its record, which change nothing it holds but
// make the store read it again. Either way the keys it set go last, in key order.
class BOptionRewriteTest : public BOptionTest, public testing::WithParamInterface<bool> {};

TEST_P(BOptionRewriteTest, ChangedKeysGoLastInKeyOrder) {
    const bool rewritten = GetParam();
    // Adds four bytes behind the record in the rewritten case and does nothing in the other, so
    // both cases expect the same bytes.
    auto rewrite = [&] {
        if (rewritten)
            WriteFile(PathOf(kFile), ReadFile(PathOf(kFile)) + "tail");
    };
    {
        BOption first(kFile);
        first.SetFloat("A", 1);
        first.SetFloat("B", 2);
        first.SetString("C", "c");
        ASSERT_EQ(first.ApplyUpdates(), B_OK);
    }
    BOption store(kFile);
    store.SetFloat("D", 4);
    store.SetFloat("B", 5);
    rewrite();
    ASSERT_EQ(store.ApplyUpdates(), B_OK);
    // The file held A, B, C and the store set D, then B. The untouched A and C keep their places,
    // and the changed keys follow sorted: A, C, B, D.
    BMessage expected('pref');
    expected.AddFloat("A", 1);
    expected.AddString("C", "c");
    expected.AddFloat("B", 5);
    expected.AddFloat("D", 4);
    EXPECT_EQ(ReadFile(PathOf(kFile)), FlatOf(expected));

    // The same store goes on after its write, and B and D no longer count as changed. The order
    // becomes C, B, D, A; were they still pending, A would come before them.
    store.SetFloat("A", 7);
    rewrite();
    ASSERT_EQ(store.ApplyUpdates(), B_OK);
    expected.RemoveName("A");
    expected.AddFloat("A", 7);
    EXPECT_EQ(ReadFile(PathOf(kFile)), FlatOf(expected));
}

INSTANTIATE_TEST_SUITE_P(File, BOptionRewriteTest, testing::Bool(),
    [](const testing::TestParamInfo<bool>& info) {
        return info.param ? "RewrittenMeanwhile" : "AsTheStoreLeftIt";
    });

TEST_F(BOptionTest, MissingSettingsDirectoryGivesAnEmptyStoreThatCannotBeWritten) {
    // Replaces the fixture's setting with a directory that does not exist. TearDown puts the
    // earlier value back.
    setenv("XDG_CONFIG_HOME", (fDir / "missing").c_str(), 1);
    BOption store(kFile);
    EXPECT_TRUE(store.IsEmpty());
    store.SetFloat("Left", 1);
    EXPECT_NE(store.ApplyUpdates(), B_OK);
    EXPECT_FALSE(std::filesystem::exists(fDir / "missing"));
}

TEST_F(BOptionTest, WriteFailingUnderAFileSizeLimitLeavesTheOldFileWhole) {
    {
        BOption store(kFile);
        for (int i = 0; i < 10; i++)
            store.SetFloat(("Key" + std::to_string(i)).c_str(), static_cast<float>(i));
        store.SetString("Host_LastProject", "/home/me/app");
        ASSERT_EQ(store.ApplyUpdates(), B_OK);
    }
    const std::string before = ReadFile(PathOf(kFile));

    // The size limit holds for a whole process and a lowered hard limit cannot be raised again
    // without privilege, so it is set in a child.
    const pid_t child = fork();
    ASSERT_NE(child, -1);
    if (child == 0) {
        // The write must fail with an error, not end the process.
        signal(SIGXFSZ, SIG_IGN);
        // Sixteen bytes, far less than the 4096 characters stored below, so the new content cannot
        // be written in full.
        const rlimit limit = {16, 16};
        setrlimit(RLIMIT_FSIZE, &limit);
        BOption store(kFile);
        store.SetString("Big", std::string(4096, 'x').c_str());
        // The child's gtest results would not reach the parent, so the exit status carries the
        // answer: 0 when the write failed as wanted. _exit also skips the exit handlers inherited
        // from the parent.
        _exit(store.ApplyUpdates() == B_OK ? 1 : 0);
    }
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 0) << "the write did not report its failure";

    EXPECT_EQ(ReadFile(PathOf(kFile)), before);
    EXPECT_EQ(Entries(), std::vector<std::string>{kFile});
    BOption reread(kFile);
    // Ten floats and one string; the child's "Big" is not among them.
    EXPECT_EQ(reread.CountNames(B_ANY_TYPE), 11);
    for (int i = 0; i < 10; i++)
        EXPECT_EQ(FloatOf(reread, ("Key" + std::to_string(i)).c_str()), static_cast<float>(i));
    EXPECT_EQ(StringOf(reread, "Host_LastProject"), "/home/me/app");
}

}  // namespace

namespace {

// Two stores that read the file before either wrote: each write keeps the other's keys.
TEST_F(BOptionTest, StoresSharingTheFileKeepEachOthersKeys) {
    // Both stores are empty at this point. When tool writes second, Editor_Left can come from
    // nowhere but a new read of the file.
    BOption editor(kFile);
    BOption tool(kFile);
    editor.SetFloat("Editor_Left", 10);
    tool.SetFloat("Tool_Left", 20);
    ASSERT_EQ(editor.ApplyUpdates(), B_OK);
    ASSERT_EQ(tool.ApplyUpdates(), B_OK);
    // A key both set: the later write wins, as it did.
    editor.SetFloat("Tool_Left", 30);
    ASSERT_EQ(editor.ApplyUpdates(), B_OK);

    BOption reread(kFile);
    EXPECT_EQ(FloatOf(reread, "Editor_Left"), 10.0f);
    EXPECT_EQ(FloatOf(reread, "Tool_Left"), 30.0f);
    EXPECT_EQ(reread.CountNames(B_ANY_TYPE), 2);
    // A store holds what it wrote, the other store's keys included.
    EXPECT_EQ(FloatOf(tool, "Tool_Left"), 20.0f);
    EXPECT_EQ(FloatOf(tool, "Editor_Left"), 10.0f);
}

// Processes that each write their own keys many times at once: without the lock, a write
// based on a stale read drops the keys another process wrote in between.
TEST_F(BOptionTest, ConcurrentProcessesLoseNoKeys) {
    const int kProcesses = 4;
    const int kRounds = 40;
    std::vector<pid_t> children;
    for (int p = 0; p < kProcesses; p++) {
        pid_t child = fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            for (int round = 0; round < kRounds; round++) {
                // A new store in each round makes each of the 160 writes a full cycle of read,
                // change and write, under a key no other round uses.
                BOption store(kFile);
                store.SetFloat(("P" + std::to_string(p) + "_" + std::to_string(round)).c_str(),
                    static_cast<float>(round));
                if (store.ApplyUpdates() != B_OK)
                    _exit(1);
            }
            _exit(0);
        }
        children.push_back(child);
    }
    // The waiting starts after all four children have been forked, so that their writes can
    // overlap.
    for (pid_t child : children) {
        int status = -1;
        ASSERT_EQ(waitpid(child, &status, 0), child);
        EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
    }
    BOption reread(kFile);
    EXPECT_EQ(reread.CountNames(B_ANY_TYPE), kProcesses * kRounds);
    EXPECT_EQ(Entries(), std::vector<std::string>{kFile});
}

}  // namespace
