// The preferences file stays the file its owner set up: a write keeps its permission bits and
// owner, and a file that is a symbolic link is written through the link to its target.
#include "ConfigHome.h"

#include <BOption.h>

#include <filesystem>
#include <string>
#include <sys/stat.h>
#include <unistd.h>

namespace {

namespace fs = std::filesystem;

const char* const kFile = "Korvalint.prefs";

class OptionFileIdentityTest : public ConfigHomeTest {
protected:
    // Writes one key through a fresh store, as a window does when it closes.
    static void WriteKey(const char* key, float value) {
        BOption store(kFile);
        store.SetFloat(key, value);
        ASSERT_EQ(store.ApplyUpdates(), B_OK);
    }

    static struct stat StatOf(const std::string& path) {
        struct stat status = {};
        EXPECT_EQ(stat(path.c_str(), &status), 0) << path;
        return status;
    }

    static float FloatIn(const char* key) {
        BOption store(kFile);
        float value = -1;
        store.GetFloat(key, &value);
        return value;
    }
};

TEST_F(OptionFileIdentityTest, AWriteKeepsThePermissionBitsOfTheFile) {
    for (mode_t mode : {0600, 0640, 0444, 0664}) {
        WriteKey("Left", 1);
        ASSERT_EQ(chmod(PathOf(kFile).c_str(), mode), 0);

        WriteKey("Left", static_cast<float>(mode));

        EXPECT_EQ(StatOf(PathOf(kFile)).st_mode & 07777, mode) << std::oct << mode;
        EXPECT_EQ(FloatIn("Left"), static_cast<float>(mode));
    }
}

TEST_F(OptionFileIdentityTest, AWriteKeepsTheOwnerAndGroupWhereAllowed) {
    if (geteuid() != 0)
        GTEST_SKIP() << "only a privileged process may give a file away";
    WriteKey("Left", 1);
    const uid_t nobody = 65534;
    ASSERT_EQ(chown(PathOf(kFile).c_str(), nobody, nobody), 0);
    ASSERT_EQ(chmod(PathOf(kFile).c_str(), 0600), 0);

    WriteKey("Left", 2);

    const struct stat status = StatOf(PathOf(kFile));
    EXPECT_EQ(status.st_uid, nobody);
    EXPECT_EQ(status.st_gid, nobody);
    EXPECT_EQ(status.st_mode & 07777, 0600u);
    EXPECT_EQ(FloatIn("Left"), 2);
}

struct LinkCase {
    const char* name;
    // The text of the link at the preferences path: relative to the settings directory, or,
    // with a leading @, absolute within it.
    const char* link;
    bool chained;   // shared/middle.prefs is a second link, to shared/real.prefs
    bool existing;  // shared/real.prefs holds a store before the first write
};

void PrintTo(const LinkCase& c, std::ostream* out) {
    *out << c.name;
}

class OptionLinkTest : public OptionFileIdentityTest,
                       public testing::WithParamInterface<LinkCase> {};

TEST_P(OptionLinkTest, AWriteGoesThroughTheLinkToItsTargetAndKeepsTheLink) {
    const LinkCase& c = GetParam();
    const std::string target = PathOf("shared/real.prefs");
    fs::create_directories(PathOf("shared"));
    if (c.existing) {
        WriteKey("Host_Key", 3);
        fs::rename(PathOf(kFile), target);
    }
    if (c.chained)
        fs::create_symlink("real.prefs", PathOf("shared/middle.prefs"));
    fs::create_symlink(c.link[0] == '@' ? PathOf(c.link + 1) : c.link, PathOf(kFile));

    WriteKey("Left", 7);
    WriteKey("Top", 8);

    EXPECT_TRUE(fs::is_symlink(PathOf(kFile)));
    EXPECT_EQ(fs::is_symlink(PathOf("shared/middle.prefs")), c.chained);
    EXPECT_TRUE(fs::is_regular_file(fs::symlink_status(target)));
    EXPECT_EQ(FloatIn("Left"), 7);
    EXPECT_EQ(FloatIn("Top"), 8);
    EXPECT_EQ(FloatIn("Host_Key"), c.existing ? 3 : 0);
    // Nothing but the target (and the middle link) is in its folder: no temporary file stays.
    EXPECT_EQ(std::distance(fs::directory_iterator(PathOf("shared")), fs::directory_iterator()),
        c.chained ? 2 : 1);
}

INSTANTIATE_TEST_SUITE_P(Links, OptionLinkTest,
    testing::Values(LinkCase{"Relative", "shared/real.prefs", false, true},
        LinkCase{"Absolute", "@shared/real.prefs", false, true},
        LinkCase{"ToAMissingFile", "shared/real.prefs", false, false},
        LinkCase{"Chained", "shared/middle.prefs", true, true}),
    [](const testing::TestParamInfo<LinkCase>& info) { return info.param.name; });

}  // namespace
