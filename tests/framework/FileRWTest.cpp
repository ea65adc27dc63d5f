/*
 * Pins down how TFileRW reads, overwrites and inserts in a file, by comparing the bytes on disk
 * and the positions left behind. Its writer part and reader part each have their own position, and
 * the reader also keeps a counter, fPosition, that can differ from where its handle stands. Tests
 * therefore place the writer explicitly before an insertion and check handle and counter
 * separately. The tests for failing writes run in a child process with a limit on file size.
 */
#include "TempDir.h"

#include <FileRW.h>

#include <gtest/gtest.h>

#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

namespace {

class FileRWTest : public testing::Test {
protected:
    // Declared before fPath, whose initializer uses it.
    TempDir fDir;
    std::string fPath = fDir / "Panel.cpp";

    // Opens the test file after giving it content.
    std::unique_ptr<TFileRW> Open(const std::string& content) {
        WriteFile(fPath, content);
        return std::make_unique<TFileRW>(fPath.c_str());
    }

    // Sets the place where the next InsertALine or WriteALine starts; the reader's position is a
    // separate matter.
    static void SeekWriter(TFileRW& file, int32 offset) {
        file.TFileWriter::fFile->Seek(offset, SEEK_SET);
    }

    static std::vector<std::string> ReadLines(TFileRW& file) {
        std::vector<std::string> lines;
        std::string line;
        // A last line without a line end still counts as read, so it is collected before the loop
        // stops.
        while (file.ReadALine(&line))
            lines.push_back(line);
        return lines;
    }
};

TEST_F(FileRWTest, InsertMovesTailDownBehindText) {
    auto file = Open("ABCDEFGH");
    SeekWriter(*file, 2);

    EXPECT_TRUE(file->InsertALine("xyz"));

    EXPECT_EQ(ReadFile(fPath), "ABxyzCDEFGH");
    // The writer ends behind the moved tail, not behind the text: 8 old bytes plus 3 new ones.
    EXPECT_EQ(file->GetPositionWriter(), 11);
    // The reader is left out of step: its handle at the insertion point, its counter at the
    // old end.
    EXPECT_EQ(file->GetPositionReader(), 2);
    EXPECT_EQ(file->fPosition, 8);
}

// The position is a byte offset for the writer and may lie past the end of the content.
struct InsertCase {
    const char* name;
    std::string content;
    int32 position;
    std::string text;
    std::string expected;
};

// Lets a failure show the case's name instead of its raw bytes, some of which are zero.
void PrintTo(const InsertCase& c, std::ostream* out) {
    *out << c.name;
}

class InsertTest : public FileRWTest, public testing::WithParamInterface<InsertCase> {};

TEST_P(InsertTest, GivesTextThenOldTail) {
    const InsertCase& c = GetParam();
    auto file = Open(c.content);
    SeekWriter(*file, c.position);

    EXPECT_TRUE(file->InsertALine(c.text));

    EXPECT_EQ(ReadFile(fPath), c.expected);
    // Empty text moves nothing, so the writer stays where it was put; otherwise it stands at the
    // new end.
    EXPECT_EQ(file->GetPositionWriter(),
        c.text.empty() ? c.position : static_cast<int32>(c.expected.size()));
}

// The sizes of tail and text are varied on purpose: 4 bytes behind 2, 1 behind 3, none at all.
// Writing at offset 4 of a 2-byte file leaves bytes 2 and 3 as zeros. Contents with zero bytes are
// given with their length, since a plain literal would end at the first one.
INSTANTIATE_TEST_SUITE_P(Insertions, InsertTest,
    testing::Values(InsertCase{"AtEndAppends", "ABC", 3, "xy", "ABCxy"},
        InsertCase{"PastTheEndLeavesAHole", "AB", 4, "xy", std::string("AB\0\0xy", 6)},
        InsertCase{"TailExactMultipleOfText", "ABCDEF", 2, "xy", "ABxyCDEF"},
        InsertCase{"TailShorterThanText", "AB", 1, "xyz", "AxyzB"},
        InsertCase{"AtStart", "line\n", 0, "first\n", "first\nline\n"},
        InsertCase{"IntoEmptyFile", "", 0, "all\n", "all\n"},
        InsertCase{"EmptyTextChangesNothing", "ABC", 1, "", "ABC"},
        InsertCase{
            "TailWithZeroBytes", std::string("A\0B\0C", 5), 1, "xy", std::string("Axy\0B\0C", 7)}),
    [](const auto& info) { return info.param.name; });

TEST_F(FileRWTest, ReadALineKeepsCarriageReturnAndEmptyLines) {
    auto file = Open("one\r\n\nlast");

    EXPECT_EQ(ReadLines(*file), (std::vector<std::string>{"one\r", "", "last"}));
    // All of the file is consumed: 5 bytes for the first line, 1 for the empty one and 4 for the
    // last.
    EXPECT_EQ(file->GetPositionReader(), 10);
}

TEST_F(FileRWTest, ZeroByteEndsALine) {
    auto file = Open(std::string("a\0b\n", 4));

    // The zero byte is dropped like a line end, so "a" and "b" come out as two lines.
    EXPECT_EQ(ReadLines(*file), (std::vector<std::string>{"a", "b"}));
}

TEST_F(FileRWTest, HandleStandsAtNextLineAfterEachRead) {
    auto file = Open("ab\ncd\n");
    std::string line;

    ASSERT_TRUE(file->ReadALine(&line));
    // The handle reports the start of the next line, 3 after "ab" and its line end, however much
    // was read ahead.
    EXPECT_EQ(file->GetPositionReader(), 3);
    ASSERT_TRUE(file->ReadALine(&line));
    EXPECT_EQ(line, "cd");
    EXPECT_EQ(file->GetPositionReader(), 6);
    EXPECT_FALSE(file->ReadALine(&line));
}

TEST_F(FileRWTest, EmptyFileEndsAtOnceAndClearsLine) {
    auto file = Open("");
    std::string line = "stale";

    EXPECT_FALSE(file->ReadALine(&line));
    // The caller's string is cleared even when there is no line, so old text cannot pass for a new
    // one.
    EXPECT_EQ(line, "");
}

TEST_F(FileRWTest, MissingFileIsCreatedEmpty) {
    TFileRW file(fPath.c_str());
    std::string line;

    // Opening alone creates the file; nothing has been read or written yet.
    EXPECT_TRUE(std::filesystem::exists(fPath));
    EXPECT_FALSE(file.ReadALine(&line));
    EXPECT_EQ(ReadFile(fPath), "");
}

TEST_F(FileRWTest, OpeningKeepsContentAndWritesOverItFromStart) {
    auto file = Open("ABCDEF");

    EXPECT_TRUE(file->WriteALine("xy"));
    // Opening does not truncate: two bytes are replaced and the other four stay.
    EXPECT_EQ(ReadFile(fPath), "xyCDEF");
    file->OpenClose();
    // OpenClose puts the writer back at the start and its count of written bytes back to zero.
    EXPECT_EQ(file->GetPositionWriter(), 0);
    EXPECT_EQ(file->fBytesWritten, 0);
}

TEST_F(FileRWTest, WriteALineStopsAtZeroByteAndAddsNoLineEnd) {
    auto file = Open("");

    // Five bytes are passed and two are written: the text is taken up to its first zero byte.
    EXPECT_TRUE(file->WriteALine(std::string("ab\0cd", 5)));
    EXPECT_EQ(ReadFile(fPath), "ab");
    EXPECT_EQ(file->fBytesWritten, 2);
}

TEST_F(FileRWTest, WrittenBytesAreVisibleToReader) {
    auto file = Open("");
    std::string line;

    file->WriteALine("fresh\n");
    EXPECT_TRUE(file->ReadALine(&line));
    EXPECT_EQ(line, "fresh");
}

TEST_F(FileRWTest, ReadDataAtShortReadReturnsRemainderAndLeavesHandle) {
    auto file = Open("ABCDE");
    file->GetToPosition(3);
    char* buffer = nullptr;

    // Four bytes are asked for at offset 3 of 5, so two arrive, with a zero byte behind them. The
    // counter advances by those two to 5, while the handle stays at 3.
    EXPECT_FALSE(file->ReadDataAt(3, &buffer, 4));
    ASSERT_NE(buffer, nullptr);
    EXPECT_STREQ(buffer, "DE");
    EXPECT_EQ(file->fPosition, 5);
    EXPECT_EQ(file->GetPositionReader(), 3);
    // The caller frees the buffer, also after a false result.
    free(buffer);
}

TEST_F(FileRWTest, ReadDataAtBoundsByCounterNotOffset) {
    auto file = Open("ABCDEFGH");
    file->GetToPosition(6);
    char* buffer = nullptr;

    // Two bytes remain after the counter, so only two are read, from the offset.
    EXPECT_FALSE(file->ReadDataAt(0, &buffer, 4));
    EXPECT_STREQ(buffer, "AB");
    free(buffer);
}

TEST_F(FileRWTest, ReadDataIsTrueOnlyForFullCount) {
    auto file = Open("ABCDE");
    char* buffer = nullptr;

    EXPECT_TRUE(file->ReadData(&buffer, 3));
    EXPECT_STREQ(buffer, "ABC");
    free(buffer);
    // Two of the three bytes are left; they are still delivered, and false tells that the count
    // fell short.
    EXPECT_FALSE(file->ReadData(&buffer, 3));
    EXPECT_STREQ(buffer, "DE");
    free(buffer);
    EXPECT_EQ(file->fPosition, 5);
    EXPECT_EQ(file->GetPositionReader(), 5);
}

TEST_F(FileRWTest, ResetReaderRewindsHandleAndCounter) {
    auto file = Open("ABCDEFGH");
    SeekWriter(*file, 2);
    file->InsertALine("xyz");

    // The insertion left the handle at 2 and the counter at 8; both must go back to 0 for the next
    // line to be the whole first one.
    EXPECT_EQ(file->ResetReader(), 0);
    EXPECT_EQ(file->fPosition, 0);
    std::string line;
    EXPECT_TRUE(file->ReadALine(&line));
    EXPECT_EQ(line, "ABxyzCDEFGH");
}

TEST_F(FileRWTest, GetFileNameIsThePathGiven) {
    auto file = Open("");

    EXPECT_STREQ(file->GetFileName(), fPath.c_str());
}

TEST_F(FileRWTest, DestructorPrintsThreeLinesInOrder) {
    auto file = Open("x");
    // Flushed first so that earlier output does not end up in the capture.
    fflush(stdout);
    testing::internal::CaptureStdout();
    file.reset();
    fflush(stdout);

    // The derived class's destructor runs first, then those of its bases.
    EXPECT_EQ(testing::internal::GetCapturedStdout(),
        "TFileRW Destructor\nTFileReader Destructor\nTFileWriter destructor \n");
}

TEST_F(FileRWTest, UnopenableFileReadsNothingAndWritesFail) {
    // The folder does not exist, so the file can be neither opened nor created.
    std::string path = fDir / "missing/Panel.cpp";
    TFileRW file(path.c_str());
    std::string line;
    char* buffer = nullptr;

    EXPECT_FALSE(file.ReadALine(&line));
    EXPECT_FALSE(file.ReadData(&buffer, 4));
    // Correct whether or not the failed read allocated something, as free accepts null.
    free(buffer);
    EXPECT_FALSE(file.WriteALine("text\n"));
    EXPECT_FALSE(file.InsertALine("text\n"));
    EXPECT_EQ(file.ResetReader(), 0);
    EXPECT_FALSE(std::filesystem::exists(path));
}

// Runs body in a child process whose files cannot grow past limit bytes; returns its exit code.
int RunWithFileSizeLimit(rlim_t limit, bool (*body)(const std::string&), const std::string& path) {
    // Flushed before the fork, or the child would inherit a copy of pending output that could be
    // printed twice.
    fflush(stdout);
    pid_t child = fork();
    if (child == 0) {
        // By default this signal ends the process at the limit; ignored, it lets the write fail
        // with an error the code can report.
        signal(SIGXFSZ, SIG_IGN);
        rlimit fileSize = {limit, limit};
        if (setrlimit(RLIMIT_FSIZE, &fileSize) != 0)
            _exit(2);
        // Leaves without running the exit handlers inherited from the test program. Code 0 means
        // that body returned true, 1 that it did not, and 2 above that the limit could not be set.
        _exit(body(path) ? 0 : 1);
    }
    int status = 0;
    waitpid(child, &status, 0);
    // A child ended by a signal gives -1, which no exit code can match.
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

// 22 bytes long; offset 11 is just behind the opening brace's line.
const std::string kOldContent = "void F()\n{\n\tShow();\n}\n";

// True when the insertion is refused, which becomes exit code 0 in the child.
bool InsertFails(const std::string& path) {
    TFileRW file(path.c_str());
    file.TFileWriter::fFile->Seek(11, SEEK_SET);
    return !file.InsertALine("\tHide();\n");
}

bool AppendFails(const std::string& path) {
    TFileRW file(path.c_str());
    file.TFileWriter::fFile->Seek(kOldContent.size(), SEEK_SET);
    return !file.WriteALine("\tHide();\n");
}

TEST_F(FileRWTest, InsertBeyondSizeLimitFailsAndKeepsContent) {
    // The result would need 22 + 9 = 31 bytes. The limits leave room for none, one or eight of the
    // nine new ones, so even one missing byte must leave the file as it was.
    for (rlim_t limit : {kOldContent.size(), kOldContent.size() + 1, kOldContent.size() + 8}) {
        SCOPED_TRACE(limit);
        // Written anew each round, so that every limit starts from the same content.
        WriteFile(fPath, kOldContent);

        EXPECT_EQ(RunWithFileSizeLimit(limit, InsertFails, fPath), 0);
        EXPECT_EQ(ReadFile(fPath), kOldContent);
    }
}

TEST_F(FileRWTest, WriteBeyondSizeLimitFails) {
    WriteFile(fPath, kOldContent);

    // The write starts exactly at the limit, so not a single byte fits.
    EXPECT_EQ(RunWithFileSizeLimit(kOldContent.size(), AppendFails, fPath), 0);
    EXPECT_EQ(ReadFile(fPath), kOldContent);
}

}  // namespace
