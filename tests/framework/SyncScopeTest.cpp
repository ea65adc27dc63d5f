// Inside a TSyncScope the file writers of its thread mark their files instead of flushing them,
// and the scope's Commit flushes each one once; other threads and unopened files are left out.
#include "TempDir.h"

#include <CodeGenerator.h>
#include <FileRW.h>
#include <SyncScope.h>

#include <gtest/gtest.h>

#include <csignal>
#include <cstdio>
#include <filesystem>
#include <sched.h>
#include <string>
#include <sys/mount.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

namespace {

// Captures what the code under test prints and drops it. Google Test allows one capture of stdout
// at a time, so a test on this fixture must not start another.
class SyncScopeTest : public testing::Test {
protected:
    void SetUp() override { testing::internal::CaptureStdout(); }
    void TearDown() override { testing::internal::GetCapturedStdout(); }

    TempDir fDir;
};

TEST_F(SyncScopeTest, WritesMarkEachFileOnceAndCommitForgetsThem) {
    // From here until its end this scope is the current one of the test's thread; writers find it
    // through Current and need not be told of it.
    TSyncScope scope;
    ASSERT_EQ(TSyncScope::Current(), &scope);
    {
        // The writers end before the counts are read: a mark belongs to the scope and outlives the
        // writer that set it.
        TFileRW header((fDir / "Panel.h").c_str());
        TFileRW source((fDir / "Panel.cpp").c_str());
        TCodeGenerator generator(false);
        generator.Copyrights(&header);
        source.WriteALine("void Panel::Build()\n{\n}\n");
        // Each insertion goes directly after the brace, so the later Hide ends up above the
        // earlier Show.
        EXPECT_TRUE(generator.AddInFunctionPlus(&source, "::Build", "{", nullptr, "\tShow();\n"));
        EXPECT_TRUE(generator.AddInFunctionPlus(&source, "::Build", "{", nullptr, "\tHide();\n"));
    }
    // Two files, two marks, however many writes each one received.
    EXPECT_EQ(scope.CountMarked(), 2);
    // The text is complete before Commit: once the writers are gone, no insertion is held back any
    // more. Commit adds the flush to the disk, not the content.
    EXPECT_EQ(ReadFile(fDir / "Panel.cpp"), "void Panel::Build()\n{\n\tHide();\n\tShow();\n}\n");

    EXPECT_EQ(scope.Commit(), B_OK);
    EXPECT_EQ(scope.CountMarked(), 0);
}

TEST_F(SyncScopeTest, AHeldInsertionIsWrittenBeforeTheFileIsReadOrWrittenOtherwise) {
    TSyncScope scope;
    TFileRW source((fDir / "Panel.cpp").c_str());
    TCodeGenerator generator(false);
    source.WriteALine("void Panel::Build()\n{\n}\n");
    ASSERT_TRUE(generator.AddInFunctionPlus(&source, "::Build", "{", nullptr, "\tShow();\n"));
    ASSERT_EQ(scope.CountHeld(), 1);
    // Only the room is reserved: the file is still as it was.
    EXPECT_EQ(ReadFile(fDir / "Panel.cpp"), "void Panel::Build()\n{\n}\n");

    // Reading through the same object must show the insertion, so the held bytes are written first
    // and the count of held files falls to zero, without WriteHeld or Commit being called.
    source.ResetReader();
    std::string text;
    for (std::string line; source.ReadALine(&line);)
        text += line + "|";
    EXPECT_EQ(text, "void Panel::Build()|{|\tShow();|}|");
    EXPECT_EQ(scope.CountHeld(), 0);

    ASSERT_TRUE(generator.AddInFunctionPlus(&source, "::Build", "{", nullptr, "\tHide();\n"));
    // Writing at the start replaces bytes instead of inserting: the three of "// " cover "voi" and
    // leave "// d Panel". The insertion held since the call above must survive this write, so both
    // changes are expected in the file.
    source.Rewind();
    source.WriteALine("// ");
    EXPECT_EQ(ReadFile(fDir / "Panel.cpp"), "// d Panel::Build()\n{\n\tHide();\n\tShow();\n}\n");
    EXPECT_EQ(scope.Commit(), B_OK);
}

// Exit codes of the children below.
enum FaultOutcome { kKept = 0, kNoFault = 1, kCommitFailed = 2, kContentWrong = 3, kNoSetUp = 77 };

// Inserts lines after the brace in a scope until one fails; then the scope must commit and the
// file hold exactly the lines inserted before.
int InsertUntilRefused(const std::string& path) {
    // Runs in a child process under a fault already set up; the outcome goes back as its exit
    // code, since a failed expectation there would not reach the parent.
    WriteFile(path, "void Panel::Build()\n{\n}\n");
    TSyncScope scope;
    TFileRW source(path.c_str());
    TCodeGenerator generator(false);
    std::string inserted;
    for (int i = 0;; i++) {
        // Ends the loop if the fault never strikes. A line has at least 10 bytes, so 6000 bytes
        // are used up within 600 lines and the 8 KiB left on the small disk within 820, both far
        // below this bound.
        if (i == 20000)
            return kNoFault;
        // Numbered lines differ from each other, so one that is lost, doubled or out of place
        // changes the text.
        const std::string line = "\tShow" + std::to_string(i) + "();\n";
        if (!generator.AddInFunctionPlus(&source, "::Build", "{", nullptr, line.c_str()))
            break;
        // Put in front because the file receives each line right after the brace: after two rounds
        // it holds Show1, then Show0. The refused line never gets here.
        inserted = line + inserted;
    }
    // The writer is still open, so insertions may still be held; their room was reserved when they
    // were accepted, and the commit has to succeed although the file can grow no further.
    if (scope.Commit() != B_OK)
        return kCommitFailed;
    return ReadFile(path) == "void Panel::Build()\n{\n" + inserted + "}\n" ? kKept : kContentWrong;
}

// The folder becomes, for this process alone, a file system of 64 KiB whose free room is
// nearly taken; false when the system lets no unprivileged namespace mount one.
bool MountNearlyFullDisk(const std::string& folder) {
    // Read before unshare: in the new user namespace the ids are unmapped until the maps below are
    // written, and these calls would no longer give the real ones.
    const uid_t user = getuid();
    const gid_t group = getgid();
    // The user namespace grants the right to mount, and the mount namespace keeps the mount
    // invisible to other processes.
    if (unshare(CLONE_NEWUSER | CLONE_NEWNS) != 0)
        return false;
    // The kernel lets an unprivileged process write its group map only after setgroups is denied,
    // so this comes before gid_map.
    WriteFile("/proc/self/setgroups", "deny");
    WriteFile("/proc/self/uid_map", "0 " + std::to_string(user) + " 1");
    WriteFile("/proc/self/gid_map", "0 " + std::to_string(group) + " 1");
    // Mounts are made private first, so that the new one does not spread back to the namespace
    // this one was copied from.
    if (mount(nullptr, "/", nullptr, MS_REC | MS_PRIVATE, nullptr) != 0 ||
        mount("tmpfs", folder.c_str(), "tmpfs", 0, "size=64k") != 0)
        return false;
    // 56 of the 64 KiB are taken, which leaves at most 8 for the file under test.
    WriteFile(folder + "/Filler", std::string(56 * 1024, 'x'));
    // A filler cut short means that the disk is not as intended, so it counts as a failed set-up.
    return std::filesystem::file_size(folder + "/Filler") == 56 * 1024;
}

bool LimitFileSize(const std::string&) {
    // By default the signal for exceeding the limit ends the process. Ignored, it lets the write
    // fail with an error that the writer can report.
    signal(SIGXFSZ, SIG_IGN);
    // Soft and hard limit are equal, in bytes, and hold for each file the process writes. The
    // folder is not needed; the parameter is there to fit Fault::setUp.
    const rlimit fileSize = {6000, 6000};
    return setrlimit(RLIMIT_FSIZE, &fileSize) == 0;
}

// The set-up runs in the child and returns false where the system does not allow the fault, which
// skips the test.
struct Fault {
    const char* name;
    bool (*setUp)(const std::string& folder);
};

// Google Test finds this by its name and prints the parameter with it; otherwise it would show the
// bytes of the two pointers.
void PrintTo(const Fault& fault, std::ostream* out) {
    *out << fault.name;
}

class HeldInsertionFaultTest : public SyncScopeTest, public testing::WithParamInterface<Fault> {};

TEST_P(HeldInsertionFaultTest, StopsTheInsertionThatLacksRoomAndKeepsTheOnesBefore) {
    // A folder of its own, because the small disk is mounted over it and hides what it held
    // before.
    const std::string folder = fDir / "project";
    std::filesystem::create_directory(folder);
    // Text still buffered would be copied into the child, which could then print it a second time.
    fflush(stdout);
    // Limits and namespaces cannot simply be undone, so they are set in a child and vanish with
    // it.
    const pid_t child = fork();
    // The child leaves through _exit, which runs no destructors or exit handlers: the temporary
    // folder stays for the parent, and the test program does not report twice.
    if (child == 0)
        _exit(GetParam().setUp(folder) ? InsertUntilRefused(folder + "/Panel.cpp") : kNoSetUp);
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    // A child ended by a signal has no exit code, so this comes before the code is read.
    ASSERT_TRUE(WIFEXITED(status));
    if (WEXITSTATUS(status) == kNoSetUp)
        GTEST_SKIP() << "the fault cannot be set up here";
    EXPECT_EQ(WEXITSTATUS(status), kKept);
}

// The fault's name becomes the last part of the test's name, so it may hold letters and digits
// only.
INSTANTIATE_TEST_SUITE_P(Faults, HeldInsertionFaultTest,
    testing::Values(Fault{"FullDisk", MountNearlyFullDisk}, Fault{"SizeLimit", LimitFileSize}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(SyncScopeTest, CommitReportsAFileThatCannotBeFlushedAndStillForgetsIt) {
    TSyncScope scope;
    { TFileRW gone((fDir / "Gone.cpp").c_str()); }
    // Removed after its writer has closed, so at the commit nothing is left under the name that
    // was marked. Opening alone had marked both files, without a write.
    std::filesystem::remove(fDir / "Gone.cpp");
    { TFileRW kept((fDir / "Kept.cpp").c_str()); }
    ASSERT_EQ(scope.CountMarked(), 2);

    // The first file fails, yet the second is forgotten too: an error is returned at the end and
    // does not leave marks behind. The next commit therefore has nothing to do and succeeds.
    EXPECT_EQ(scope.Commit(), B_ENTRY_NOT_FOUND);
    EXPECT_EQ(scope.CountMarked(), 0);
    EXPECT_EQ(scope.Commit(), B_OK);
}

// The folder of the first file does not exist, so its opening fails and leaves no mark.
TEST_F(SyncScopeTest, UnopenedFilesAndOtherThreadsMarkNothing) {
    TSyncScope scope;
    { TFileRW missing((fDir / "no-such-folder/Panel.cpp").c_str()); }
    std::thread other([this] {
        // The current scope is kept per thread: the one on the test's stack is not seen here,
        // though it is alive.
        EXPECT_EQ(TSyncScope::Current(), nullptr);
        TFileRW file((fDir / "Other.cpp").c_str());
        file.WriteALine("x\n");
    });
    // Joined before the count is read, so that the other thread has finished its writes.
    other.join();
    EXPECT_EQ(scope.CountMarked(), 0);
}

TEST_F(SyncScopeTest, AnInnerScopeCollectsUntilItEnds) {
    TSyncScope outer;
    {
        TSyncScope inner;
        { TFileRW file((fDir / "Inner.cpp").c_str()); }
        // Marks go to the innermost scope alone.
        EXPECT_EQ(inner.CountMarked(), 1);
        EXPECT_EQ(outer.CountMarked(), 0);
    }
    EXPECT_EQ(TSyncScope::Current(), &outer);
    { TFileRW file((fDir / "Outer.cpp").c_str()); }
    // One and not two: the mark of Inner.cpp is not handed on when the inner scope ends. Whoever
    // nests scopes must commit the inner one itself.
    EXPECT_EQ(outer.CountMarked(), 1);
}

TEST_F(SyncScopeTest, NoScopeOutsideOne) {
    { TSyncScope scope; }
    // The end of the scope restores what was current before it, here null.
    EXPECT_EQ(TSyncScope::Current(), nullptr);
}

}  // namespace
