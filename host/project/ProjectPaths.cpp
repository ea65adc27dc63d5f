/*
 * Checks by name, by file type and by resolved location whether a path stays where the project
 * expects it. The name check reads only the string, while the other two ask the file system.
 */
#include "ProjectPaths.h"

#include "InputError.h"
#include "OutputFolder.h"
#include "ProjectRecord.h"

#include <system_error>

namespace fs = std::filesystem;

bool ProjectPaths::isFileName(const std::string& name) {
    return !name.empty() && name != "." && name != ".." && name != ProjectRecord::kFolderName &&
           name.find('/') == std::string::npos && name.find('\0') == std::string::npos;
}

void ProjectPaths::requireOwnFolder(const fs::path& path) {
    std::error_code error;
    // symlink_status looks at the entry itself, so a link to a folder is refused too.
    const fs::file_status status = fs::symlink_status(path, error);
    if (!fs::exists(status) || fs::is_directory(status))
        return;
    throw InputError(path.string() + ": is " +
                     (fs::is_symlink(status) ? "a symbolic link" : "not a folder") +
                     ", where the project keeps a folder of its own; remove it and rerun");
}

bool ProjectPaths::resolvesWithin(const fs::path& path, const fs::path& folder) {
    std::error_code error;
    const fs::path real = fs::weakly_canonical(path, error);
    if (error)
        return true;
    // The folder is resolved as well, since one reached through a link would otherwise not match
    // the real path below it.
    const fs::path realFolder = fs::weakly_canonical(folder, error);
    return error || OutputFolder::isWithin(OutputFolder::normalised(real),
                        OutputFolder::normalised(realFolder));
}
