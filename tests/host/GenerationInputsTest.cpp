// The content hash of a generation's input files: every byte of a file counts, wherever it lies.
#include "HostTestSupport.h"

#include "GenerationError.h"
#include "GenerationInputs.h"

#include <random>

namespace {

using namespace hosttest;

// Hashes a file, its copy, and variants that differ by one byte or by length, and expects equal
// hashes only for equal content, whatever the path.
TEST(GenerationInputsTest, TheContentHashTurnsOnEveryByteOfAFileOfManyBlocks) {
    TempFolder folder;
    // That is 307217 bytes, no multiple of 64 KiB, so the last block is partial.
    std::string content(300 * 1024 + 17, '\0');
    // A fixed seed gives the same bytes in every run.
    std::mt19937 random(34);
    for (char& byte : content)
        byte = static_cast<char>(random());
    const fs::path path = folder / "input.so";
    WriteFile(path, content);
    const std::string hash = GenerationInputs::contentHash(path.string());
    WriteFile(folder / "copy.so", content);
    EXPECT_EQ(GenerationInputs::contentHash((folder / "copy.so").string()), hash);

    // First byte, both sides of the 64 KiB boundary, middle, last byte.
    for (std::size_t offset : {std::size_t{0}, std::size_t{65535}, std::size_t{65536},
             content.size() / 2, content.size() - 1}) {
        SCOPED_TRACE(offset);
        // Starting from the original keeps the difference to one bit.
        std::string changed = content;
        changed[offset] = static_cast<char>(changed[offset] ^ 1);
        WriteFile(path, changed);
        EXPECT_NE(GenerationInputs::contentHash(path.string()), hash);
    }
    WriteFile(path, content.substr(0, content.size() - 1));
    EXPECT_NE(GenerationInputs::contentHash(path.string()), hash);
    EXPECT_THROW(GenerationInputs::contentHash((folder / "missing.so").string()), GenerationError);
}

}  // namespace
