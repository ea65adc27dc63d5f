/*
 * Drives TCodeGenerator against real files in a temporary directory and compares the bytes left on
 * disk, the return values and the text printed to stdout. The fixture writes a starting file, lets
 * the generator open it, and reads it back by path after an insertion or banner call. The
 * generator owns the files it opens: a second GenerateCPP replaces the first TFileRW, and the
 * destructor deletes what is held. AddInFunctionPlus searches from the top of the file on repeated
 * calls, while AddInFunction goes on from the reader's position.
 */
#include "TempDir.h"

#include <CodeGenerator.h>
#include <Credits.h>

#include <gtest/gtest.h>

#include <cstdio>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

namespace {

// The lines start at bytes 0, 31, 33 and 42, and the text is 44 bytes long; the tests that check a
// size or seek rely on these offsets.
const std::string kPanelSource = "void PanelWindow::BuildPanel()\n{\n\tShow();\n}\n";
const std::string kMakeFile = "SRCS= \\\nPanelApp.cpp \\\n# end of sources\n";

// Splits at line ends and drops them, so a missing line end after the last line does not show in
// comparisons made through this.
std::vector<std::string> Lines(const std::string& text) {
    std::vector<std::string> lines;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);)
        lines.push_back(line);
    return lines;
}

// Reaches the file slots the way a derived generator does.
class TestGenerator : public TCodeGenerator {
public:
    using TCodeGenerator::TCodeGenerator;
    // Returns the pointer itself by reference, so a test can put a file in the slot and later see
    // whether the generator swapped it.
    TFileRW*& HeaderSlot() { return fHeaderFile; }
};

class CodeGeneratorTest : public testing::Test {
protected:
    // Declaration order matters: fDirectory is built from fDir, and fGenerator, destroyed first,
    // deletes its files while fDir still exists.
    TempDir fDir;
    std::string fDirectory = fDir.WithSeparator();
    TestGenerator fGenerator{true};

    // Writes the content before the generator opens the file, since opening keeps what is already
    // there. The returned file stays the generator's: don't delete it, and don't use it after
    // another GenerateCPP.
    TFileRW* Source(const std::string& content) {
        WriteFile(fDir / "PanelWindow.cpp", content);
        return fGenerator.GenerateCPP(fDirectory.data(), const_cast<char*>("PanelWindow"));
    }

    // Reads by path while the generator still has the file open, so a test passes only if the
    // insertion has already reached the file.
    std::string SourceContent() { return ReadFile(fDir / "PanelWindow.cpp"); }
};

TEST_F(CodeGeneratorTest, AddInFunctionPlusInsertsBeforeClosingBrace) {
    TFileRW* file = Source(kPanelSource);

    EXPECT_TRUE(fGenerator.AddInFunctionPlus(file, "::BuildPanel", "{", "}", "\tHide();\n"));

    EXPECT_EQ(SourceContent(), "void PanelWindow::BuildPanel()\n{\n\tShow();\n\tHide();\n}\n");
    // The 44 bytes of the source plus 9 for the inserted line. The writer ends up at the end of
    // the file, not at byte 51 where the inserted line stops.
    EXPECT_EQ(SourceContent().size(), 53u);
    EXPECT_EQ(file->GetPositionWriter(), 53);
}

TEST_F(CodeGeneratorTest, AddInFunctionPlusWithoutBeforeMarkerInsertsAfterOpeningBrace) {
    TFileRW* file = Source(kPanelSource);

    EXPECT_TRUE(fGenerator.AddInFunctionPlus(file, "::BuildPanel", "{", nullptr, "\tHide();\n"));

    EXPECT_EQ(SourceContent(), "void PanelWindow::BuildPanel()\n{\n\tHide();\n\tShow();\n}\n");
}

TEST_F(CodeGeneratorTest, AddInFunctionPlusTracesMarkersWithNullShown) {
    TFileRW* file = Source(kPanelSource);
    // Pending output must leave the stdio buffer before the capture starts, or it would land in
    // the captured text.
    fflush(stdout);
    testing::internal::CaptureStdout();
    fGenerator.AddInFunctionPlus(file, "::BuildPanel", "{", nullptr, "x\n");
    fflush(stdout);

    EXPECT_EQ(testing::internal::GetCapturedStdout(),
        "-----------TCodeGenerator::AddInFunctionPlus----------\n"
        "AFunctionName: ::BuildPanel\n"
        "ABeforeLocation: (null)\n"
        "AnAfterLocation: {\n"
        "-------------------------------------------------------\n"
        "TCodeGenerator::AddInFunctionPlus ReadyToWrite! After InsertALine\n");
}

TEST_F(CodeGeneratorTest, AddInFunctionPlusWithoutMatchTracesOnlyMarkers) {
    TFileRW* file = Source(kPanelSource);
    fflush(stdout);
    testing::internal::CaptureStdout();
    bool inserted = fGenerator.AddInFunctionPlus(file, "::Missing", nullptr, "}", "x\n");
    fflush(stdout);

    EXPECT_FALSE(inserted);
    EXPECT_EQ(testing::internal::GetCapturedStdout(),
        "-----------TCodeGenerator::AddInFunctionPlus----------\n"
        "AFunctionName: ::Missing\n"
        "ABeforeLocation: }\n"
        "AnAfterLocation: (null)\n"
        "-------------------------------------------------------\n");
    EXPECT_EQ(SourceContent(), kPanelSource);
}

// One row of the marker table. A null function, after or before marker drops that stage of the
// search, while an empty string matches the first line it is tried on.
struct MarkerCase {
    const char* name;
    std::string content;
    const char* function;
    const char* after;
    const char* before;
    bool inserted;
    std::string expected;
};

// googletest finds this by argument-dependent lookup and prints the row's name instead of the
// struct's raw bytes, so it has to stay in the namespace of MarkerCase.
void PrintTo(const MarkerCase& c, std::ostream* out) {
    *out << c.name;
}

// The lines start at bytes 0, 7, 18, 20, 29, 31 and 37. A() has its brace on the function line and
// B() on the next, so one text covers markers that share a line and markers that don't.
const std::string kTwoFunctions = "// top\nvoid A() {\n}\nvoid B()\n{\n\tx();\n}\n";

class MarkerTest : public CodeGeneratorTest, public testing::WithParamInterface<MarkerCase> {};

TEST_P(MarkerTest, InsertsWhereMarkersSelect) {
    const MarkerCase& c = GetParam();
    TFileRW* file = Source(c.content);

    EXPECT_EQ(fGenerator.AddInFunctionPlus(file, c.function, c.after, c.before, "T\n"), c.inserted);
    // Checked for failing rows too, where the expected text equals the input: a search that finds
    // no place must leave the file untouched.
    EXPECT_EQ(SourceContent(), c.expected);
}

// The search goes function, after, before, and a stage may match on the same line as the one ahead
// of it. For A(), "{" and "void", the line "void A() {" satisfies all three, so T goes above it. A
// before marker puts the text above its line; without one it goes below the last line matched, or
// below the first line if there are no markers. When that line has no line end, one is added
// first, but a zero byte counts as a line end and T follows it directly.
INSTANTIATE_TEST_SUITE_P(Markers, MarkerTest,
    testing::Values(MarkerCase{"AllThree", kTwoFunctions, "B()", "{", "}", true,
                        "// top\nvoid A() {\n}\nvoid B()\n{\n\tx();\nT\n}\n"},
        MarkerCase{"AfterOnly", kTwoFunctions, "B()", "{", nullptr, true,
            "// top\nvoid A() {\n}\nvoid B()\n{\nT\n\tx();\n}\n"},
        MarkerCase{"BeforeOnly", kTwoFunctions, "B()", nullptr, "}", true,
            "// top\nvoid A() {\n}\nvoid B()\n{\n\tx();\nT\n}\n"},
        MarkerCase{"FunctionOnly", kTwoFunctions, "B()", nullptr, nullptr, true,
            "// top\nvoid A() {\n}\nvoid B()\nT\n{\n\tx();\n}\n"},
        MarkerCase{"NoMarkers", kTwoFunctions, nullptr, nullptr, nullptr, true,
            "// top\nT\nvoid A() {\n}\nvoid B()\n{\n\tx();\n}\n"},
        MarkerCase{"NullFunctionSearchesFromFirstLine", kTwoFunctions, nullptr, "{", "}", true,
            "// top\nvoid A() {\nT\n}\nvoid B()\n{\n\tx();\n}\n"},
        MarkerCase{"BeforeOnFunctionLine", kTwoFunctions, "B()", nullptr, "void", true,
            "// top\nvoid A() {\n}\nT\nvoid B()\n{\n\tx();\n}\n"},
        MarkerCase{"BeforeOnAfterLine", kTwoFunctions, "A()", "{", "void", true,
            "// top\nT\nvoid A() {\n}\nvoid B()\n{\n\tx();\n}\n"},
        MarkerCase{"EmptyBeforeMatchesFirstExaminedLine", kTwoFunctions, "B()", "{", "", true,
            "// top\nvoid A() {\n}\nvoid B()\nT\n{\n\tx();\n}\n"},
        MarkerCase{"EmptyFunctionMatchesFirstLine", kTwoFunctions, "", nullptr, nullptr, true,
            "// top\nT\nvoid A() {\n}\nvoid B()\n{\n\tx();\n}\n"},
        MarkerCase{"AfterOnLastLineWithoutLineEndStartsALineOfItsOwn", "void B()\n{", "B()",
            "{", nullptr, true, "void B()\n{\nT\n"},
        MarkerCase{"OnlyLineWithoutLineEndStartsALineOfItsOwn", "x", nullptr, nullptr, nullptr, true,
            "x\nT\n"},
        MarkerCase{"AfterLastLineEndedByZeroByte", std::string("void B()\n{\0", 11), "B()", "{",
            nullptr, true, std::string("void B()\n{\0T\n", 13)},
        MarkerCase{"BeforeOnLastLineWithoutLineEnd", "void B()\n}", "B()", nullptr, "}", true,
            "void B()\nT\n}"},
        MarkerCase{"FunctionNeverOccurs", kTwoFunctions, "C()", nullptr, nullptr, false, kTwoFunctions},
        MarkerCase{"AfterNeverOccurs", kTwoFunctions, "B()", "[", nullptr, false, kTwoFunctions},
        MarkerCase{"BeforeNeverFollows", kTwoFunctions, "B()", "{", "return", false, kTwoFunctions},
        MarkerCase{
            "BeforeOnlyBeforeFunction", kTwoFunctions, "B()", nullptr, "top", false, kTwoFunctions},
        MarkerCase{"EmptyFile", "", nullptr, nullptr, nullptr, false, ""}),
    [](const auto& info) { return info.param.name; });

TEST_F(CodeGeneratorTest, AddInFunctionPlusWithoutFileFails) {
    EXPECT_FALSE(fGenerator.AddInFunctionPlus(nullptr, "F", nullptr, nullptr, "T\n"));
}

// The second call finds the function again although the first left the writer at the end of the
// file. Both texts go directly above the brace, so they stand in call order.
TEST_F(CodeGeneratorTest, AddInFunctionPlusRescansAfterEarlierInsertion) {
    TFileRW* file = Source(kPanelSource);

    EXPECT_TRUE(fGenerator.AddInFunctionPlus(file, "::BuildPanel", "{", "}", "\tA();\n"));
    EXPECT_TRUE(fGenerator.AddInFunctionPlus(file, "::BuildPanel", "{", "}", "\tB();\n"));

    EXPECT_EQ(SourceContent(), "void PanelWindow::BuildPanel()\n{\n\tShow();\n\tA();\n\tB();\n}\n");
}

// The file's bytes kept between insertions must not write back what the writer changed since,
// even where the change keeps the file's size.
TEST_F(CodeGeneratorTest, AddInFunctionPlusKeepsWhatTheWriterChangedBetweenInsertions) {
    TFileRW* file = Source(kPanelSource);
    ASSERT_TRUE(fGenerator.AddInFunctionPlus(file, "::BuildPanel", "{", "}", "\tA();\n"));

    // Byte 33 starts the Show line, after 31 bytes of function line and 2 of brace line. The five
    // bytes written next cover the tab and "Show" and leave "();" in place.
    file->TFileWriter::fFile->Seek(33, SEEK_SET);
    ASSERT_TRUE(file->WriteALine("\tShut"));
    EXPECT_TRUE(fGenerator.AddInFunctionPlus(file, "::BuildPanel", "{", nullptr, "\tB();\n"));

    EXPECT_EQ(SourceContent(), "void PanelWindow::BuildPanel()\n{\n\tB();\n\tShut();\n\tA();\n}\n");
}

TEST_F(CodeGeneratorTest, InsertionMakeFileAppendsToSourceList) {
    WriteFile(fDir / "makefile", kMakeFile);
    TFileRW* makeFile =
        fGenerator.GenerateMakeFile(fDirectory.data(), const_cast<char*>("makefile"));

    EXPECT_TRUE(fGenerator.InsertionMakeFile(makeFile, "PanelWindow.cpp"));

    EXPECT_EQ(
        Lines(ReadFile(fDir / "makefile")), (std::vector<std::string>{"SRCS= \\", "PanelApp.cpp \\",
                                                "PanelWindow.cpp \\", "# end of sources"}));
}

// The blank line after the last entry does not count as the end of the list, so there is no place
// to insert and the call fails.
TEST_F(CodeGeneratorTest, InsertionMakeFileWithoutClosingLineFails) {
    const std::string unclosed = "SRCS= \\\nPanelApp.cpp \\\n\nall: app\n";
    WriteFile(fDir / "makefile", unclosed);
    TFileRW* makeFile =
        fGenerator.GenerateMakeFile(fDirectory.data(), const_cast<char*>("makefile"));

    EXPECT_FALSE(fGenerator.InsertionMakeFile(makeFile, "PanelWindow.cpp"));
    EXPECT_FALSE(fGenerator.InsertionMakeFile(nullptr, "PanelWindow.cpp"));

    EXPECT_EQ(ReadFile(fDir / "makefile"), unclosed);
}

TEST_F(CodeGeneratorTest, AddInFunctionInsertsBeforeEndOfFunction) {
    TFileRW* file = Source(kTwoFunctions);
    fflush(stdout);
    testing::internal::CaptureStdout();

    EXPECT_TRUE(fGenerator.AddInFunction(
        file, const_cast<char*>("B()"), nullptr, const_cast<char*>("T\n")));

    fflush(stdout);
    // B()'s closing brace line starts at byte 37, which is where T goes: with a null end marker
    // the search stops at the closing brace.
    EXPECT_EQ(testing::internal::GetCapturedStdout(), "BytesRead: 37 \n");
    EXPECT_EQ(SourceContent(), "// top\nvoid A() {\n}\nvoid B()\n{\n\tx();\nT\n}\n");
}

TEST_F(CodeGeneratorTest, AddInFunctionMatchesEndOnFunctionLine) {
    TFileRW* file = Source(kTwoFunctions);

    EXPECT_TRUE(fGenerator.AddInFunction(
        file, const_cast<char*>("A()"), const_cast<char*>("{"), const_cast<char*>("T\n")));

    EXPECT_EQ(SourceContent(), "// top\nT\nvoid A() {\n}\nvoid B()\n{\n\tx();\n}\n");
}

TEST_F(CodeGeneratorTest, AddInFunctionSearchesFromReaderPosition) {
    TFileRW* file = Source(kTwoFunctions);
    std::string line;
    // Leaves the reader just past "void B()", at the brace line.
    while (file->ReadALine(&line) && line != "void B()") {}

    // The function line is behind the reader, so the function is never entered.
    EXPECT_FALSE(fGenerator.AddInFunction(
        file, const_cast<char*>("B()"), nullptr, const_cast<char*>("T\n")));
    EXPECT_EQ(SourceContent(), kTwoFunctions);
}

TEST_F(CodeGeneratorTest, AddInFunctionWithoutFileFails) {
    EXPECT_FALSE(fGenerator.AddInFunction(
        nullptr, const_cast<char*>("B()"), nullptr, const_cast<char*>("T\n")));
}

TEST_F(CodeGeneratorTest, CopyrightsWritesFiveLineBannerOnNewFile) {
    TFileRW* header = fGenerator.GenerateH(fDirectory.data(), const_cast<char*>("PanelWindow"));

    fGenerator.Copyrights(header);

    // The slash before 45 stars and the slash after 46 stars open and close one C comment around
    // the three text lines.
    EXPECT_EQ(Lines(ReadFile(fDir / "PanelWindow.h")),
        (std::vector<std::string>{
            "/" + std::string(45, '*'),
            "* Generated Code By Korvalint Pre-Alpha Release V0.3" + std::string(16, ' '),
            std::string("* ") + kAuthorText + " ",
            std::string("* ") + kNoticeLabel + " " + kCreditText,
            std::string(46, '*') + "/",
        }));
}

TEST_F(CodeGeneratorTest, CopyrightsForMakeFileFallsBackOnMakeFile) {
    fGenerator.GenerateMakeFile(fDirectory.data(), const_cast<char*>("makefile"));

    fGenerator.CopyrightsForMakeFile(nullptr);

    EXPECT_EQ(Lines(ReadFile(fDir / "makefile")),
        (std::vector<std::string>{
            std::string(52, '#'),
            "# Generated Code By Korvalint Pre-Alpha Release V0.3" + std::string(18, ' '),
            std::string("# ") + kAuthorText + "   ",
            std::string("# ") + kNoticeLabel + " " + kCreditText,
            std::string(52, '#'),
        }));
}

TEST_F(CodeGeneratorTest, BannersWithoutFileWriteNothing) {
    WriteFile(fDir / "makefile", kMakeFile);
    fGenerator.GenerateMakeFile(fDirectory.data(), const_cast<char*>("makefile"));
    TCodeGenerator withoutFiles(true);

    fGenerator.Copyrights(nullptr);
    withoutFiles.CopyrightsForMakeFile(nullptr);

    EXPECT_EQ(ReadFile(fDir / "makefile"), kMakeFile);
}

TEST_F(CodeGeneratorTest, GenerateWithoutGenerateFilesOpensNothing) {
    TestGenerator generator(false);
    auto* header = new TFileRW((fDir / "Kept.h").c_str());
    generator.HeaderSlot() = header;

    EXPECT_EQ(generator.GenerateH(fDirectory.data(), const_cast<char*>("PanelWindow")), nullptr);
    EXPECT_EQ(generator.GenerateCPP(fDirectory.data(), const_cast<char*>("PanelWindow")), nullptr);
    EXPECT_EQ(
        generator.GenerateMakeFile(fDirectory.data(), const_cast<char*>("makefile")), nullptr);

    EXPECT_EQ(generator.HeaderSlot(), header);
    // Shows that the refused GenerateH did not close the file already in the slot; the pointer
    // comparison above shows that it was not replaced either.
    EXPECT_TRUE(header->WriteALine("still open\n"));
    EXPECT_FALSE(std::filesystem::exists(fDir / "PanelWindow.h"));
}

TEST_F(CodeGeneratorTest, GenerateCPPTwiceReplacesFileAndKeepsContent) {
    Source(kPanelSource);
    fflush(stdout);
    testing::internal::CaptureStdout();
    // Opening the same name again deletes the first TFileRW, which prints the destructor lines, so
    // the pointer that Source returned is dead from here on.
    TFileRW* second = fGenerator.GenerateCPP(fDirectory.data(), const_cast<char*>("PanelWindow"));
    fflush(stdout);

    EXPECT_EQ(testing::internal::GetCapturedStdout(),
        "TFileRW Destructor\nTFileReader Destructor\nTFileWriter destructor \n");
    ASSERT_NE(second, nullptr);
    EXPECT_EQ(SourceContent(), kPanelSource);
    std::string line;
    EXPECT_TRUE(second->ReadALine(&line));
    EXPECT_EQ(line, "void PanelWindow::BuildPanel()");
}

// Directory and name are joined as they stand, so "src" and "Panel" give srcPanel.h. That is why
// the fixture takes fDirectory from WithSeparator.
TEST_F(CodeGeneratorTest, DirectoryWithoutSeparatorJoinsNameToLastComponent) {
    std::string directory = fDir / "src";

    TFileRW* header = fGenerator.GenerateH(directory.data(), const_cast<char*>("Panel"));

    EXPECT_STREQ(header->GetFileName(), (fDir / "srcPanel.h").c_str());
    EXPECT_TRUE(std::filesystem::exists(fDir / "srcPanel.h"));
}

// The Generate calls still return file objects here, so a non-null result does not prove that a
// file was opened. The failure shows in the searches that follow, and the missing folder is not
// created.
TEST_F(CodeGeneratorTest, FolderThatDoesNotExistMakesEverySearchFail) {
    std::string directory = fDir / "missing/";
    char* folder = directory.data();

    TFileRW* source = fGenerator.GenerateCPP(folder, const_cast<char*>("PanelWindow"));
    TFileRW* makeFile = fGenerator.GenerateMakeFile(folder, const_cast<char*>("makefile"));

    ASSERT_NE(source, nullptr);
    ASSERT_NE(makeFile, nullptr);
    EXPECT_FALSE(fGenerator.AddInFunctionPlus(source, nullptr, nullptr, nullptr, "T\n"));
    EXPECT_FALSE(
        fGenerator.AddInFunction(source, const_cast<char*>(""), nullptr, const_cast<char*>("T\n")));
    EXPECT_FALSE(fGenerator.InsertionMakeFile(makeFile, "PanelWindow.cpp"));
    fGenerator.Copyrights(source);
    EXPECT_FALSE(std::filesystem::exists(directory));
}

TEST_F(CodeGeneratorTest, DestructorDeletesEveryFileBetweenItsLines) {
    auto generator = std::make_unique<TCodeGenerator>(true);
    generator->GenerateH(fDirectory.data(), const_cast<char*>("PanelWindow"));
    generator->GenerateMakeFile(fDirectory.data(), const_cast<char*>("makefile"));
    const std::string fileLines =
        "TFileRW Destructor\nTFileReader Destructor\nTFileWriter destructor \n";
    fflush(stdout);
    testing::internal::CaptureStdout();
    generator.reset();
    fflush(stdout);

    // The header and the makefile were opened, so the three file lines appear twice, between the
    // generator's own first and last lines.
    EXPECT_EQ(testing::internal::GetCapturedStdout(), "TCodeGenerator destructor \n" + fileLines +
                                                          fileLines +
                                                          "Fin de TCodeGenerator destructor \n");
}

// The base versions are do-nothing defaults that report success, so a derived generator can
// override just the steps it needs.
TEST_F(CodeGeneratorTest, BaseOperationsWriteNothingAndSucceed) {
    TFileRW* source = Source(kPanelSource);

    fGenerator.GenerateAll(nullptr, nullptr, nullptr, source);
    EXPECT_TRUE(fGenerator.SkeletonCPP(source));
    EXPECT_TRUE(fGenerator.SkeletonH(source));
    EXPECT_TRUE(fGenerator.SkeletonMakeFile(source));
    EXPECT_TRUE(fGenerator.InsertionContructor(nullptr, source));
    EXPECT_TRUE(fGenerator.InsertionMessageReceived(nullptr, source));
    EXPECT_EQ(SourceContent(), kPanelSource);
}

}  // namespace
