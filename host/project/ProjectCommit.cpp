#include "ProjectCommit.h"

#include "FileText.h"
#include "GenerationError.h"

#include <cerrno>
#include <cstring>
#include <sstream>
#include <system_error>
#include <unistd.h>

namespace fs = std::filesystem;

namespace {

constexpr const char* kActionsName = "actions";
constexpr const char* kProjectName = "project";
constexpr const char* kRecordName = "record";
constexpr const char* kAbsent = "-";

std::string idOf(const std::optional<std::string>& content) {
    return content ? ProjectRecord::blobId(*content) : kAbsent;
}

std::vector<std::string> fields(const std::string& line) {
    std::vector<std::string> parts;
    std::istringstream in(line);
    for (std::string part; std::getline(in, part, '\t');)
        parts.push_back(part);
    return parts;
}

// A rename that a repeated run finds already done.
void moveIfThere(const fs::path& from, const fs::path& to) {
    std::error_code error;
    if (!fs::exists(fs::symlink_status(from, error)))
        return;
    fs::rename(from, to, error);
    if (error)
        throw GenerationError(to.string() + ": cannot move into place: " + error.message());
}

}  // namespace

ProjectCommit::ProjectCommit(const fs::path& projectFolder)
    : project_(projectFolder), staged_(projectFolder / ProjectRecord::kFolderName / kStagedName) {
    std::error_code error;
    fs::remove_all(staged_, error);
    fs::create_directories(staged_ / kProjectName, error);
    if (error)
        throw GenerationError(staged_.string() + ": cannot create: " + error.message());
}

ProjectCommit::~ProjectCommit() {
    if (decided_)
        return;
    std::error_code ignored;
    fs::remove_all(staged_, ignored);
}

void ProjectCommit::write(const std::string& name, const std::string& content,
    const std::optional<std::string>& current) {
    stage(staged_ / kProjectName / name, content);
    targets_.push_back(project_ / name);
    addAction("write\t" + idOf(current) + "\t" + name);
}

void ProjectCommit::remove(const std::string& name, const std::string& current) {
    addAction("remove\t" + idOf(current) + "\t" + name);
}

void ProjectCommit::movePreview(const fs::path& staging, const fs::path& target) {
    addAction("preview\t" + staging.string() + "\t" + target.string());
}

void ProjectCommit::record(const ProjectRecord::Files& generated, const std::string& design) {
    if (!ProjectRecord::write(staged_ / kRecordName, generated, design))
        throw GenerationError(staged_.string() + ": cannot write the new record");
}

void ProjectCommit::decide() {
    checkTargets();
    stage(staged_ / kActionsName, actions_);
    // What the commit holds is on the disk before the rename decides it, and the rename is on
    // the disk before anything moves into the project.
    if (!syncTree(staged_))
        throw GenerationError(staged_.string() + ": cannot flush the commit to the disk");
    std::error_code error;
    fs::rename(staged_, staged_.parent_path() / kDecidedName, error);
    if (error)
        throw GenerationError(staged_.string() + ": cannot commit: " + error.message());
    decided_ = true;
    syncPath(staged_.parent_path());
}

std::vector<std::string> ProjectCommit::apply() const {
    return applyDecided(project_);
}

std::vector<std::string> ProjectCommit::recover(const fs::path& projectFolder) {
    const fs::path recordFolder = projectFolder / ProjectRecord::kFolderName;
    std::vector<std::string> lines;
    std::error_code error;
    if (fs::exists(recordFolder / kDecidedName, error)) {
        applyDecided(projectFolder);
        lines.push_back("finished the commit of a run that was interrupted");
    }
    for (const char* leftover : {kStagedName, ProjectRecord::kStagingName}) {
        if (fs::remove_all(recordFolder / leftover, error) > 0)
            lines.push_back("removed " + (recordFolder / leftover).string() +
                            ", left by a run that was interrupted");
    }
    return lines;
}

void ProjectCommit::checkTargets() const {
    // What would make a move fail once decided fails the run now, while nothing has changed.
    if (access(project_.c_str(), W_OK) != 0)
        throw GenerationError(
            project_.string() + ": cannot write into the folder: " + std::strerror(errno));
    std::error_code error;
    for (const fs::path& target : targets_) {
        if (fs::is_directory(fs::symlink_status(target, error)))
            throw GenerationError(target.string() + ": is a folder; the project's file goes there");
    }
}

void ProjectCommit::stage(const fs::path& path, const std::string& content) {
    if (!writeFileText(path, content))
        throw GenerationError(path.string() + ": cannot write");
}

void ProjectCommit::addAction(const std::string& line) {
    actions_ += line + "\n";
}

std::vector<std::string> ProjectCommit::applyDecided(const fs::path& projectFolder) {
    const fs::path decided = projectFolder / ProjectRecord::kFolderName / kDecidedName;
    std::vector<std::string> keptByUser;
    std::istringstream actions(fileText(decided / kActionsName).value_or(""));
    for (std::string line; std::getline(actions, line);) {
        std::vector<std::string> part = fields(line);
        if (part.size() != 3)
            continue;
        if (part[0] == "preview") {
            moveIfThere(part[1], part[2]);
            syncPath(fs::path(part[2]).parent_path());
            continue;
        }
        const fs::path target = projectFolder / part[2];
        const fs::path staged = decided / kProjectName / part[2];
        std::optional<std::string> now = fileText(target);
        std::error_code error;
        if (part[0] == "remove" && idOf(now) == part[1]) {
            fs::remove(target, error);
        } else if (part[0] == "write" && fs::exists(staged, error)) {
            // Changed since the merge (an editor saved it): the user's file wins.
            if (idOf(now) != part[1] && now != fileText(staged)) {
                keptByUser.push_back(part[2]);
                fs::remove(staged, error);
            }
            moveIfThere(staged, target);
        }
    }
    const fs::path recordFolder = projectFolder / ProjectRecord::kFolderName;
    applyRecord(recordFolder, decided / kRecordName);
    // The moves are on the disk before the journal that would redo them goes; a failed flush
    // leaves the journal, so the next run redoes what was lost.
    if (!syncPath(projectFolder) || !syncPath(recordFolder / ProjectRecord::kGeneratedName) ||
        !syncPath(recordFolder))
        return keptByUser;
    std::error_code error;
    fs::remove_all(decided, error);
    return keptByUser;
}

void ProjectCommit::applyRecord(const fs::path& recordFolder, const fs::path& staged) {
    const fs::path manifest = staged / ProjectRecord::kManifestName;
    std::error_code error;
    if (!fs::exists(manifest, error))
        return;
    const fs::path generated = recordFolder / ProjectRecord::kGeneratedName;
    fs::create_directories(generated, error);
    std::vector<fs::path> staging;
    for (const auto& entry : fs::directory_iterator(staged / ProjectRecord::kGeneratedName, error))
        staging.push_back(entry.path());
    for (const fs::path& path : staging)
        moveIfThere(path, generated / path.filename());
    moveIfThere(staged / ProjectRecord::kDesignName, recordFolder / ProjectRecord::kDesignName);
    // Generated files the new record does not name go before its manifest moves in, which
    // completes the record.
    const std::string text = fileText(manifest).value_or("");
    std::vector<fs::path> unlisted;
    for (const auto& entry : fs::directory_iterator(generated, error)) {
        std::string listed = std::string(" ") + ProjectRecord::kGeneratedName + "/" +
                             entry.path().filename().string() + "\n";
        if (text.find(listed) == std::string::npos)
            unlisted.push_back(entry.path());
    }
    for (const fs::path& path : unlisted)
        fs::remove(path, error);
    moveIfThere(manifest, recordFolder / ProjectRecord::kManifestName);
}
