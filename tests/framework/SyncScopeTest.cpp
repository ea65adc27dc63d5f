// Inside a TSyncScope the file writers of its thread mark their files instead of flushing them,
// and the scope's Commit flushes each one once; other threads and unopened files are left out.
#include "TempDir.h"

#include <CodeGenerator.h>
#include <FileRW.h>
#include <SyncScope.h>

#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <thread>

namespace {

class SyncScopeTest : public testing::Test {
protected:
    void SetUp() override { testing::internal::CaptureStdout(); }
    void TearDown() override { testing::internal::GetCapturedStdout(); }

    TempDir fDir;
};

TEST_F(SyncScopeTest, WritesMarkEachFileOnceAndCommitForgetsThem) {
    TSyncScope scope;
    ASSERT_EQ(TSyncScope::Current(), &scope);
    {
        TFileRW header((fDir / "Panel.h").c_str());
        TFileRW source((fDir / "Panel.cpp").c_str());
        TCodeGenerator generator(false);
        generator.Copyrights(&header);
        source.WriteALine("void Panel::Build()\n{\n}\n");
        EXPECT_TRUE(generator.AddInFunctionPlus(&source, "::Build", "{", nullptr, "\tShow();\n"));
        EXPECT_TRUE(generator.AddInFunctionPlus(&source, "::Build", "{", nullptr, "\tHide();\n"));
    }
    EXPECT_EQ(scope.CountMarked(), 2);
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
    EXPECT_EQ(std::filesystem::file_size(fDir / "Panel.cpp"), 33u);

    source.ResetReader();
    std::string text;
    for (std::string line; source.ReadALine(&line);)
        text += line + "|";
    EXPECT_EQ(text, "void Panel::Build()|{|\tShow();|}|");
    EXPECT_EQ(scope.CountHeld(), 0);

    ASSERT_TRUE(generator.AddInFunctionPlus(&source, "::Build", "{", nullptr, "\tHide();\n"));
    source.Rewind();
    source.WriteALine("// ");
    EXPECT_EQ(ReadFile(fDir / "Panel.cpp"), "// d Panel::Build()\n{\n\tHide();\n\tShow();\n}\n");
    EXPECT_EQ(scope.Commit(), B_OK);
}

TEST_F(SyncScopeTest, CommitReportsAFileThatCannotBeFlushedAndStillForgetsIt) {
    TSyncScope scope;
    { TFileRW gone((fDir / "Gone.cpp").c_str()); }
    std::filesystem::remove(fDir / "Gone.cpp");
    { TFileRW kept((fDir / "Kept.cpp").c_str()); }
    ASSERT_EQ(scope.CountMarked(), 2);

    EXPECT_EQ(scope.Commit(), B_ENTRY_NOT_FOUND);
    EXPECT_EQ(scope.CountMarked(), 0);
    EXPECT_EQ(scope.Commit(), B_OK);
}

TEST_F(SyncScopeTest, UnopenedFilesAndOtherThreadsMarkNothing) {
    TSyncScope scope;
    { TFileRW missing((fDir / "no-such-folder/Panel.cpp").c_str()); }
    std::thread other([this] {
        EXPECT_EQ(TSyncScope::Current(), nullptr);
        TFileRW file((fDir / "Other.cpp").c_str());
        file.WriteALine("x\n");
    });
    other.join();
    EXPECT_EQ(scope.CountMarked(), 0);
}

TEST_F(SyncScopeTest, AnInnerScopeCollectsUntilItEnds) {
    TSyncScope outer;
    {
        TSyncScope inner;
        { TFileRW file((fDir / "Inner.cpp").c_str()); }
        EXPECT_EQ(inner.CountMarked(), 1);
        EXPECT_EQ(outer.CountMarked(), 0);
    }
    EXPECT_EQ(TSyncScope::Current(), &outer);
    { TFileRW file((fDir / "Outer.cpp").c_str()); }
    EXPECT_EQ(outer.CountMarked(), 1);
}

TEST_F(SyncScopeTest, NoScopeOutsideOne) {
    { TSyncScope scope; }
    EXPECT_EQ(TSyncScope::Current(), nullptr);
}

}  // namespace
