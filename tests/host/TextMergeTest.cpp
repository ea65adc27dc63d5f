// The three-way merge of one file: clean changes of both sides come together; overlapping ones
// are conflicts placed in the user's file and between the markers.
#include "GenerationError.h"
#include "TextMerge.h"

#include <gtest/gtest.h>

namespace {

const std::string kBase = "one\ntwo\nthree\nfour\nfive\n";

TEST(TextMergeTest, ChangesApartComeTogether) {
    TextMerge merge(kBase, "one\nTWO\nthree\nfour\nfive\n", "one\ntwo\nthree\nfour\nFIVE\nsix\n");
    EXPECT_EQ(merge.merged(), "one\nTWO\nthree\nfour\nFIVE\nsix\n");
    EXPECT_TRUE(merge.conflicts().empty());
}

TEST(TextMergeTest, AnUnchangedSideTakesTheOther) {
    EXPECT_EQ(TextMerge(kBase, kBase, "new\n").merged(), "new\n");
    EXPECT_EQ(TextMerge(kBase, "mine\n", kBase).merged(), "mine\n");
}

TEST(TextMergeTest, OverlappingChangesAreAConflictAtTheUsersLine) {
    // The design adds a line at the top, so the marker stands one line lower than the user's.
    const std::string yours = "one\ntwo\nthree\nmine\nfive\n";
    TextMerge merge(kBase, yours, "zero\none\ntwo\nthree\ntheirs\nfive\n");
    EXPECT_EQ(merge.merged(),
        "zero\none\ntwo\nthree\n<<<<<<< yours\nmine\n=======\ntheirs\n>>>>>>> design\nfive\n");
    ASSERT_EQ(merge.conflicts().size(), 1u);
    const MergeConflict& conflict = merge.conflicts()[0];
    EXPECT_EQ(conflict.yoursLine, 4);
    EXPECT_EQ(conflict.markerLine, 5);
    EXPECT_EQ(conflict.yours, "mine\n");
    EXPECT_EQ(conflict.design, "theirs\n");
}

TEST(TextMergeTest, LinesTheDesignRemovesWhereTheUserWroteConflict) {
    TextMerge merge(kBase, "one\ntwo\nthree and more\nfour\nfive\n", "one\ntwo\nfive\n");
    ASSERT_EQ(merge.conflicts().size(), 1u);
    EXPECT_EQ(merge.conflicts()[0].yoursLine, 3);
    EXPECT_EQ(merge.conflicts()[0].yours, "three and more\nfour\n");
    EXPECT_EQ(merge.conflicts()[0].design, "");
}

// Binary input would merge into nothing: each side holding a NUL byte is refused.
TEST(TextMergeTest, ASideThatIsNotTextIsRefusedNotMergedIntoNothing) {
    const std::string text = "a\nb\n";
    const std::string binary("a\n\xff\xfeT\0M\0", 8);
    EXPECT_THROW(TextMerge(binary, text, text + "c\n"), GenerationError);
    EXPECT_THROW(TextMerge(text, binary, text + "c\n"), GenerationError);
    EXPECT_THROW(TextMerge(text, text + "c\n", binary), GenerationError);
}

}  // namespace
