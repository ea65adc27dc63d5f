/*
 * Pins down the helpers that turn numbers into text, text into numbers, and cut a range out of a
 * string. The number texts arrive as malloc'd memory and go through Take, which frees them and
 * leaves a std::string to compare. Float output is held against literal texts first and then
 * against snprintf for many values, including the cut at thirty characters.
 */
#include <Global.h>

#include <gtest/gtest.h>

#include <cfloat>
#include <climits>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <random>
#include <string>
#include <utility>

namespace {

// Takes ownership of a malloc'd text.
std::string Take(char* text) {
    // The memory is freed when owned goes out of scope, after the returned string has been built
    // from it. The text must not be null, as a std::string cannot be made from a null pointer.
    std::unique_ptr<char, decltype(&free)> owned(text, free);
    return owned.get();
}

TEST(GlobalTest, IntToStrFormatsDecimal) {
    EXPECT_EQ(Take(IntToStr(0)), "0");
    EXPECT_EQ(Take(IntToStr(-42)), "-42");
    EXPECT_EQ(Take(IntToStr(INT_MAX)), "2147483647");
    EXPECT_EQ(Take(IntToStr(INT_MIN)), "-2147483648");
    EXPECT_EQ(Take(IntToStr(150L)), "150");
    EXPECT_EQ(Take(IntToStr(-7L)), "-7");
}

TEST(GlobalTest, FloatToStrGivesSixDecimals) {
    EXPECT_EQ(Take(FloatToStr(10.0f)), "10.000000");
    EXPECT_EQ(Take(FloatToStr(-0.25f)), "-0.250000");
    EXPECT_EQ(Take(FloatToStr(3.5)), "3.500000");
    // 4e-7 is less than half of the last decimal place, so it rounds down to zero.
    EXPECT_EQ(Take(FloatToStr(0.0000004)), "0.000000");
}

// Halfway cases go to the even digit (5e-7 is held just below half), and the special values
// read as printf writes them.
TEST(GlobalTest, FloatToStrWritesWhatPercentFWrites) {
    // 1/128 is exactly 0.0078125, halfway between 0.007812 and 0.007813, and the even 2 wins;
    // 3/128 is 0.0234375 and goes up to the even 8. DBL_MAX keeps only its first thirty digits.
    const std::pair<double, const char*> cases[] = {{1.0 / 128, "0.007812"},
        {3.0 / 128, "0.023438"}, {-0.0, "-0.000000"}, {0.0000005, "0.000000"},
        {INFINITY, "inf"}, {-INFINITY, "-inf"}, {NAN, "nan"}, {-NAN, "-nan"},
        {DBL_MAX, "179769313486231570814527423731"}};
    for (const auto& [value, text] : cases)
        EXPECT_EQ(Take(FloatToStr(value)), text) << value;
    // Whole numbers, and random bit patterns: what snprintf writes for the same value is the
    // reference.
    for (double whole : {0.0, 1.0, -1.0, 10.0, -250.0, 123456789.0, 999999999999999.0,
             1e15, -1e15, 4503599627370496.0, 1e300}) {
        // 31 bytes hold thirty characters and the null, so snprintf cuts long values at the same
        // place as FloatToStr.
        char expected[31];
        std::snprintf(expected, sizeof expected, "%f", whole);
        EXPECT_EQ(Take(FloatToStr(whole)), expected) << whole;
    }
    // The fixed seed gives the same values on every run, so a failure can be repeated.
    std::mt19937 random(34);
    for (int i = 0; i < 100000; i++) {
        const std::uint32_t bits = random();
        float value = 0;
        // Copying raw bits reaches subnormals, infinities and NaNs as well as ordinary numbers.
        std::memcpy(&value, &bits, sizeof value);
        char expected[31];
        std::snprintf(expected, sizeof expected, "%f", static_cast<double>(value));
        // ASSERT stops at the first mismatch instead of reporting up to 100000 of them.
        ASSERT_EQ(Take(FloatToStr(value)), expected) << value;
    }
}

TEST(GlobalTest, FloatToStrCutsLongTextsAtThirtyCharacters) {
    // 1e30 has 31 digits as a double, so the cut takes the last digit along with the point and the
    // decimals.
    std::string full = "1000000000000000019884624838656.000000";
    EXPECT_EQ(Take(FloatToStr(1e30)), full.substr(0, 30));
    // The minus sign counts towards the thirty, leaving 29 digits.
    EXPECT_EQ(Take(FloatToStr(-1e30f)).size(), 30u);
}

TEST(GlobalTest, StrToConversionsGiveZeroWithoutNumber) {
    // The leading blank is skipped and reading stops at the p, which leaves -17.
    char digits[] = " -17px";
    char words[] = "none";
    EXPECT_EQ(StrToInt("42"), 42);
    EXPECT_EQ(StrToInt(digits), -17);
    EXPECT_EQ(StrToInt("none"), 0);
    EXPECT_EQ(StrToLong("123456"), 123456L);
    EXPECT_EQ(StrToLong(words), 0L);
    EXPECT_DOUBLE_EQ(StrToDouble("2.5e1"), 25.0);
    EXPECT_DOUBLE_EQ(StrToDouble(digits), -17.0);
    EXPECT_DOUBLE_EQ(StrToDouble(""), 0.0);
}

struct CopyCase {
    int start;
    int count;
    std::string expected;
};

TEST(GlobalTest, StrCopyTakesRangeWithinSource) {
    // A count past the end is clipped, so start 3 with count 10 gives "lo", while a negative start
    // gives nothing instead of being moved to 0. With start 1 and count INT_MAX, the sum of the
    // two would overflow an int.
    const CopyCase cases[] = {
        {0, 5, "Hello"},
        {1, 3, "ell"},
        {3, 10, "lo"},
        {4, 1, "o"},
        {5, 1, ""},
        {9, 2, ""},
        {-1, 3, ""},
        {INT_MIN, 3, ""},
        {0, 0, ""},
        {2, -1, ""},
        {1, INT_MAX, "ello"},
    };
    for (const CopyCase& c : cases) {
        SCOPED_TRACE(testing::Message() << "start " << c.start << ", count " << c.count);
        EXPECT_EQ(StrCopy("Hello", c.start, c.count), c.expected);
    }
    EXPECT_EQ(StrCopy("", 0, 1), "");
}

}  // namespace
