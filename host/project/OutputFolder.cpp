/*
 * Checks the target first, then either locks it for writing, creating what is missing and
 * finishing an interrupted commit, or shares the lock of an existing record folder and changes
 * nothing. Each folder that this run itself makes is noted in created_, which the destructor and a
 * failed constructor use to undo them. keep() turns that undoing off, so it must be called once
 * the commit is through.
 */
#include "OutputFolder.h"

#include "InputError.h"
#include "ProjectCommit.h"
#include "ProjectPaths.h"
#include "ProjectRecord.h"

#include <algorithm>
#include <fstream>
#include <system_error>

namespace fs = std::filesystem;

namespace {

// The record folder's files that belong to one run, not to the record.
constexpr const char* kIgnored = "lock\ntrace.txt\nstaging/\ncommit-new/\ncommit/\n";

// Links are resolved in the part of the path that exists, so a target still to be created can be
// compared too; if resolving fails, the path is used as given.
fs::path resolved(const fs::path& path) {
    std::error_code ignored;
    fs::path real = fs::weakly_canonical(fs::absolute(path), ignored);
    return OutputFolder::normalised(real.empty() ? path : real);
}

}  // namespace

OutputFolder::OutputFolder(
    const fs::path& target, const std::vector<fs::path>& guarded, bool writing, const Tell& tell)
    : target_(normalised(target)) {
    // Comes before any folder is made, so a refused target leaves nothing behind.
    checkTarget(guarded);
    ProjectPaths::requireOwnFolder(recordFolder());
    ProjectPaths::requireOwnFolder(recordFolder() / ProjectRecord::kGeneratedName);
    std::error_code error;
    if (!writing) {
        readLocked(tell);
        return;
    }
    try {
        lock(tell);
        for (const std::string& line : ProjectCommit::recover(target_))
            tell(line);
    } catch (...) {
        // The destructor does not run for an object whose constructor throws, so the folders made
        // so far go here.
        removeCreated();
        throw;
    }
}

OutputFolder::~OutputFolder() {
    // A reading run has created nothing, so for it this only lets the lock go.
    if (!kept_)
        removeCreated();
}

fs::path OutputFolder::normalised(const fs::path& path) {
    fs::path normal = fs::absolute(path).lexically_normal();
    // "/a/b/" has an empty last name and becomes "/a/b"; the root stays itself, as it is its own
    // parent.
    return normal.has_filename() ? normal : normal.parent_path();
}

bool OutputFolder::isWithin(const fs::path& path, const fs::path& folder) {
    // Compares whole names, not characters: "/a/b/c" lies in "/a/b", but "/a/bc" does not. A
    // trailing separator in `folder` would add an empty name that spoils the match, hence
    // normalised().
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

fs::path OutputFolder::recordFolder() const {
    return target_ / ProjectRecord::kFolderName;
}

std::vector<std::string> OutputFolder::userEntries() const {
    std::vector<std::string> names;
    std::error_code error;
    // A missing target gives an empty list, since the iterator starts at its end on an error.
    for (const auto& entry : fs::directory_iterator(target_, error)) {
        std::string name = entry.path().filename().string();
        if (name != ProjectRecord::kFolderName)
            names.push_back(name);
    }
    std::sort(names.begin(), names.end());
    return names;
}

void OutputFolder::checkTarget(const std::vector<fs::path>& guarded) const {
    const std::string shown = target_.string();
    const fs::path real = resolved(target_);
    // With /w/app as the current folder, /w/app and /w are refused, while /w/app/out passes.
    if (isWithin(resolved(fs::current_path()), real))
        throw InputError(
            shown + ": refusing to generate into the current folder or one of its parents");
    // Every name of the resolved path is looked at, so a folder deep inside a record folder, or a
    // link into one, is refused as well.
    for (const fs::path& part : real) {
        if (part == ProjectRecord::kFolderName)
            throw InputError(shown + ": is or lies in a record folder (" +
                             ProjectRecord::kFolderName +
                             "), which holds a project's record, not a project");
    }
    for (const fs::path& folder : guarded) {
        const fs::path realFolder = resolved(folder);
        // Tested both ways, as generating around a guarded folder is refused like generating
        // inside it.
        if (isWithin(realFolder, real) || isWithin(real, realFolder))
            throw InputError(shown + ": refusing to generate into or around " +
                             realFolder.string() + ", which korvalint runs from");
    }
    std::error_code error;
    fs::file_status status = fs::status(target_, error);
    if (fs::exists(status) && !fs::is_directory(status))
        throw InputError(shown + ": exists and is not a folder");
}

void OutputFolder::lock(const Tell& tell) {
    const fs::path lockFile = recordFolder() / ProjectRecord::kLockName;
    // A run that failed may remove the folders it made while this one waits for its lock.
    for (;;) {
        // One level at a time, so that created_ learns exactly which levels were missing.
        for (fs::path folder = target_.root_path();
             const fs::path& part : target_.relative_path()) {
            folder /= part;
            createFolder(folder);
        }
        createFolder(recordFolder());
        lock_.emplace(
            lockFile, [&] { tell("waiting for another run generating into " + target_.string()); });
        // A lock won on a file that has lost its name would not keep out a run that makes a new
        // one, so the folders and the lock are made again.
        if (lock_->stillNamed())
            return;
        lock_.reset();
    }
}

void OutputFolder::readLocked(const Tell& tell) {
    std::error_code error;
    // Without a record folder there is no lock to share and no commit that could wait.
    if (!fs::is_directory(recordFolder(), error))
        return;
    lock_.emplace(
        recordFolder() / ProjectRecord::kLockName,
        [&] { tell("waiting for another run generating into " + target_.string()); },
        ProjectLock::Access::read);
    // Asked after the lock is taken, since the commit of a run still at work would look
    // interrupted too.
    if (ProjectCommit::waiting(target_))
        tell("the commit of a run that was interrupted waits in " +
             (recordFolder() / ProjectCommit::kDecidedName).string() +
             ": the diff is against the project as it stands; a run without --diff finishes it");
}

void OutputFolder::createFolder(const fs::path& folder) {
    std::error_code error;
    // False without an error means that the folder was there already; it is not noted, and so
    // never removed.
    if (!fs::create_directory(folder, error)) {
        if (error)
            throw InputError(folder.string() + ": cannot create folder: " + error.message());
        return;
    }
    // A later pass of lock() may make the same folder again; it is listed once.
    if (std::find(created_.begin(), created_.end(), folder) == created_.end())
        created_.push_back(folder);
    // Written only into a record folder that this run made, so an existing project's ignore file
    // stays as it is.
    if (folder == recordFolder())
        std::ofstream(folder / ProjectRecord::kIgnoreName) << kIgnored;
}

void OutputFolder::removeCreated() {
    std::error_code ignored;
    const bool ownRecord =
        std::find(created_.begin(), created_.end(), recordFolder()) != created_.end();
    // In a record folder that was there before, the lock and ignore files belong to the project
    // and stay. In one of its own, the lock file goes while the lock is still held, so that a
    // waiting run finds it gone and starts over.
    if (ownRecord) {
        if (lock_)
            lock_->removeFile();
        fs::remove(recordFolder() / ProjectRecord::kIgnoreName, ignored);
    }
    lock_.reset();
    // fs::remove takes only an empty folder: anything another run or the user put in stays.
    for (auto it = created_.rbegin(); it != created_.rend(); ++it)
        fs::remove(*it, ignored);
}
