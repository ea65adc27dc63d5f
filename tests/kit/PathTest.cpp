/*
 * Checks how BPath builds an absolute path from a directory and a leaf, and what it answers when
 * it holds none. SetTo and Append join with a single slash and resolve dots when asked to
 * normalise, while an absolute leaf or a missing text is refused. An object without a path gives
 * null texts and B_NO_INIT until SetTo succeeds, and Unset takes its text away again. The tables
 * name their inputs through SCOPED_TRACE, so a failure tells which row it came from.
 */
#include <Path.h>

#include <gtest/gtest.h>

#include <unistd.h>

#include <climits>
#include <string>

namespace {

// Without normalising, dots stay but slashes at the end go. With it, /a/./b joined to ../c loses
// the single dot, then the two dots cancel b, which leaves /a/c. Two dots at the root stay at the
// root.
TEST(PathTest, SetToJoinsAndNormalisesAsAsked) {
    struct Case {
        const char* path;
        const char* leaf;
        bool normalize;
        const char* expected;
    } cases[] = {
        {"/home/user", nullptr, false, "/home/user"},
        {"/home/user", "file", false, "/home/user/file"},
        {"/home/user/", "file", false, "/home/user/file"},
        {"/home/user///", "file", false, "/home/user/file"},
        {"/", "file", false, "/file"},
        {"/", nullptr, false, "/"},
        {"/a/b/", nullptr, false, "/a/b"},
        {"/a/./b", "../c", false, "/a/./b/../c"},
        {"/a/./b", "../c", true, "/a/c"},
        {"//a//b//", "c/", true, "/a/b/c"},
        {"/a/..", "..", true, "/"},
        {"/..", nullptr, true, "/"},
        {"/a/b", "", false, "/a/b"},
    };
    for (const Case& test : cases) {
        // A std::string cannot be built from a null pointer, so a missing leaf needs a text of its
        // own here.
        SCOPED_TRACE(std::string(test.path) + " + " + (test.leaf ? test.leaf : "(none)"));
        BPath path;
        ASSERT_EQ(path.SetTo(test.path, test.leaf, test.normalize), B_OK);
        EXPECT_STREQ(path.Path(), test.expected);
    }
}

TEST(PathTest, AppendAddsExactlyOneSlash) {
    BPath path("/etc/");
    ASSERT_EQ(path.Append("conf"), B_OK);
    EXPECT_STREQ(path.Path(), "/etc/conf");
    // The joined text is /etc/conf/sub/../other, and normalising cancels sub against the dots.
    ASSERT_EQ(path.Append("sub/../other", true), B_OK);
    EXPECT_STREQ(path.Path(), "/etc/conf/other");
    EXPECT_STREQ(path.Leaf(), "other");
}

TEST(PathTest, AbsoluteLeavesAndMissingTextsAreRefused) {
    BPath path;
    EXPECT_EQ(path.SetTo("/a", "/b"), B_BAD_VALUE);
    EXPECT_EQ(path.Path(), nullptr);
    // The cast picks the overload that takes a text.
    EXPECT_EQ(path.SetTo(static_cast<const char*>(nullptr)), B_BAD_VALUE);
    EXPECT_EQ(path.SetTo(""), B_BAD_VALUE);

    path.SetTo("/a");
    EXPECT_EQ(path.Append("/b"), B_BAD_VALUE);
    EXPECT_EQ(path.Append(nullptr), B_BAD_VALUE);
    // A refused Append leaves the path as it was.
    EXPECT_STREQ(path.Path(), "/a");
}

TEST(PathTest, UninitialisedPathHasNoText) {
    BPath path;
    EXPECT_EQ(path.InitCheck(), B_NO_INIT);
    EXPECT_EQ(path.Path(), nullptr);
    EXPECT_EQ(path.Leaf(), nullptr);
    EXPECT_EQ(path.Append("x"), B_NO_INIT);
    path.SetTo("/x");
    path.Unset();
    EXPECT_EQ(path.Path(), nullptr);
}

TEST(PathTest, RelativePathStartsAtTheCurrentDirectory) {
    char cwd[PATH_MAX];
    ASSERT_NE(getcwd(cwd, sizeof(cwd)), nullptr);
    BPath path("here", "leaf");
    // With / as the current directory, adding it in full would make the expected text start with
    // two slashes, so it counts as empty.
    EXPECT_EQ(
        std::string(path.Path()), std::string(cwd == std::string("/") ? "" : cwd) + "/here/leaf");
}

TEST(PathTest, LeafIsTheLastComponent) {
    EXPECT_STREQ(BPath("/a/b/c.txt").Leaf(), "c.txt");
    // The root has an empty leaf; a null one is kept for a path that was not set.
    EXPECT_STREQ(BPath("/").Leaf(), "");
}

}  // namespace

namespace {

TEST(PathTest, ParentIsTheDirectoryAboveUpToTheRoot) {
    struct Case {
        const char* path;
        status_t status;
        const char* parent;
    } cases[] = {
        {"/a/b/c", B_OK, "/a/b"},
        {"/a", B_OK, "/"},
        {"/", B_ENTRY_NOT_FOUND, nullptr},
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(test.path);
        BPath parent;
        EXPECT_EQ(BPath(test.path).GetParent(&parent), test.status);
        // The root has no parent, so there is no text to compare in that row.
        if (test.parent != nullptr) {
            EXPECT_STREQ(parent.Path(), test.parent);
        }
    }
    BPath none;
    BPath parent;
    EXPECT_EQ(none.GetParent(&parent), B_NO_INIT);
    EXPECT_TRUE(BPath("/x/y") == "/x/y");
    EXPECT_TRUE(BPath("/x/y") != BPath("/x"));
}

}  // namespace
