/*
 * Makes a run's changes to a project take effect as one step that survives a crash. New contents,
 * the new record and a journal of actions are gathered in a staging folder; decide() flushes it
 * and renames it, and that rename is the commit. Before it, the destructor drops everything; after
 * it, apply(), or recover() in a later run, replays the journal from the disk. Replaying must be
 * repeatable, so each step first looks whether it is already done. Actions and the record are
 * added first, then decide() is called, then apply().
 */
#include "ProjectCommit.h"

#include "FileText.h"
#include "GenerationError.h"
#include "InputError.h"
#include "OutputFolder.h"
#include "ProjectPaths.h"

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <cstring>
#include <sstream>
#include <sys/stat.h>
#include <system_error>
#include <unistd.h>

namespace fs = std::filesystem;

namespace {

constexpr const char* kActionsName = "actions";
constexpr const char* kProjectName = "project";
constexpr const char* kRecordName = "record";
// Takes the place of a blob id for a file that does not exist, so that absence is compared like
// any content.
constexpr const char* kAbsent = "-";
// The characters that mkostemp puts at the end of a preview's staging name.
constexpr std::size_t kStagingSuffixLength = 6;

// An empty file has an id of its own and is told apart from a missing one.
std::string idOf(const std::optional<std::string>& content) {
    return content ? ProjectRecord::blobId(*content) : kAbsent;
}

// An empty last field is dropped: "write\t-\t" gives two parts and fails the count of three, while
// "write\t-\tmain.cpp" gives three. A name holding a tab gives more than three and is refused too.
std::vector<std::string> fields(const std::string& line) {
    std::vector<std::string> parts;
    std::istringstream in(line);
    for (std::string part; std::getline(in, part, '\t');)
        parts.push_back(part);
    return parts;
}

bool isBlobId(const std::string& id) {
    // Exactly 40 digits, lower case, since ids are compared as text and "AB" would never equal
    // "ab".
    return id == kAbsent || (id.size() == 40 && std::all_of(id.begin(), id.end(), [](char c) {
        return std::isxdigit(static_cast<unsigned char>(c)) && !std::isupper(c);
    }));
}

// Whether nothing, or a regular file that is no symbolic link, stands at `path`.
bool fileOrNothing(const fs::path& path) {
    std::error_code error;
    const fs::file_status status = fs::symlink_status(path, error);
    return !fs::exists(status) || fs::is_regular_file(status);
}

// Where a write of the project's file `target` goes: through a symbolic link that the user
// made, to the file it names, so that the link stays.
fs::path writtenPlace(const fs::path& target) {
    std::error_code error;
    if (!fs::is_symlink(fs::symlink_status(target, error)))
        return target;
    // A rename onto the link would replace the link itself, so the path behind it is used; if that
    // cannot be found, the link's own path is.
    const fs::path real = fs::weakly_canonical(target, error);
    return error ? target : real;
}

// Why a write of `target` would leave the project: a symbolic link to a place outside it; "".
std::string linkProblem(const fs::path& target, const fs::path& project) {
    std::error_code error;
    // Only a link can lead elsewhere; a plain or missing file has no problem here.
    if (!fs::is_symlink(fs::symlink_status(target, error)) ||
        ProjectPaths::resolvesWithin(target, project))
        return "";
    return "is a symbolic link to a place outside the project folder";
}

// The rewritten file keeps the permission bits of the one it replaces (a 444 file stays 444).
void keepPermissions(const fs::path& staged, const fs::path& into) {
    struct stat old;
    // Without a regular file to replace, the staged one keeps the mode it was created with. The
    // mask takes in the set-id and sticky bits besides the usual nine.
    if (stat(into.c_str(), &old) == 0 && S_ISREG(old.st_mode))
        chmod(staged.c_str(), old.st_mode & 07777);
}

// Why a preview line names no picture that a run of this project staged: the picture lies
// beside its target under the name the run gives it, and the target outside the project.
std::string previewProblem(const std::string& staging, const fs::path& target,
    const fs::path& project) {
    // The journal is read back from the disk and this path may lie anywhere, so it must have the
    // one form that movePreview() is given: absolute, normal and ending in a name.
    if (!target.is_absolute() || target != target.lexically_normal() || !target.has_filename())
        return "its preview is not an absolute path";
    if (ProjectPaths::resolvesWithin(target, project))
        return "its preview lies in the project folder";
    // For /x/p.png the picture must be /x/.p.png.korvalint-new- and six letters or digits. The
    // length is compared first, which keeps the step past the prefix within the string.
    const std::string prefix = OutputFolder::hiddenSibling(target, "new-").string();
    const bool named = staging.size() == prefix.size() + kStagingSuffixLength &&
                       staging.rfind(prefix, 0) == 0 &&
                       std::all_of(staging.begin() + prefix.size(), staging.end(),
                           [](char c) { return std::isalnum(static_cast<unsigned char>(c)); });
    // A missing picture is accepted: an earlier try may have moved it already.
    if (!named || !fileOrNothing(staging))
        return "its picture is not the one a run writes beside the preview";
    return "";
}

// Why a line of the journal at `decided` is not one that a run of the project wrote, or "".
std::string journalProblem(
    const std::vector<std::string>& part, const fs::path& decided, const fs::path& project) {
    // Comes first, as the tests below read all three fields.
    if (part.size() != 3)
        return "it does not hold three fields";
    // A preview line holds two paths, not an id and a name, so it has rules of its own.
    if (part[0] == "preview")
        return previewProblem(part[1], part[2], project);
    if (part[0] != "write" && part[0] != "remove")
        return "its action is none of write, remove and preview";
    if (!isBlobId(part[1]))
        return "its second field is no blob id";
    // With a bare file name, joining it to the project or staging folder cannot lead out through
    // "..".
    if (!ProjectPaths::isFileName(part[2]))
        return "it names no file directly in the project folder";
    if (!linkProblem(project / part[2], project).empty())
        return "its file " + linkProblem(project / part[2], project);
    // Nothing staged is fine: a remove line has no staged file, and that of a write may be in
    // place already.
    if (!fileOrNothing(decided / kProjectName / part[2]))
        return "its staged file is not a file";
    return "";
}

// The line as it can be shown on one line.
std::string shown(const std::string& line) {
    std::string text;
    for (char c : line)
        text += c == '\t' ? std::string("\\t") : std::string(1, c);
    return text;
}

// A rename that a repeated run finds already done.
void moveIfThere(const fs::path& from, const fs::path& to) {
    std::error_code error;
    // The link itself is looked at, not what it names. A missing source counts as done, which lets
    // the whole journal be replayed.
    if (!fs::exists(fs::symlink_status(from, error)))
        return;
    // Takes the place of an existing file in one step, so a reader finds the old content or the
    // new, never a part.
    fs::rename(from, to, error);
    if (error)
        throw GenerationError(to.string() + ": cannot move into place: " + error.message());
}

}  // namespace

ProjectCommit::ProjectCommit(const fs::path& projectFolder)
    : project_(projectFolder), staged_(projectFolder / ProjectRecord::kFolderName / kStagedName) {
    std::error_code error;
    // What an earlier run staged must not slip into this commit. If it cannot be removed, that
    // alone is no failure: the error that counts is the one from creating the folder.
    fs::remove_all(staged_, error);
    fs::create_directories(staged_ / kProjectName, error);
    if (error)
        throw GenerationError(staged_.string() + ": cannot create: " + error.message());
}

ProjectCommit::~ProjectCommit() {
    // After decide() the staging folder has its new name and is the next run's means of finishing,
    // so nothing is removed.
    if (decided_)
        return;
    std::error_code ignored;
    fs::remove_all(staged_, ignored);
}

// `current` is the content that the caller worked from, or nothing for a new file. Its id goes
// into the journal so that applying can tell whether the user changed the file meanwhile; a new
// main.cpp gives "write\t-\tmain.cpp".
void ProjectCommit::write(const std::string& name, const std::string& content,
    const std::optional<std::string>& current) {
    stage(staged_ / kProjectName / name, content);
    // Only writes are noted for checkTargets(), as they alone put a file into the project folder.
    targets_.push_back(project_ / name);
    addAction("write\t" + idOf(current) + "\t" + name);
}

// Stages nothing: the id is enough to see later that the file is still the one to be removed.
void ProjectCommit::remove(const std::string& name, const std::string& current) {
    addAction("remove\t" + idOf(current) + "\t" + name);
}

// The picture stays beside its target until the commit is applied; only the two paths are
// journalled.
void ProjectCommit::movePreview(const fs::path& staging, const fs::path& target) {
    addAction("preview\t" + staging.string() + "\t" + target.string());
}

// Written into the staging folder, so the project's present record stays valid until the commit is
// applied.
void ProjectCommit::record(const ProjectRecord::Files& generated, const std::string& design,
    const std::vector<std::string>& inputs) {
    if (!ProjectRecord::write(staged_ / kRecordName, generated, design, inputs))
        throw GenerationError(staged_.string() + ": cannot write the new record");
}

void ProjectCommit::decide() {
    // First, while a failure can still leave the project as it was.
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
    // Set right after the rename: from here on a failure must leave the journal for the next run.
    decided_ = true;
    syncPath(staged_.parent_path());
}

// Needs decide() before it. It reads the journal back from the disk, so a normal run and a
// recovery take the same path; the result names the files where the user's version was kept.
std::vector<std::string> ProjectCommit::apply() const {
    return applyDecided(project_);
}

std::vector<std::string> ProjectCommit::recover(const fs::path& projectFolder) {
    const fs::path recordFolder = projectFolder / ProjectRecord::kFolderName;
    std::vector<std::string> lines;
    std::error_code error;
    // The decided commit is finished before the undecided leftovers go. Those never touched the
    // project, so dropping them takes nothing from it.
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

bool ProjectCommit::waiting(const fs::path& projectFolder) {
    std::error_code error;
    if (!fs::exists(projectFolder / ProjectRecord::kFolderName / kDecidedName, error))
        return false;
    // Read for its checks alone: a journal that recover() would refuse is reported here too, as an
    // InputError.
    readJournal(projectFolder);
    return true;
}

void ProjectCommit::checkTargets() const {
    // What would make a move fail once decided fails the run now, while nothing has changed.
    if (access(project_.c_str(), W_OK) != 0)
        throw GenerationError(
            project_.string() + ": cannot write into the folder: " + std::strerror(errno));
    std::error_code error;
    for (const fs::path& target : targets_) {
        // A file cannot be renamed over a folder.
        if (fs::is_directory(fs::symlink_status(target, error)))
            throw GenerationError(target.string() + ": is a folder; the project's file goes there");
        const std::string problem = linkProblem(target, project_);
        if (!problem.empty())
            throw InputError(target.string() + ": " + problem +
                             ", where the run would write; make it a file, or a link within the "
                             "project");
    }
}

void ProjectCommit::stage(const fs::path& path, const std::string& content) {
    if (!writeFileText(path, content))
        throw GenerationError(path.string() + ": cannot write");
}

// Each action ends its own line, which readJournal() splits on; the order of calls is the order of
// applying.
void ProjectCommit::addAction(const std::string& line) {
    actions_ += line + "\n";
}

std::vector<std::vector<std::string>> ProjectCommit::readJournal(const fs::path& projectFolder) {
    const fs::path recordFolder = projectFolder / ProjectRecord::kFolderName;
    const fs::path decided = recordFolder / kDecidedName;
    // Each folder that the replay reads from or moves into is checked before its content is used.
    for (const fs::path& folder : {recordFolder, recordFolder / ProjectRecord::kGeneratedName,
             decided, decided / kProjectName, decided / kRecordName,
             decided / kRecordName / ProjectRecord::kGeneratedName})
        ProjectPaths::requireOwnFolder(folder);
    const fs::path journal = decided / kActionsName;
    for (const char* name : {ProjectRecord::kManifestName, ProjectRecord::kDesignName}) {
        if (!fileOrNothing(decided / kRecordName / name))
            throw InputError((decided / kRecordName / name).string() +
                             ": is not a file; nothing was changed (remove " + decided.string() +
                             " to drop the interrupted run's commit)");
    }
    std::vector<std::vector<std::string>> lines;
    // A missing journal counts as an empty one, as when removing a finished commit was cut short.
    std::istringstream actions(fileText(journal).value_or(""));
    for (std::string line; std::getline(actions, line);) {
        lines.push_back(fields(line));
        // Every line is checked before the first is applied, so a bad last line still leaves the
        // project unchanged.
        const std::string problem = journalProblem(lines.back(), decided, projectFolder);
        if (!problem.empty())
            throw InputError(journal.string() + ": refusing the line \"" + shown(line) +
                             "\": " + problem + "; nothing was changed (remove " +
                             decided.string() + " to drop the interrupted run's commit)");
    }
    return lines;
}

std::vector<std::string> ProjectCommit::applyDecided(const fs::path& projectFolder) {
    // Outside the try block: an error from reading the journal means that nothing was changed, so
    // it must not be reported as half applied.
    const std::vector<std::vector<std::string>> journal = readJournal(projectFolder);
    try {
        return applyJournal(projectFolder, journal);
    } catch (const GenerationError& error) {
        const fs::path decided = projectFolder / ProjectRecord::kFolderName / kDecidedName;
        throw GenerationError(std::string(error.what()) +
                              "; the change is half applied (some files of the project are new, "
                              "others still old; " +
                              decided.string() +
                              " holds the rest): the next run completes it once the cause is "
                              "gone");
    }
}

std::vector<std::string> ProjectCommit::applyJournal(
    const fs::path& projectFolder, const std::vector<std::vector<std::string>>& journal) {
    const fs::path decided = projectFolder / ProjectRecord::kFolderName / kDecidedName;
    std::vector<std::string> keptByUser;
    for (const std::vector<std::string>& part : journal) {
        if (part[0] == "preview") {
            // Replaces an earlier picture; the target's folder is flushed here, as it lies outside
            // the folders flushed at the end.
            moveIfThere(part[1], part[2]);
            syncPath(fs::path(part[2]).parent_path());
            continue;
        }
        const fs::path target = projectFolder / part[2];
        const fs::path staged = decided / kProjectName / part[2];
        std::optional<std::string> now = fileText(target);
        std::error_code error;
        // A file that the user has changed since stays. On a repeat the file is gone, its id is
        // "-" and nothing matches.
        if (part[0] == "remove" && idOf(now) == part[1]) {
            fs::remove(target, error);
        } else if (part[0] == "write" && fs::exists(staged, error)) {
            // Changed since the merge (an editor saved it): the user's file wins.
            if (idOf(now) != part[1] && now != fileText(staged)) {
                // With id A in the journal, B in the project and C staged, B is kept. If B equals
                // C there is no conflict and the move goes on. A file deleted since the merge
                // stays deleted, as nothing equals neither A nor C.
                keptByUser.push_back(part[2]);
                // With the staged file gone, the move below finds nothing to do, and a repeated
                // run passes this line by.
                fs::remove(staged, error);
            }
            const fs::path into = writtenPlace(target);
            // Before the move, so the file never stands in the project with the wrong mode.
            keepPermissions(staged, into);
            moveIfThere(staged, into);
            // Behind a link the file lands in another folder, which the flush of the project
            // folder at the end does not cover.
            if (into.parent_path() != projectFolder)
                syncPath(into.parent_path());
        }
    }
    const fs::path recordFolder = projectFolder / ProjectRecord::kFolderName;
    // Only after the project's files, so a move that fails leaves the old record in force.
    applyRecord(recordFolder, decided / kRecordName);
    // The moves are on the disk before the journal that would redo them goes; a failed flush
    // leaves the journal, so the next run redoes what was lost.
    if (!syncPath(projectFolder) || !syncPath(recordFolder / ProjectRecord::kGeneratedName) ||
        !syncPath(recordFolder))
        return keptByUser;
    std::error_code error;
    // If this fails or stops halfway, the next run replays what is left and removes it then.
    fs::remove_all(decided, error);
    return keptByUser;
}

void ProjectCommit::applyRecord(const fs::path& recordFolder, const fs::path& staged) {
    const fs::path manifest = staged / ProjectRecord::kManifestName;
    std::error_code error;
    // The manifest is the last to move, so its absence means that the record is complete and
    // nothing may be pruned again.
    if (!fs::exists(manifest, error))
        return;
    const fs::path generated = recordFolder / ProjectRecord::kGeneratedName;
    fs::create_directories(generated, error);
    // Listed first and moved afterwards, since renaming entries out of a folder while reading it
    // can upset the listing.
    std::vector<fs::path> staging;
    for (const auto& entry : fs::directory_iterator(staged / ProjectRecord::kGeneratedName, error))
        if (fileOrNothing(entry.path()))
            staging.push_back(entry.path());
    for (const fs::path& path : staging)
        moveIfThere(path, generated / path.filename());
    moveIfThere(staged / ProjectRecord::kDesignName, recordFolder / ProjectRecord::kDesignName);
    // Generated files the new record does not name go before its manifest moves in, which
    // completes the record.
    const std::string text = fileText(manifest).value_or("");
    std::vector<fs::path> unlisted;
    for (const auto& entry : fs::directory_iterator(generated, error)) {
        // The line end makes the name match whole: a.h is not taken as listed because a.hpp is.
        std::string listed = std::string(" ") + ProjectRecord::kGeneratedName + "/" +
                             entry.path().filename().string() + "\n";
        if (text.find(listed) == std::string::npos)
            unlisted.push_back(entry.path());
    }
    for (const fs::path& path : unlisted)
        fs::remove(path, error);
    // Until this move, a repeated run goes through the steps above again.
    moveIfThere(manifest, recordFolder / ProjectRecord::kManifestName);
}
