#include "PreviewFile.h"

#include "GenerationError.h"
#include "InputError.h"

#include <algorithm>
#include <system_error>

namespace fs = std::filesystem;

namespace {

bool isWithin(const fs::path& path, const fs::path& folder) {
    auto [mismatch, rest] = std::mismatch(folder.begin(), folder.end(), path.begin(), path.end());
    return mismatch == folder.end();
}

}  // namespace

PreviewFile::PreviewFile(const fs::path& target, const fs::path& outputFolder)
    : target_(fs::absolute(target).lexically_normal()) {
    const std::string shown = target.string();
    std::error_code error;
    if (!target_.has_filename() || fs::is_directory(target_, error))
        throw InputError(shown + ": the preview must be a file, not a folder");
    fs::path folder = fs::absolute(outputFolder).lexically_normal();
    if (!folder.has_filename())
        folder = folder.parent_path();
    if (isWithin(target_, folder))
        throw InputError(shown + ": the preview lies in the output folder, which the run "
                                 "replaces; write it beside the folder");
    if (!fs::is_directory(target_.parent_path(), error))
        throw InputError(
            shown + ": cannot write the preview: no folder " + target_.parent_path().string());
    // Appended piece by piece: GCC 12 at -O3 warns falsely on "." + std::string.
    std::string hidden = ".";
    hidden += target_.filename().string();
    hidden += ".korvalint-new";
    staging_ = target_.parent_path() / hidden;
}

PreviewFile::~PreviewFile() {
    if (committed_)
        return;
    std::error_code ignored;
    fs::remove(staging_, ignored);
}

void PreviewFile::commit() {
    std::error_code error;
    fs::rename(staging_, target_, error);
    if (error)
        throw GenerationError(
            target_.string() + ": cannot move the preview into place: " + error.message());
    committed_ = true;
}
