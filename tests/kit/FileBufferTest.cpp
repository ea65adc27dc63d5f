// BFile serves small reads from a buffer: whatever any BFile of the process writes must show in
// the very next read or size through any other, and positions must be those of unbuffered reads.
#include <File.h>

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <thread>
#include <vector>

#include "TempDir.h"

namespace {

class FileBufferTest : public testing::Test {
protected:
    void Put(const std::string& content) const { WriteFile(fPath, content); }

    // What is left to read through `file`, in reads of a few bytes.
    static std::string ReadRest(BFile& file) {
        std::string rest;
        char bytes[3];
        for (ssize_t count; (count = file.Read(bytes, sizeof(bytes))) > 0;)
            rest.append(bytes, count);
        return rest;
    }

    static off_t SizeOf(const BFile& file) {
        off_t size = -1;
        EXPECT_EQ(file.GetSize(&size), B_OK);
        return size;
    }

    TempDir fDir;
    std::string fPath = fDir / "file";
};

// The reader has read two bytes, so its buffer holds the whole old content when the other
// handle writes.
TEST_F(FileBufferTest, AReadAfterAWriteThroughAnotherFileSeesTheWrite) {
    struct Case {
        const char* what;
        std::function<void(BFile&)> write;
        std::string rest;  // what the reader then reads from offset 2
    } cases[] = {
        {"Write inside the buffered bytes",
            [](BFile& writer) {
                writer.Seek(4, SEEK_SET);
                writer.Write("ab", 2);
            },
            "23ab6789"},
        {"WriteAt past the old end", [](BFile& writer) { writer.WriteAt(8, "XYZ", 3); },
            "234567XYZ"},
        {"SetSize shorter", [](BFile& writer) { writer.SetSize(5); }, "234"},
        {"SetSize to nothing", [](BFile& writer) { writer.SetSize(0); }, ""},
        {"SetSize longer", [](BFile& writer) { writer.SetSize(12); },
            std::string("23456789\0\0", 10)},
        {"a write in another thread",
            [](BFile& writer) { std::thread([&] { writer.WriteAt(2, "--", 2); }).join(); },
            "--456789"},
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(test.what);
        Put("0123456789");
        BFile reader(fPath.c_str(), B_READ_ONLY);
        BFile writer(fPath.c_str(), B_READ_WRITE);
        char first[2];
        ASSERT_EQ(reader.Read(first, 2), 2);
        EXPECT_EQ(SizeOf(reader), 10);

        test.write(writer);

        EXPECT_EQ(SizeOf(reader), SizeOf(writer));
        EXPECT_EQ(ReadRest(reader), test.rest);
    }
}

TEST_F(FileBufferTest, AReadAfterAWriteThroughTheSameFileSeesTheWrite) {
    Put("0123456789");
    BFile file(fPath.c_str(), B_READ_WRITE);
    char byte;
    ASSERT_EQ(file.Read(&byte, 1), 1);

    EXPECT_EQ(file.Write("ab", 2), 2);
    EXPECT_EQ(file.Position(), 3);
    EXPECT_EQ(file.WriteAt(6, "XY", 2), 2);
    EXPECT_EQ(ReadRest(file), "345XY89");
    EXPECT_EQ(file.Seek(0, SEEK_SET), 0);
    EXPECT_EQ(ReadRest(file), "0ab345XY89");
}

// Reads of every size, small ones through the buffer and large ones past it, each starting
// where the last one ended, across the buffer's edges and up to the end of the file.
TEST_F(FileBufferTest, ReadsOfAnySizeFollowEachOtherWithoutGapOrOverlap) {
    std::string content;
    for (int i = 0; i < 40000; i++)
        content += static_cast<char>('a' + i % 23);
    Put(content);
    BFile file(fPath.c_str(), B_READ_ONLY);
    std::string read;
    char probe[4];
    for (size_t size : {1, 7, 5000, 4000, 1, 12000, 3, 8191, 8192, 1, 20000}) {
        SCOPED_TRACE(size);
        std::string bytes(size, '\0');
        ssize_t count = file.Read(bytes.data(), size);
        ASSERT_GE(count, 0);
        read.append(bytes, 0, count);
        EXPECT_EQ(file.Position(), static_cast<off_t>(read.size()));
        // Reading at an offset moves nothing.
        EXPECT_EQ(file.ReadAt(0, probe, sizeof(probe)), 4);
        EXPECT_EQ(file.Position(), static_cast<off_t>(read.size()));
    }
    EXPECT_EQ(read, content);
    EXPECT_EQ(file.Read(probe, 1), 0);
    EXPECT_EQ(file.Seek(0, SEEK_CUR), static_cast<off_t>(content.size()));
}

// Lines of every length around the buffer's size, ended by either stop byte or by the end of
// the file, come back whole, each call stopping right after its stop byte.
TEST_F(FileBufferTest, ReadThroughStopsRightAfterTheFirstStopByte) {
    std::string content;
    std::vector<std::string> pieces;
    for (size_t length : {0, 1, 40, 8190, 8191, 8192, 8193, 20000, 3}) {
        std::string piece(length, 'x');
        piece += pieces.size() % 2 == 0 ? '\n' : '\0';
        pieces.push_back(piece);
        content += piece;
    }
    pieces.push_back("tail without a stop");
    content += pieces.back();
    Put(content);
    BFile file(fPath.c_str(), B_READ_ONLY);
    const char stops[] = {'\n', '\0'};
    off_t position = 0;
    for (const std::string& piece : pieces) {
        std::string bytes(piece.size() + 100, '?');
        ssize_t count = file.ReadThrough(bytes.data(), bytes.size(), stops, sizeof(stops));
        ASSERT_EQ(count, static_cast<ssize_t>(piece.size()));
        EXPECT_EQ(bytes.substr(0, count), piece);
        position += count;
        EXPECT_EQ(file.Position(), position);
    }
    char probe;
    EXPECT_EQ(file.ReadThrough(&probe, 1, stops, sizeof(stops)), 0);
    // A size smaller than the line stops at the size.
    file.Seek(0, SEEK_SET);
    std::string first(5, '?');
    EXPECT_EQ(file.ReadThrough(first.data(), 5, stops, sizeof(stops)), 1);
    EXPECT_EQ(file.ReadThrough(first.data(), 5, stops, sizeof(stops)), 2);
    EXPECT_EQ(file.ReadThrough(first.data(), 5, stops, sizeof(stops)), 5);
    EXPECT_EQ(file.Position(), 8);
}

// Another process's change is not seen through a buffer that was read before it, but from the
// next Seek on.
TEST_F(FileBufferTest, AChangeFromOutsideIsSeenAfterTheNextSeek) {
    Put("old content");
    BFile file(fPath.c_str(), B_READ_ONLY);
    char byte;
    ASSERT_EQ(file.Read(&byte, 1), 1);

    Put("NEW CONTENT, LONGER");

    EXPECT_EQ(file.Seek(0, SEEK_SET), 0);
    EXPECT_EQ(SizeOf(file), 19);
    EXPECT_EQ(ReadRest(file), "NEW CONTENT, LONGER");
}

TEST_F(FileBufferTest, ReopeningStartsWithoutTheOldBytes) {
    Put("first file");
    const std::string other = fDir / "other";
    WriteFile(other, "second");
    BFile file(fPath.c_str(), B_READ_ONLY);
    char byte;
    ASSERT_EQ(file.Read(&byte, 1), 1);

    ASSERT_EQ(file.SetTo(other.c_str(), B_READ_ONLY), B_OK);

    EXPECT_EQ(file.Position(), 0);
    EXPECT_EQ(SizeOf(file), 6);
    EXPECT_EQ(ReadRest(file), "second");
}

}  // namespace
