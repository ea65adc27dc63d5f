// Thousands of seeded random insertions and marker searches, each checked against a plain
// in-memory model: std::string::insert for InsertALine, LineModel.h for AddInFunctionPlus. The
// files move their tails and are searched in blocks of one byte to more than a file, so that
// insertions and searches cross block boundaries in every way.
#include "TempDir.h"

#include <CodeGenerator.h>
#include <FileRW.h>
#include <LineModel.h>
#include <SyncScope.h>

#include <gtest/gtest.h>

#include <array>
#include <filesystem>
#include <optional>
#include <random>
#include <string>
#include <vector>

namespace {

// Every write is flushed to the disk; in memory the thousands of cases stay quick.
std::filesystem::path MemoryBase() {
    return std::filesystem::exists("/dev/shm") ? std::filesystem::path("/dev/shm")
                                               : std::filesystem::temp_directory_path();
}

// A file whose tail moves, and which is searched, in blocks of a few bytes, so that the model's
// small files cross many block boundaries.
class SmallBlockFileRW : public TFileRW {
public:
    SmallBlockFileRW(const char* fileName, size_t blockSize) : TFileRW(fileName) {
        fBlockSize = blockSize;
    }
};

class InsertModelTest : public testing::Test {
protected:
    size_t Uniform(size_t low, size_t high) {
        return std::uniform_int_distribution<size_t>(low, high)(fRandom);
    }
    // Bytes that matter to the reader (line ends, zero bytes, carriage returns) come often.
    std::string RandomBytes(size_t length) {
        static const std::string kAlphabet = std::string("ab{}#\\\n\n\r", 9) + '\0';
        std::string bytes;
        for (size_t i = 0; i < length; i++)
            bytes += kAlphabet[Uniform(0, kAlphabet.size() - 1)];
        return bytes;
    }
    // From one byte, where every byte is a boundary, to more than the largest file.
    size_t BlockSize() { return kBlockSizes[Uniform(0, kBlockSizes.size() - 1)]; }
    // A position whose tail is, in turn, any length, an exact multiple of the block (the move
    // ends on a block boundary) or shorter than one block.
    size_t Position(int shape, size_t size, size_t block) {
        switch (shape) {
            case 0:
                return Uniform(0, size);
            case 1:
                return size - Uniform(0, size / block) * block;
            default:
                return size - std::min(size, Uniform(0, block - 1));
        }
    }

    static constexpr std::array<size_t, 7> kBlockSizes = {1, 2, 3, 7, 16, 64, 4096};
    TempDir fDir{MemoryBase()};
    std::string fPath = fDir / "Panel.cpp";
    std::mt19937 fRandom{20240611};
};

TEST_F(InsertModelTest, InsertALineAnywhereEqualsStringInsert) {
    const int kCases = 3000;
    testing::internal::CaptureStdout();
    for (int i = 0; i < kCases; i++) {
        const std::string content = RandomBytes(Uniform(0, 200));
        const size_t block = BlockSize();
        const size_t position = Position(i % 3, content.size(), block);
        // Texts shorter than a block, as long as several, and empty.
        const std::string text = RandomBytes(Uniform(0, 3 * block + 2));
        WriteFile(fPath, content);
        std::string expected = content;
        expected.insert(position, text);
        bool inserted;
        int32 writer;
        {
            SmallBlockFileRW file(fPath.c_str(), block);
            file.TFileWriter::fFile->Seek(position, SEEK_SET);
            inserted = file.InsertALine(text);
            writer = file.GetPositionWriter();
        }
        ASSERT_TRUE(inserted) << "case " << i;
        ASSERT_EQ(ReadFile(fPath), expected)
            << "case " << i << ": " << content.size() << " bytes, text of " << text.size() << " at "
            << position << ", blocks of " << block;
        // An empty text moves nothing, not even the write position.
        ASSERT_EQ(writer, static_cast<int32>(text.empty() ? position : expected.size()))
            << "case " << i;
    }
    testing::internal::GetCapturedStdout();
}

// A marker drawn from the tokens the files are made of, absent (null) half of the time, so
// that searches find a place about as often as not.
std::optional<std::string> RandomMarker(std::mt19937& random) {
    static const std::array<const char*, 9> kMarkers = {
        "", "{", "}", "#", "\\", "Build", "Show", "SRCS=", "absent"};
    if (std::uniform_int_distribution<int>(0, 1)(random) == 0)
        return std::nullopt;
    return std::string(
        kMarkers[std::uniform_int_distribution<size_t>(0, kMarkers.size() - 1)(random)]);
}

std::string RandomSource(std::mt19937& random) {
    static const std::array<std::string, 10> kLines = {"void Panel::Build()", "{", "}", "\tShow();",
        "SRCS= \\", "Panel.cpp \\", "# end", "", "\t{ Show(); }\r", std::string("x\0Build", 7)};
    const size_t count = std::uniform_int_distribution<size_t>(0, 10)(random);
    std::string source;
    for (size_t i = 0; i < count; i++)
        source +=
            kLines[std::uniform_int_distribution<size_t>(0, kLines.size() - 1)(random)] + '\n';
    // Sometimes the last line has no line end.
    if (!source.empty() && std::uniform_int_distribution<int>(0, 3)(random) == 0)
        source.pop_back();
    return source;
}

const char* OrNull(const std::optional<std::string>& marker) {
    return marker ? marker->c_str() : nullptr;
}

// Several insertions into one file through one generator: each rescans from the top and must
// land where the model puts it in the text that the earlier ones left. Inside a sync scope the
// insertions into a file kept in memory hold their moved bytes back: the file shows them once
// the scope writes them, which it does at some checks only, so that they pile up meanwhile, or
// once the reader reads it.
class InsertModelScopeTest : public InsertModelTest, public testing::WithParamInterface<bool> {};

TEST_P(InsertModelScopeTest, AddInFunctionPlusLandsWhereTheModelSays) {
    std::optional<TSyncScope> scope;
    if (GetParam())
        scope.emplace();
    const int kFiles = 1000;
    int found = 0;
    int missed = 0;
    int held = 0;
    testing::internal::CaptureStdout();
    for (int i = 0; i < kFiles; i++) {
        std::string expected = RandomSource(fRandom);
        WriteFile(fPath, expected);
        TCodeGenerator generator(true);
        SmallBlockFileRW file(fPath.c_str(), BlockSize());
        const size_t insertions = Uniform(1, 3);
        for (size_t n = 0; n < insertions; n++) {
            const std::optional<std::string> function = RandomMarker(fRandom);
            const std::optional<std::string> after = RandomMarker(fRandom);
            const std::optional<std::string> before = RandomMarker(fRandom);
            // Some texts hold markers themselves: later searches must find them.
            static const std::array<std::string, 4> kTexts = {
                "\n", "\tHide();\n", "\t{ Build(); }\n", "# Show\nSRCS= \\\n"};
            const std::string text = kTexts[Uniform(0, kTexts.size() - 1)];
            const std::optional<size_t> offset = line_model::InsertionOffset(
                expected, OrNull(function), OrNull(after), OrNull(before));
            const bool inserted = generator.AddInFunctionPlus(
                &file, OrNull(function), OrNull(after), OrNull(before), text.c_str());
            if (offset)
                expected.insert(
                    *offset, line_model::InsertedText(expected, *offset, OrNull(before), text));
            (offset ? found : missed)++;
            ASSERT_EQ(inserted, offset.has_value()) << "file " << i << ", insertion " << n;
            held += scope && scope->CountHeld() > 0 ? 1 : 0;
            if (scope && Uniform(0, 1) == 0)
                continue;
            if (scope) {
                ASSERT_EQ(scope->WriteHeld(), B_OK);
            }
            ASSERT_EQ(ReadFile(fPath), expected) << "file " << i << ", insertion " << n;
        }
        // Repositioned, the reader gives the model's lines of the patched file.
        file.ResetReader();
        std::string line;
        for (const line_model::Line& want : line_model::SplitLines(expected)) {
            ASSERT_TRUE(file.ReadALine(&line)) << "file " << i;
            ASSERT_EQ(line, want.text) << "file " << i;
            ASSERT_EQ(file.GetPositionReader(), static_cast<int32>(want.next)) << "file " << i;
        }
        ASSERT_FALSE(file.ReadALine(&line)) << "file " << i;
        ASSERT_EQ(ReadFile(fPath), expected) << "file " << i;
    }
    testing::internal::GetCapturedStdout();
    // Both outcomes must be well represented, or the model was hardly tested.
    EXPECT_GT(found, kFiles / 3);
    EXPECT_GT(missed, kFiles / 3);
    // Inside a scope, bytes were held back after many insertions.
    EXPECT_EQ(held > kFiles / 10, scope.has_value()) << held;
    RecordProperty("found", found);
    RecordProperty("missed", missed);
}

INSTANTIATE_TEST_SUITE_P(Writes, InsertModelScopeTest, testing::Bool(),
    [](const testing::TestParamInfo<bool>& info) {
        return info.param ? "HeldWithinASyncScope" : "WrittenAtEachInsertion";
    });

}  // namespace
