// A project file of arbitrary bytes: the lines read back and the marker search must agree with
// the plain in-memory model.
#include "FuzzCheck.h"

#include <CodeGenerator.h>
#include <FileRW.h>
#include <LineModel.h>
#include <TempDir.h>

#include <fuzzer/FuzzedDataProvider.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <optional>
#include <string>
#include <unistd.h>
#include <vector>

using fuzz_check::Require;

namespace {

// The one file of the whole process: LLVMFuzzerInitialize sets the path before the first input,
// and each input writes its content there. It is a global because a function given to atexit takes
// no arguments.
std::string gPath;

// The error_code form keeps a missing file from throwing; an exception leaving an exit handler
// would terminate the process.
void RemoveFile() {
    std::error_code ignored;
    std::filesystem::remove(gPath, ignored);
}

// No marker and an empty marker are separate cases, so one bool decides for null before up to 8
// characters are taken.
std::optional<std::string> Marker(FuzzedDataProvider& input) {
    if (input.ConsumeBool())
        return std::nullopt;
    return input.ConsumeRandomLengthString(8);
}

// The pointer belongs to the marker and holds only while that marker lives unchanged.
const char* Text(const std::optional<std::string>& marker) {
    return marker ? marker->c_str() : nullptr;
}

// Checking the position after each line catches a miscounted terminator even where the line's text
// is right. The last read must fail, so a reader that invents an extra line is caught too.
void CheckLines(const std::string& content) {
    TFileRW file(gPath.c_str());
    std::vector<line_model::Line> expected = line_model::SplitLines(content);
    std::string line;
    for (const line_model::Line& want : expected) {
        Require(file.ReadALine(&line), "a line where the model has one");
        Require(line == want.text, "the line's text");
        Require(file.GetPositionReader() == static_cast<int32>(want.next),
            "the reader stands after the line's terminator");
    }
    Require(!file.ReadALine(&line), "end of file after the model's last line");
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    // The file classes trace to standard output; keep the fuzzer's output readable.
    Require(freopen("/dev/null", "w", stdout) != nullptr, "standard output silenced");
    std::filesystem::path base = std::filesystem::exists("/dev/shm")
                                     ? std::filesystem::path("/dev/shm")
                                     : std::filesystem::temp_directory_path();
    // The process id keeps fuzzing jobs that run side by side from writing to each other's file.
    gPath = (base / ("korvalint-filerw-fuzz-" + std::to_string(getpid()))).string();
    atexit(RemoveFile);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    FuzzedDataProvider input(data, size);
    std::optional<std::string> functionName = Marker(input);
    std::optional<std::string> afterLocation = Marker(input);
    std::optional<std::string> beforeLocation = Marker(input);
    std::string text = input.ConsumeRandomLengthString(64);
    // The content comes last so that it takes whatever the markers and the text left, with no
    // length limit of its own.
    std::string content = input.ConsumeRemainingBytesAsString();

    WriteFile(gPath, content);
    CheckLines(content);

    std::optional<size_t> offset = line_model::InsertionOffset(
        content, Text(functionName), Text(afterLocation), Text(beforeLocation));
    // The result outlives the block, while the generator and the file are destroyed at its end,
    // before the file is read back below.
    bool inserted;
    {
        TCodeGenerator generator(true);
        TFileRW file(gPath.c_str());
        inserted = generator.AddInFunctionPlus(
            &file, Text(functionName), Text(afterLocation), Text(beforeLocation), text.c_str());
    }
    // Without an offset the expected text stays the content itself, so a failed search must leave
    // the file untouched. Both sides get the text through c_str(), so a text with a zero byte
    // inside is cut at the same place in each.
    std::string expected = content;
    if (offset)
        expected.insert(*offset, line_model::InsertedText(
                                     content, *offset, Text(beforeLocation), text.c_str()));
    Require(inserted == offset.has_value(), "found where the model finds");
    Require(ReadFile(gPath) == expected, "the file is the model's text");
    return 0;
}
