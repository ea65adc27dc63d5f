// Breaking a text into lines that fit a width: at spaces, at line breaks, inside a word only
// when it alone is too wide.
#include <TextWrap.h>
#include <View.h>

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

struct WrapCase {
    const char* name;
    const char* text;
    // Widths are given as sample strings because pixel counts would depend on the font.
    const char* widthOf;  // the width is this text's
    std::vector<std::string> lines;
};

void PrintTo(const WrapCase& c, std::ostream* out) {
    *out << c.name;
}

class TextWrapTest : public testing::TestWithParam<WrapCase> {};

TEST_P(TextWrapTest, LinesFitTheWidth) {
    const BView view(BRect(0, 0, 10, 10), "view", B_FOLLOW_NONE, 0);
    // The limit is measured by the same view that wraps, so both use one font. "one two th" leaves
    // room for "one two" but not for "one two three", which forces the break before "three".
    const float width = view.StringWidth(GetParam().widthOf);
    const std::vector<std::string> lines = TextWrap::Lines(&view, GetParam().text, width);
    EXPECT_EQ(lines, GetParam().lines);
    for (const std::string& line : lines)
        EXPECT_LE(view.StringWidth(line.c_str()), width) << line;
}

// In the over-wide word case, "abcdefghij" is cut into "abcd" and "efgh", and the rest, "ij",
// still shares its line with "xy". That holds only while "ij xy" measures no wider than "abcd".
INSTANTIATE_TEST_SUITE_P(Texts, TextWrapTest,
    testing::Values(WrapCase{"FitsOnOneLine", "one two", "one two three", {"one two"}},
        WrapCase{"BreaksAtTheLastSpaceThatFits", "one two three four", "one two th",
            {"one two", "three four"}},
        WrapCase{"KeepsTheTextsLineBreaks", "one\ntwo\n\nthree", "one two three",
            {"one", "two", "", "three"}},
        WrapCase{"CutsAWordWiderThanTheLine", "abcdefghij xy", "abcd", {"abcd", "efgh", "ij xy"}},
        WrapCase{"CutsBetweenWholeCharacters", "\xc3\xa9\xc3\xa9\xc3\xa9", "\xc3\xa9\xc3\xa9",
            {"\xc3\xa9\xc3\xa9", "\xc3\xa9"}},
        WrapCase{"AnEmptyTextIsOneEmptyLine", "", "abc", {""}}),
    [](const testing::TestParamInfo<WrapCase>& info) { return std::string(info.param.name); });

}  // namespace
