// A file that another writer changes between two insertions, keeping its size: the change
// survives the second insertion, which lands where the file now has its marker.
#include "TempDir.h"

#include <CodeGenerator.h>
#include <FileRW.h>

#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <functional>
#include <string>

namespace {

const std::string kSource = "// top\nPanel::Panel()\n{\n}\n";
// What the first insertion gives, and the same bytes with the comment line moved down: the
// marker line "{" now stands 7 bytes earlier.
const std::string kInserted = "// top\nPanel::Panel()\n{\n\tA;\n}\n";
const std::string kEdited = "Panel::Panel()\n{\n\tA;\n// top\n}\n";

struct ForeignWriter {
    const char* name;
    std::function<void(const std::string& path, const std::string& content)> write;
};

void PrintTo(const ForeignWriter& writer, std::ostream* out) {
    *out << writer.name;
}

const ForeignWriter kWriters[] = {
    {"SecondFileRW",
        [](const std::string& path, const std::string& content) {
            TFileRW other(path.c_str());
            ASSERT_TRUE(other.WriteData(content.data(), content.size()));
        }},
    {"PlainStream",
        [](const std::string& path, const std::string& content) {
            std::fstream stream(path, std::ios::in | std::ios::out | std::ios::binary);
            ASSERT_TRUE(stream.write(content.data(), content.size()).flush());
        }},
    {"ChildProcess",
        [](const std::string& path, const std::string& content) {
            // cp rewrites the file in place, as a script's redirection does.
            const std::string side = path + ".edited";
            WriteFile(side, content);
            ASSERT_EQ(std::system(("cp '" + side + "' '" + path + "'").c_str()), 0);
        }},
};

class FileImageChangeTest : public testing::TestWithParam<ForeignWriter> {
protected:
    TempDir fDir;
    std::string fPath = fDir / "Panel.cpp";
    TCodeGenerator fGenerator{false};

    // Opens the file and makes the first insertion, which leaves its image and its memo behind.
    std::unique_ptr<TFileRW> InsertedOnce() {
        WriteFile(fPath, kSource);
        auto file = std::make_unique<TFileRW>(fPath.c_str());
        EXPECT_TRUE(fGenerator.AddInFunctionPlus(file.get(), "Panel::Panel", "{", nullptr, "\tA;\n"));
        EXPECT_EQ(ReadFile(fPath), kInserted);
        return file;
    }
};

TEST_P(FileImageChangeTest, SearchAfterAnotherWritersEditFindsTheMovedMarkerAndKeepsTheEdit) {
    auto file = InsertedOnce();
    GetParam().write(fPath, kEdited);

    EXPECT_TRUE(fGenerator.AddInFunctionPlus(file.get(), "Panel::Panel", "{", nullptr, "\tB;\n"));

    EXPECT_EQ(ReadFile(fPath), "Panel::Panel()\n{\n\tB;\n\tA;\n// top\n}\n");
}

TEST_P(FileImageChangeTest, InsertionAfterAnotherWritersEditMovesTheEditedTail) {
    auto file = InsertedOnce();
    GetParam().write(fPath, kEdited);

    file->TFileWriter::fFile->Seek(0, SEEK_SET);
    EXPECT_TRUE(file->InsertALine("// B\n"));

    EXPECT_EQ(ReadFile(fPath), "// B\n" + kEdited);
}

INSTANTIATE_TEST_SUITE_P(Writers, FileImageChangeTest, testing::ValuesIn(kWriters),
    [](const testing::TestParamInfo<ForeignWriter>& info) { return info.param.name; });

}  // namespace
