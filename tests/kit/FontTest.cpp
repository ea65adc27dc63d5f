// The kit's fonts: the standard three, their families and styles, and a view's font as SetFont
// gives it by mask.
#include <Font.h>
#include <View.h>

#include <gtest/gtest.h>

#include <string>

namespace {

// The expected face of one of the kit's global fonts. Google Test evaluates the table when it
// registers the tests in InitGoogleTest, so the global font pointers must be set by then.
struct StandardFont {
    const char* name;
    const BFont* font;
    const char* family;
    const char* style;
    float size;
    bool fixed;
};

// Google Test finds this by argument-dependent lookup and prints the name in failures instead of
// the raw bytes of the struct.
void PrintTo(const StandardFont& c, std::ostream* out) {
    *out << c.name;
}

class StandardFontTest : public testing::TestWithParam<StandardFont> {};

TEST_P(StandardFontTest, IsTheKitsFaceAtItsSize) {
    const StandardFont& c = GetParam();
    font_family family;
    font_style style;
    c.font->GetFamilyAndStyle(&family, &style);
    EXPECT_STREQ(family, c.family);
    EXPECT_STREQ(style, c.style);
    EXPECT_EQ(c.font->Size(), c.size);
    EXPECT_EQ(c.font->IsFixed(), c.fixed);
    font_height height;
    c.font->GetHeight(&height);
    // A loose lower bound that shows the height scales with the size: above 7 for the font of size
    // 10, above 8.4 for those of 12.
    EXPECT_GT(height.ascent, c.size * 0.7);
    EXPECT_GT(height.descent, 0);
}

INSTANTIATE_TEST_SUITE_P(Fonts, StandardFontTest,
    testing::Values(StandardFont{"Plain", be_plain_font, "DejaVu Sans", "Book", 10, false},
        StandardFont{"Bold", be_bold_font, "DejaVu Sans", "Bold", 12, false},
        StandardFont{"Fixed", be_fixed_font, "DejaVu Sans Mono", "Book", 12, true}),
    [](const testing::TestParamInfo<StandardFont>& info) { return std::string(info.param.name); });

TEST(FontTest, WidthsFollowTheFaceAndTheSize) {
    BFont plain(be_plain_font);
    BFont bold(be_plain_font);
    ASSERT_EQ(bold.SetFamilyAndFace("DejaVu Sans", B_BOLD_FACE), B_OK);
    EXPECT_GT(bold.StringWidth("Volume"), plain.StringWidth("Volume"));
    EXPECT_EQ(bold.Face(), B_BOLD_FACE);
    // Every character of a fixed face has one advance.
    EXPECT_FLOAT_EQ(be_fixed_font->StringWidth("iii"), be_fixed_font->StringWidth("MMM"));
    EXPECT_NE(plain.StringWidth("iii"), plain.StringWidth("MMM"));
    // The second argument limits how much of the string is measured, here its first three
    // characters.
    EXPECT_FLOAT_EQ(plain.StringWidth("Volume", 3), plain.StringWidth("Vol"));
    BFont large(plain);
    large.SetSize(20);
    // The plain font has size 10, so size 20 must double the width; the tolerance leaves room for
    // rounding.
    EXPECT_NEAR(large.StringWidth("Volume"), 2 * plain.StringWidth("Volume"), 0.01);
    EXPECT_NE(large, plain);
}

// An unknown style fails just as an unknown family does, even when the family exists. A default
// BFont equals the plain font, so the last comparison shows that neither failed call changed part
// of it.
TEST(FontTest, AnUnknownFamilyLeavesTheFontAsItWas) {
    BFont font;
    EXPECT_EQ(font.SetFamilyAndStyle("Swiss 911", "Roman"), B_NAME_NOT_FOUND);
    EXPECT_EQ(font.SetFamilyAndStyle("DejaVu Sans", "Italic"), B_NAME_NOT_FOUND);
    EXPECT_EQ(font, *be_plain_font);
}

TEST(FontTest, FamiliesAndStylesAreListed) {
    ASSERT_EQ(count_font_families(), 3);
    font_family family;
    uint32 flags = 0;
    ASSERT_EQ(get_font_family(1, &family, &flags), B_OK);
    EXPECT_STREQ(family, "DejaVu Sans Mono");
    EXPECT_EQ(flags, static_cast<uint32>(B_IS_FIXED));
    // Indexes start at 0, so with three families 3 is the first one out of range. The style calls
    // below still use the name fetched for index 1, which this failure must leave in place.
    EXPECT_EQ(get_font_family(3, &family), B_BAD_VALUE);
    EXPECT_EQ(count_font_styles(family), 2);
    font_style style;
    ASSERT_EQ(get_font_style(family, 1, &style), B_OK);
    EXPECT_STREQ(style, "Bold");
    EXPECT_EQ(get_font_style(family, 2, &style), B_BAD_VALUE);
}

TEST(FontTest, AViewTakesWhatTheMaskSaysOfAFont) {
    BView view(BRect(0, 0, 10, 10), "text", B_FOLLOW_NONE, 0);
    BFont font;
    view.GetFont(&font);
    EXPECT_EQ(font, *be_plain_font);
    // With only the size in the mask, the view takes 12 from the fixed font and keeps its
    // proportional family. Without a mask, the whole font is replaced.
    view.SetFont(be_fixed_font, B_FONT_SIZE);
    view.GetFont(&font);
    EXPECT_EQ(font.Size(), 12);
    EXPECT_FALSE(font.IsFixed());
    view.SetFont(be_fixed_font);
    view.GetFont(&font);
    EXPECT_EQ(font, *be_fixed_font);
    EXPECT_FLOAT_EQ(view.StringWidth("Mi"), be_fixed_font->StringWidth("Mi"));
}

}  // namespace
