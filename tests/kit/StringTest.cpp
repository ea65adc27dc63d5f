/*
 * Checks BString's editing, searching, comparing and moving of text, both by bytes and by whole
 * UTF-8 characters. Edits are table rows: each gives a starting text, a function that changes it
 * and the text expected afterwards, and one parameterised test runs them all, in a byte suite and
 * a character suite. The remaining tests call the queries directly, where the same text gives
 * different offsets depending on whether bytes or characters are counted. Literals with escaped
 * bytes are split where a following letter would otherwise be read as another hex digit.
 */
#include <String.h>

#include <gtest/gtest.h>

#include <functional>
#include <string>

namespace {

// "Grüße, 世界!": 10 characters in 16 bytes (ü and ß take two bytes, 世 and 界 three).
const char* const kMixed = "Gr\xC3\xBC\xC3\x9F" "e, \xE4\xB8\x96\xE7\x95\x8C!";

// One edit as a table row. The generated test names use the row's index, because `what` may hold
// spaces, which GoogleTest does not allow in a name.
struct Edit {
    const char* what;
    const char* start;
    std::function<void(BString&)> edit;
    const char* expected;
};

class StringEditTest : public testing::TestWithParam<Edit> {};

TEST_P(StringEditTest, EditGivesTheText) {
    const Edit& test = GetParam();
    BString string(test.start);
    test.edit(string);
    EXPECT_STREQ(string.String(), test.expected);
    // The length is checked apart from the text, so an edit that changes the bytes but leaves a
    // stale length fails. Both checks stop at the first NUL of `expected`, so a row cannot
    // describe text with a NUL inside.
    EXPECT_EQ(string.Length(), static_cast<int32>(strlen(test.expected)));
}

// Byte-wise edits, as most platform code uses them.
INSTANTIATE_TEST_SUITE_P(Bytes, StringEditTest,
    testing::Values(
        Edit{"append", "ab", [](BString& s) { s.Append("cd").Append("xyz", 1) += 'e'; }, "abcdxe"},
        Edit{"append repeated", "a", [](BString& s) { s.Append('-', 3); }, "a---"},
        Edit{"prepend", "cd", [](BString& s) { s.Prepend("ab"); }, "abcd"},
        Edit{"insert", "ad", [](BString& s) { s.Insert("bc", 1); }, "abcd"},
        Edit{"insert out of range", "ad", [](BString& s) { s.Insert("bc", 9); }, "ad"},
        Edit{"insert part", "ad", [](BString& s) { s.Insert("xbcx", 1, 2, 1); }, "abcd"},
        Edit{"insert itself", "ab", [](BString& s) { s.Insert(s, 1); }, "aabb"},
        Edit{"truncate", "abcdef", [](BString& s) { s.Truncate(3); }, "abc"},
        Edit{"truncate longer", "abc", [](BString& s) { s.Truncate(10); }, "abc"},
        Edit{"remove", "abcdef", [](BString& s) { s.Remove(1, 2); }, "adef"},
        Edit{"remove past the end", "abcdef", [](BString& s) { s.Remove(4, 20); }, "abcd"},
        Edit{"remove first", "a-b-c", [](BString& s) { s.RemoveFirst("-"); }, "ab-c"},
        Edit{"remove last", "a-b-c", [](BString& s) { s.RemoveLast("-"); }, "a-bc"},
        Edit{"remove all", "a-b-c", [](BString& s) { s.RemoveAll("-"); }, "abc"},
        Edit{"remove set", "a-b_c", [](BString& s) { s.RemoveSet("-_"); }, "abc"},
        Edit{"replace all", "a.b.c", [](BString& s) { s.ReplaceAll(".", "::"); }, "a::b::c"},
        Edit{"replace grows past itself", "aa", [](BString& s) { s.ReplaceAll("a", "aa"); },
            "aaaa"},
        Edit{"replace counted", "xxxx", [](BString& s) { s.Replace("x", "y", 2, 1); }, "xyyx"},
        Edit{"replace last", "a.b.c", [](BString& s) { s.ReplaceLast(".", "!"); }, "a.b!c"},
        Edit{"replace byte", "a.b.c", [](BString& s) { s.ReplaceAll('.', '/'); }, "a/b/c"},
        Edit{"replace ignoring case", "aAbA", [](BString& s) { s.IReplaceAll("a", "x"); }, "xxbx"},
        Edit{"replace set", "a-b_c", [](BString& s) { s.ReplaceSet("-_", ' '); }, "a b c"},
        Edit{"upper", "abc déf", [](BString& s) { s.ToUpper(); }, "ABC DéF"},
        Edit{"capitalize", "hELLO", [](BString& s) { s.Capitalize(); }, "Hello"},
        Edit{"each word", "one two-three", [](BString& s) { s.CapitalizeEachWord(); },
            "One Two-Three"},
        Edit{"trim", " \t text \n", [](BString& s) { s.Trim(); }, "text"},
        Edit{"escape", "a\"b", [](BString& s) { s.CharacterEscape("\"", '\\'); }, "a\\\"b"},
        Edit{"deescape", "a\\\"b\\\\", [](BString& s) { s.CharacterDeescape('\\'); }, "a\"b\\"},
        Edit{"numbers", "", [](BString& s) { s << 42 << ' ' << -7L << ' ' << 1.5f << ' ' << 3u; },
            "42 -7 1.50 3"},
        Edit{"format", "x", [](BString& s) { s.SetToFormat("%s=%03d", "n", 7); }, "n=007"},
        Edit{"set repeated", "x", [](BString& s) { s.SetTo('z', 3); }, "zzz"},
        Edit{"set limited", "x", [](BString& s) { s.SetTo("abcdef", 2); }, "ab"},
        Edit{"null is empty", "x", [](BString& s) { s = static_cast<const char*>(nullptr); }, ""},
        Edit{"locked buffer", "ab", [](BString& s) {
                 // The lock asks for room for 10 bytes while the string holds 2. The copy starts
                 // behind "ab" and brings its own terminator, and UnlockBuffer without a length
                 // takes the new length, 6, from that terminator. Writing through `buffer` is only
                 // valid between the two calls.
                 char* buffer = s.LockBuffer(10);
                 std::strcpy(buffer + 2, "cdef");
                 s.UnlockBuffer();
             }, "abcdef"}),
    [](const testing::TestParamInfo<Edit>& info) { return "Case" + std::to_string(info.index); });

// Character-wise edits, which never cut a UTF-8 sequence.
INSTANTIATE_TEST_SUITE_P(Chars, StringEditTest,
    testing::Values(
        Edit{"truncate chars", kMixed, [](BString& s) { s.TruncateChars(4); },
            "Gr\xC3\xBC\xC3\x9F"},
        Edit{"remove chars", kMixed, [](BString& s) { s.RemoveChars(2, 5); },
            "Gr\xE4\xB8\x96\xE7\x95\x8C!"},
        Edit{"insert chars", "\xE4\xB8\x96\xE7\x95\x8C", [](BString& s) {
                 // Position 1 counts characters, so the text goes in after the first character's
                 // three bytes, not after its first byte.
                 s.InsertChars("\xC3\xBC", 1);
             }, "\xE4\xB8\x96\xC3\xBC\xE7\x95\x8C"},
        Edit{"insert chars out of range", "ab", [](BString& s) { s.InsertChars("x", 3); }, "ab"},
        Edit{"append chars", "", [](BString& s) { s.AppendChars(kMixed, 3); }, "Gr\xC3\xBC"},
        Edit{"prepend chars", "!", [](BString& s) { s.PrependChars("\xE4\xB8\x96\xE7\x95\x8C", 1); },
            "\xE4\xB8\x96!"},
        Edit{"set to chars", "", [](BString& s) { s.SetToChars("\xC3\xBC\xC3\x9Fx", 2); },
            "\xC3\xBC\xC3\x9F"},
        Edit{"remove chars set", kMixed, [](BString& s) { s.RemoveCharsSet("\xC3\xBC\xE7\x95\x8C"); },
            "Gr\xC3\x9F" "e, \xE4\xB8\x96!"},
        Edit{"replace chars set", "a\xC3\xBC" "b", [](BString& s) {
                 // The two-byte character is matched and replaced as a whole, by a text of another
                 // length.
                 s.ReplaceCharsSet("\xC3\xBC", "ue");
             }, "aueb"},
        Edit{"copy chars", kMixed, [](BString& s) {
                 // Characters count from 0: seven stand before the first three-byte one, so 7 and
                 // 2 select both of them.
                 BString part;
                 s.CopyCharsInto(part, 7, 2);
                 s = part;
             }, "\xE4\xB8\x96\xE7\x95\x8C"},
        Edit{"move chars", kMixed, [](BString& s) {
                 // The move cuts the first six characters out of the string, and prepending them
                 // again restores it. The expected text therefore comes out only if both the part
                 // taken and the rest left behind are right.
                 BString part;
                 s.MoveCharsInto(part, 0, 6);
                 s.Prepend(part.String()).Prepend("|");
             }, "|Gr\xC3\xBC\xC3\x9F" "e, \xE4\xB8\x96\xE7\x95\x8C!"}),
    [](const testing::TestParamInfo<Edit>& info) { return "Case" + std::to_string(info.index); });

TEST(StringTest, CharactersAreCountedAndFoundByTheirUtf8Sequences) {
    BString string(kMixed);
    EXPECT_EQ(string.Length(), 16);
    EXPECT_EQ(string.CountChars(), 10);
    // Characters 2 and 3 take two bytes each.
    EXPECT_EQ(string.CountBytes(2, 2), 4);
    // Only three characters remain from 7 on, so asking for five counts just their bytes: 3 + 3 +
    // 1 = 7.
    EXPECT_EQ(string.CountBytes(7, 5), 7);
    int32 bytes = 0;
    EXPECT_EQ(std::string(string.CharAt(7, &bytes), 3), "\xE4\xB8\x96");
    EXPECT_EQ(bytes, 3);
    // The last character is number 9; the position behind it gives null.
    EXPECT_EQ(string.CharAt(10), nullptr);
    // The same character is number 8 but starts at byte 12, because four characters before it take
    // 2, 2 and 3 bytes or 1.
    EXPECT_EQ(string.FindFirstChars("\xE7\x95\x8C", 0), 8);
    EXPECT_EQ(string.FindFirst("\xE7\x95\x8C"), 12);
    EXPECT_EQ(string.FindLastChars("e", 10), 4);
    char buffer[8];
    // `room` goes in as the buffer's size and comes out as the bytes used. Two bytes cannot hold a
    // three-byte character, so that copy is refused rather than cut; the size is then set afresh,
    // and two characters report 6.
    int32 room = 2;
    EXPECT_FALSE(string.CopyCharsInto(buffer, &room, 7, 1));
    room = sizeof(buffer);
    EXPECT_TRUE(string.CopyCharsInto(buffer, &room, 7, 2));
    EXPECT_EQ(room, 6);
}

TEST(StringTest, SearchesGiveByteOffsetsOrError) {
    BString string("abcabc");
    // The searches run while the table is built, all on the same unchanged string. With "abcabc",
    // "bc" stands at 1 and 4: searching forward from 2 gives 4, and searching backward from 4
    // skips the match that starts there and gives 1.
    struct Case {
        int32 found;
        int32 expected;
    } cases[] = {
        {string.FindFirst("bc"), 1},
        {string.FindFirst("bc", 2), 4},
        {string.FindFirst("zz"), B_ERROR},
        {string.FindFirst('c'), 2},
        {string.FindLast("bc"), 4},
        {string.FindLast("bc", 4), 1},
        {string.FindLast('a'), 3},
        {string.IFindFirst("BC"), 1},
        {string.IFindLast("ABC"), 3},
        {string.FindFirst(static_cast<const char*>(nullptr)), B_BAD_VALUE},
    };
    // The index is printed because the values alone would not tell which search failed.
    for (size_t i = 0; i < std::size(cases); i++)
        EXPECT_EQ(cases[i].found, cases[i].expected) << "case " << i;
    EXPECT_TRUE(string.StartsWith("abc"));
    EXPECT_TRUE(string.EndsWith("cabc"));
    EXPECT_FALSE(string.EndsWith("ab"));
}

TEST(StringTest, ComparisonsOrderBytesAsUnsigned) {
    BString a("apple");
    BString b("banana");
    EXPECT_LT(a, b);
    EXPECT_GT(b, "apple");
    EXPECT_TRUE("apple" == a);
    EXPECT_NE(a, "Apple");
    EXPECT_EQ(a.ICompare("APPLE"), 0);
    // The limit is in bytes: "ap" is equal in both, and with a third byte 'p' sorts before 'r'.
    EXPECT_EQ(a.Compare("apricot", 2), 0);
    EXPECT_LT(a.Compare("apricot", 3), 0);
    // A non-ASCII byte sorts after every ASCII one.
    EXPECT_GT(BString("\xC3\xA9"), BString("z"));
    // Here the limit is three characters, four bytes in all, so the differing fourth character is
    // not reached.
    EXPECT_EQ(BString("Gr\xC3\xBC\xC3\x9F" "e").CompareChars("Gr\xC3\xBCx", 3), 0);
    EXPECT_LT(Compare(a, b), 0);
    EXPECT_EQ(ICompare(BString("X"), BString("x")), 0);
    // The static and the member hash agree on the same text, so either can be used to look up the
    // other's; case makes a difference.
    EXPECT_EQ(BString("same").HashValue(), BString::HashValue("same"));
    EXPECT_NE(BString("same").HashValue(), BString("Same").HashValue());
}

// Adopt empties its source, and MoveInto removes what it hands over: six bytes, with the space,
// leave "text". A string without text still returns an empty C string, not null.
TEST(StringTest, AdoptAndMoveTakeTheText) {
    BString from("moved text");
    BString to;
    to.Adopt(from);
    EXPECT_STREQ(to.String(), "moved text");
    EXPECT_STREQ(from.String(), "");
    BString part;
    to.MoveInto(part, 0, 6);
    EXPECT_STREQ(part.String(), "moved ");
    EXPECT_STREQ(to.String(), "text");
    EXPECT_TRUE(BString().IsEmpty());
    EXPECT_STREQ(BString().String(), "");
}

}  // namespace
