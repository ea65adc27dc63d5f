// Thousands of seeded random insertions and marker searches, each checked against a plain
// in-memory model: std::string::insert for InsertALine, LineModel.h for AddInFunctionPlus.
#include "TempDir.h"

#include <CodeGenerator.h>
#include <FileRW.h>
#include <LineModel.h>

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
    // A text length for a tail of `tail` bytes, cycling through the shapes that end the block
    // loop differently: shorter than the tail, longer than it, or dividing it exactly.
    size_t TextLength(int shape, size_t tail) {
        switch (shape) {
            case 0:
                return Uniform(1, 32);
            case 1:
                return tail + Uniform(1, 40);
            default: {
                if (tail == 0)
                    return Uniform(1, 16);
                // At most 16 blocks, so the case stays small.
                std::vector<size_t> divisors;
                for (size_t d = (tail + 15) / 16; d <= tail; d++)
                    if (tail % d == 0)
                        divisors.push_back(d);
                return divisors[Uniform(0, divisors.size() - 1)];
            }
        }
    }

    TempDir fDir{MemoryBase()};
    std::string fPath = fDir / "Panel.cpp";
    std::mt19937 fRandom{20240611};
};

TEST_F(InsertModelTest, InsertALineAnywhereEqualsStringInsert) {
    const int kCases = 3000;
    testing::internal::CaptureStdout();
    for (int i = 0; i < kCases; i++) {
        const std::string content = RandomBytes(Uniform(0, 200));
        const size_t position = Uniform(0, content.size());
        const std::string text = RandomBytes(TextLength(i % 3, content.size() - position));
        WriteFile(fPath, content);
        std::string expected = content;
        expected.insert(position, text);
        bool inserted;
        int32 writer;
        {
            TFileRW file(fPath.c_str());
            file.TFileWriter::fFile->Seek(position, SEEK_SET);
            inserted = file.InsertALine(text);
            writer = file.GetPositionWriter();
        }
        ASSERT_TRUE(inserted) << "case " << i;
        ASSERT_EQ(ReadFile(fPath), expected)
            << "case " << i << ": " << content.size() << " bytes, text of " << text.size() << " at "
            << position;
        ASSERT_EQ(writer, static_cast<int32>(expected.size())) << "case " << i;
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
// land where the model puts it in the text that the earlier ones left.
TEST_F(InsertModelTest, AddInFunctionPlusLandsWhereTheModelSays) {
    const int kFiles = 1000;
    int found = 0;
    int missed = 0;
    testing::internal::CaptureStdout();
    for (int i = 0; i < kFiles; i++) {
        std::string expected = RandomSource(fRandom);
        WriteFile(fPath, expected);
        TCodeGenerator generator(true);
        TFileRW file(fPath.c_str());
        const size_t insertions = Uniform(1, 3);
        for (size_t n = 0; n < insertions; n++) {
            const std::optional<std::string> function = RandomMarker(fRandom);
            const std::optional<std::string> after = RandomMarker(fRandom);
            const std::optional<std::string> before = RandomMarker(fRandom);
            const std::string text =
                Uniform(0, 4) == 0 ? "\n" : "\tHide(); // " + std::to_string(n) + "\n";
            const std::optional<size_t> offset = line_model::InsertionOffset(
                expected, OrNull(function), OrNull(after), OrNull(before));
            const bool inserted = generator.AddInFunctionPlus(
                &file, OrNull(function), OrNull(after), OrNull(before), text.c_str());
            if (offset)
                expected.insert(
                    *offset, line_model::InsertedText(expected, *offset, OrNull(before), text));
            (offset ? found : missed)++;
            ASSERT_EQ(inserted, offset.has_value()) << "file " << i << ", insertion " << n;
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
    }
    testing::internal::GetCapturedStdout();
    // Both outcomes must be well represented, or the model was hardly tested.
    EXPECT_GT(found, kFiles / 3);
    EXPECT_GT(missed, kFiles / 3);
    RecordProperty("found", found);
    RecordProperty("missed", missed);
}

}  // namespace
