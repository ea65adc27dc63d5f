/*
 * Checks the target, creates its missing parents and then a uniquely named staging folder beside
 * it, all in the constructor. commit() swaps that folder in by renaming, which needs both on one
 * file system, hence the sibling. The committed_ flag tells the destructor whether the staging
 * folder and the created parents are still its to remove.
 */
#include "OutputFolder.h"

#include "GenerationError.h"
#include "InputError.h"

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <string>
#include <sys/stat.h>
#include <system_error>
#include <unistd.h>

namespace fs = std::filesystem;

OutputFolder::OutputFolder(const fs::path& target, bool force) : target_(normalised(target)) {
    checkTarget(force);
    createParents();
    staging_ = uniqueSibling("new");
}

OutputFolder::~OutputFolder() {
    if (committed_)
        return;
    std::error_code ignored;
    fs::remove_all(staging_, ignored);
    if (!createdParent_.empty())
        fs::remove_all(createdParent_, ignored);
}

// "out/" has an empty last component once normalised, so its parent path, which is the same folder
// without the slash, is taken instead.
fs::path OutputFolder::normalised(const fs::path& path) {
    fs::path normal = fs::absolute(path).lexically_normal();
    return normal.has_filename() ? normal : normal.parent_path();
}

// Compares whole path components, not characters: /a/bc is not within /a/b, while /a/b/c is,
// because all of the folder's components were matched.
bool OutputFolder::isWithin(const fs::path& path, const fs::path& folder) {
    auto [mismatch, rest] = std::mismatch(folder.begin(), folder.end(), path.begin(), path.end());
    return mismatch == folder.end();
}

fs::path OutputFolder::hiddenSibling(const fs::path& path, const std::string& suffix) {
    // Appended piece by piece: GCC 12 at -O3 warns falsely on "." + std::string.
    std::string hidden = ".";
    hidden += path.filename().string();
    hidden += ".korvalint-";
    hidden += suffix;
    return path.parent_path() / hidden;
}

void OutputFolder::checkTarget(bool force) const {
    std::string shown = target_.string();
    if (isWithin(fs::current_path(), target_))
        throw InputError(
            shown + ": refusing to write over the current folder or one of its parents");
    std::error_code error;
    // Does not follow a symbolic link, so a link at the target is refused as not a folder, even
    // when it points to one.
    fs::file_status status = fs::symlink_status(target_, error);
    if (!fs::exists(status))
        return;
    if (!fs::is_directory(status))
        throw InputError(shown + ": exists and is not a folder");
    if (!force && !fs::is_empty(target_, error))
        throw InputError(shown + ": exists and is not empty (--force replaces it)");
}

void OutputFolder::createParents() {
    fs::path parent = target_.parent_path();
    fs::path topmost;
    // Climbs until a folder exists: with only /a present and the target /a/b/c/out, topmost ends
    // as /a/b, and removing that takes /a/b/c along.
    for (fs::path p = parent; !p.empty() && !fs::exists(p); p = p.parent_path())
        topmost = p;
    std::error_code error;
    fs::create_directories(parent, error);
    if (error)
        throw InputError(parent.string() + ": cannot create folder: " + error.message());
    createdParent_ = topmost;
}

fs::path OutputFolder::uniqueSibling(const char* role) const {
    std::string pattern = hiddenSibling(target_, role).string();
    pattern += "-XXXXXX";
    // mkdtemp replaces the six X in place and creates the folder, so pattern then holds the real
    // name.
    if (!mkdtemp(pattern.data()))
        throw InputError(target_.parent_path().string() +
                         ": cannot create a folder there: " + std::strerror(errno));
    // mkdtemp keeps the folder private; the project is an ordinary folder.
    mode_t mask = umask(0);
    // The mask can be read only by setting it, so the old value is put back at once.
    umask(mask);
    // With a mask of 022 this gives 0755.
    chmod(pattern.c_str(), 0777 & ~mask);
    return pattern;
}

void OutputFolder::commit() {
    std::error_code error;
    fs::path old;
    if (fs::exists(target_)) {
        // rename() replaces only an empty folder, so a full one is moved aside first.
        old = uniqueSibling("old");
        fs::rename(target_, old, error);
        if (error)
            throw GenerationError(target_.string() + ": cannot move aside: " + error.message());
    }
    fs::rename(staging_, target_, error);
    // Puts the old folder back under its name before reporting the failure.
    if (error) {
        std::error_code ignored;
        if (!old.empty())
            fs::rename(old, target_, ignored);
        throw GenerationError(target_.string() + ": cannot move into place: " + error.message());
    }
    // Must be set once the rename has succeeded: the destructor would otherwise delete
    // createdParent_, which now contains the finished project.
    committed_ = true;
    // The rename is durable once the folder that holds the project is.
    syncFolder(target_.parent_path());
    // The new project is already in place, so an error while deleting the old one is ignored.
    if (!old.empty())
        fs::remove_all(old, error);
}

void OutputFolder::syncFolder(const fs::path& folder) {
    int fd = open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0)
        return;
    fsync(fd);
    close(fd);
}
