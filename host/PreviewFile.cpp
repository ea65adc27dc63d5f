/*
 * Checks a preview's target before the picture is written and picks a hidden staging name in the
 * same folder. The picture is to be written to staging(); commit() then renames it over the
 * target, and without a commit the destructor deletes it.
 */
#include "PreviewFile.h"

#include "GenerationError.h"
#include "InputError.h"
#include "OutputFolder.h"

#include <system_error>

namespace fs = std::filesystem;

PreviewFile::PreviewFile(const fs::path& target, const fs::path& outputFolder)
    : target_(fs::absolute(target).lexically_normal()) {
    const std::string shown = target.string();
    std::error_code error;
    if (!target_.has_filename() || fs::is_directory(target_, error))
        throw InputError(shown + ": the preview must be a file, not a folder");
    // Both paths must be absolute and normal here, since isWithin() compares them component by
    // component without looking at the disk.
    if (OutputFolder::isWithin(target_, OutputFolder::normalised(outputFolder)))
        throw InputError(shown + ": the preview lies in the output folder, which the run "
                                 "replaces; write it beside the folder");
    if (!fs::is_directory(target_.parent_path(), error))
        throw InputError(
            shown + ": cannot write the preview: no folder " + target_.parent_path().string());
    staging_ = OutputFolder::hiddenSibling(target_, "new");
}

PreviewFile::~PreviewFile() {
    if (committed_)
        return;
    std::error_code ignored;
    // A run that stopped before writing a picture leaves nothing to remove, which is no error.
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
