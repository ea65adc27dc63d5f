#ifndef KORVALINT_PROJECT_COMMIT_H
#define KORVALINT_PROJECT_COMMIT_H

// One run's changes to a project folder, committed all together or not at all: the files to
// write or remove, the new record and the preview are first staged in the record folder's
// "commit-new"; renaming that to "commit" decides the run. Every later step is a rename or a
// removal that a later run repeats, from what "commit" still holds, when this one dies.
// The caller holds the project's lock.
#include "ProjectRecord.h"

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

class ProjectCommit {
public:
    static constexpr const char* kStagedName = "commit-new";
    static constexpr const char* kDecidedName = "commit";

    explicit ProjectCommit(const std::filesystem::path& projectFolder);
    ProjectCommit(const ProjectCommit&) = delete;
    ProjectCommit& operator=(const ProjectCommit&) = delete;
    // Without a decision, drops what was staged.
    ~ProjectCommit();

    // Writes `content` as NAME, which held `current` (nothing: absent) when it was merged; the
    // file keeps its permission bits, and a NAME that is a symbolic link within the project is
    // written through (one leading out of it is refused by decide).
    void write(const std::string& name, const std::string& content,
        const std::optional<std::string>& current);
    // Removes NAME if it still holds `current`.
    void remove(const std::string& name, const std::string& current);
    // Moves the picture at `staging` to `target`.
    void movePreview(const std::filesystem::path& staging, const std::filesystem::path& target);
    // Replaces the record with one of `generated`, `design` and `inputs`.
    void record(const ProjectRecord::Files& generated, const std::string& design,
        const std::vector<std::string>& inputs);

    // Decides the run; throws GenerationError when that fails, InputError for a file that is a
    // link out of the project, and nothing changed then.
    void decide();
    // Applies a decided run. Returns the names of files left alone because the user changed them
    // meanwhile; throws GenerationError when a move fails (the next run finishes the commit).
    std::vector<std::string> apply() const;

    // What a run that died left: finishes a decided commit, drops an undecided one. Returns a
    // line for the report for each, nothing when there was nothing.
    static std::vector<std::string> recover(const std::filesystem::path& projectFolder);
    // Whether a decided commit waits, its journal checked as recover checks it (InputError).
    static bool waiting(const std::filesystem::path& projectFolder);

private:
    void checkTargets() const;
    void stage(const std::filesystem::path& path, const std::string& content);
    void addAction(const std::string& line);
    // The decided commit's journal, line by line as fields; throws InputError, before anything
    // is done, when a line is not one that a run wrote (a path that leads out of its place) or
    // a folder of the commit is a symbolic link.
    static std::vector<std::vector<std::string>> readJournal(
        const std::filesystem::path& projectFolder);
    // Applies the decided commit; a failure says that the change is half applied.
    static std::vector<std::string> applyDecided(const std::filesystem::path& projectFolder);
    static std::vector<std::string> applyJournal(const std::filesystem::path& projectFolder,
        const std::vector<std::vector<std::string>>& journal);
    static void applyRecord(
        const std::filesystem::path& recordFolder, const std::filesystem::path& staged);

    std::filesystem::path project_;
    std::filesystem::path staged_;
    std::string actions_;
    std::vector<std::filesystem::path> targets_;  // the project files it writes
    bool decided_ = false;
};

#endif
