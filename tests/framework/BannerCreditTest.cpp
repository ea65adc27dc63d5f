// A generator that writes banners for another add-on credits that add-on, and names its maker,
// in both banner forms.
#include "TempDir.h"

#include <CodeGenerator.h>
#include <Credits.h>

#include <gtest/gtest.h>

#include <string>

namespace {

// Overrides the two texts that the banner writers take from their generator. Passing true to the
// base lets the Generate calls open files, so both banners reach the disk.
class ButtonBannerGenerator : public TCodeGenerator {
public:
    ButtonBannerGenerator() : TCodeGenerator(true) {}
    std::string CreditText() const override { return "Button add-on by its maker"; }
    std::string AuthorText() const override { return "Author: The Korvalint Team, Its Maker"; }
};

TEST(BannerCredit, ComesFromTheGeneratorThatWritesTheBanner) {
    TempDir dir;
    std::string directory = dir.WithSeparator();
    ButtonBannerGenerator generator;

    generator.Copyrights(generator.GenerateH(directory.data(), const_cast<char*>("Panel")));
    generator.CopyrightsForMakeFile(
        generator.GenerateMakeFile(directory.data(), const_cast<char*>("makefile")));

    const std::string header = ReadFile(dir / "Panel.h");
    const std::string makeFile = ReadFile(dir / "makefile");
    // The line ends on both sides make the search match a whole banner line, so stray text before
    // or after the credit fails the test.
    EXPECT_NE(header.find(std::string("\n* ") + kNoticeLabel + " Button add-on by its maker\n"),
        std::string::npos)
        << header;
    EXPECT_NE(makeFile.find(std::string("\n# ") + kNoticeLabel + " Button add-on by its maker\n"),
        std::string::npos)
        << makeFile;
    // Finding the new credit is not enough: the default one must be absent too, or the banner
    // would name both.
    EXPECT_EQ(header.find(kCreditText), std::string::npos) << header;
    EXPECT_NE(header.find("\n* Author: The Korvalint Team, Its Maker \n"), std::string::npos)
        << header;
    // The makefile form pads the author with three spaces where the header form has one.
    EXPECT_NE(makeFile.find("\n# Author: The Korvalint Team, Its Maker   \n"), std::string::npos)
        << makeFile;
}

}  // namespace
