/*
 * Drives a BMallocIO through one in-memory buffer per test and compares its contents, size and
 * position. Write, Read and Seek share one position, which WriteAt leaves alone, so a later
 * sequential call starts where the last one stopped. Content copies the buffer by its length, so
 * zero bytes inside it count in the comparisons.
 */
#include <MallocIO.h>

#include <gtest/gtest.h>

#include <string>

namespace {

std::string Content(const BMallocIO& io) {
    return std::string(static_cast<const char*>(io.Buffer()), io.BufferLength());
}

TEST(MallocIOTest, SequentialWritesAppendAndReadsFollowThePosition) {
    BMallocIO io;
    EXPECT_EQ(io.Write("hello ", 6), 6);
    EXPECT_EQ(io.Write("world", 5), 5);
    EXPECT_EQ(Content(io), "hello world");
    EXPECT_EQ(io.Position(), 11);
    EXPECT_EQ(io.Seek(6, SEEK_SET), 6);
    char buffer[16] = {};
    EXPECT_EQ(io.Read(buffer, sizeof(buffer)), 5);
    EXPECT_EQ(std::string(buffer), "world");
    EXPECT_EQ(io.Read(buffer, sizeof(buffer)), 0);
}

TEST(MallocIOTest, WritingPastTheEndFillsTheGapWithZeros) {
    BMallocIO io;
    EXPECT_EQ(io.WriteAt(3, "x", 1), 1);
    // The length is given because a plain literal would end at its first NUL and compare as empty.
    EXPECT_EQ(Content(io), std::string("\0\0\0x", 4));
    EXPECT_EQ(io.Position(), 0);
    off_t size = 0;
    EXPECT_EQ(io.GetSize(&size), B_OK);
    EXPECT_EQ(size, 4);
}

TEST(MallocIOTest, SetSizeCutsAndGrows) {
    BMallocIO io;
    io.Write("abcdef", 6);
    EXPECT_EQ(io.SetSize(2), B_OK);
    EXPECT_EQ(Content(io), "ab");
    EXPECT_EQ(io.SetSize(4), B_OK);
    EXPECT_EQ(Content(io), std::string("ab\0\0", 4));
    EXPECT_EQ(io.SetSize(-1), B_BAD_VALUE);
}

TEST(MallocIOTest, SeeksFromEachOriginAndRefusesNegativePositions) {
    BMallocIO io;
    io.Write("0123456789", 10);
    EXPECT_EQ(io.Seek(-3, SEEK_END), 7);
    EXPECT_EQ(io.Seek(-2, SEEK_CUR), 5);
    // 5 - 6 would be -1, so the seek is refused and the position stays at 5.
    EXPECT_EQ(io.Seek(-6, SEEK_CUR), B_BAD_VALUE);
    EXPECT_EQ(io.Position(), 5);
    EXPECT_EQ(io.ReadAt(-1, nullptr, 0), B_BAD_VALUE);
}

}  // namespace
