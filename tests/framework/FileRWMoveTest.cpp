// Insertion into files far larger than the texts: the tail moves in bounded chunks, and the
// file, the positions and the reader come out as a block-by-block move leaves them.
#include "TempDir.h"

#include <FileRW.h>

#include <gtest/gtest.h>

#include <string>

namespace {

// Bytes that differ from their neighbours, so a chunk moved to the wrong place shows.
std::string Pattern(size_t length, char first) {
    std::string bytes;
    for (size_t i = 0; i < length; i++)
        bytes += static_cast<char>(first + i % 61);
    return bytes;
}

struct MoveCase {
    const char* name;
    size_t head;  // bytes before the insertion point
    size_t tail;  // bytes after it
    size_t text;
};

void PrintTo(const MoveCase& c, std::ostream* out) {
    *out << c.name;
}

class FileRWMoveTest : public testing::TestWithParam<MoveCase> {
protected:
    TempDir fDir;
    std::string fPath = fDir / "Large.cpp";
};

TEST_P(FileRWMoveTest, InsertionGivesHeadTextTailAndTheBlockMovesPositions) {
    const MoveCase& c = GetParam();
    const std::string content = Pattern(c.head + c.tail, '0');
    const std::string text = Pattern(c.text, 'A');
    WriteFile(fPath, content);
    TFileRW file(fPath.c_str());
    file.TFileWriter::fFile->Seek(c.head, SEEK_SET);

    ASSERT_TRUE(file.InsertALine(text));

    std::string expected = content;
    expected.insert(c.head, text);
    EXPECT_TRUE(ReadFile(fPath) == expected) << "the file differs from the model";
    EXPECT_EQ(file.GetPositionWriter(), static_cast<int32>(expected.size()));
    EXPECT_EQ(file.GetPositionReader(), static_cast<int32>(c.head));
    EXPECT_EQ(file.fPosition, static_cast<int32>(content.size()));
    EXPECT_EQ(file.fSize, static_cast<off_t>(expected.size()));
}

INSTANTIATE_TEST_SUITE_P(Sizes, FileRWMoveTest,
    testing::Values(MoveCase{"LongTailShortText", 40, 300000, 37},
        MoveCase{"TailOfWholeChunks", 3, 4 * 65536, 10},
        MoveCase{"TailOneByteOverAChunk", 0, 65537, 1},
        MoveCase{"TextLongerThanAChunk", 5, 1000, 150000},
        MoveCase{"BothLong", 70000, 200001, 90000}, MoveCase{"AtTheEndOfALongFile", 200000, 0, 64}),
    [](const auto& info) { return info.param.name; });

// The reader's buffer must not hide what the writer part writes into bytes it already holds.
TEST(FileRWCoherenceTest, LinesReadAfterAWriteOrAnInsertionShowIt) {
    TempDir dir;
    const std::string path = dir / "Panel.cpp";
    WriteFile(path, "first\nsecond\nthird\n");
    TFileRW file(path.c_str());
    std::string line;
    ASSERT_TRUE(file.ReadALine(&line));

    file.TFileWriter::fFile->Seek(6, SEEK_SET);
    file.WriteALine("SECOND");
    ASSERT_TRUE(file.ReadALine(&line));
    EXPECT_EQ(line, "SECOND");

    file.TFileWriter::fFile->Seek(13, SEEK_SET);
    ASSERT_TRUE(file.InsertALine("inserted\n"));
    file.ResetReader();
    for (const char* expected : {"first", "SECOND", "inserted", "third"}) {
        ASSERT_TRUE(file.ReadALine(&line));
        EXPECT_EQ(line, expected);
    }
    EXPECT_FALSE(file.ReadALine(&line));
}

}  // namespace
