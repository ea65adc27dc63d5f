#ifndef KORVALINT_OUTPUT_FOLDER_H
#define KORVALINT_OUTPUT_FOLDER_H

// The project folder a run generates into, held under the project's lock from the first look
// to the end of the commit. A run that does not keep it removes only the folders it created
// itself, and only those still empty of anything else.
#include "ProjectLock.h"

#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <vector>

class OutputFolder {
public:
    using Tell = std::function<void(const std::string&)>;

    // Refuses (InputError) a target that is not a folder, that holds the current folder, that
    // is or lies in a record folder, or that holds or lies in one of `guarded` (symbolic links
    // resolved). With `writing`, creates
    // the missing folders (parents, the target, its record folder), takes the lock (telling
    // `tell` when it waits for another run) and finishes or removes what a run that died left,
    // telling `tell` so. Without, creates nothing, shares the lock of an existing record
    // folder (reading without it where its file cannot be opened) and finishes nothing, telling
    // `tell` when a commit waits.
    OutputFolder(const std::filesystem::path& target,
        const std::vector<std::filesystem::path>& guarded, bool writing, const Tell& tell);
    OutputFolder(const OutputFolder&) = delete;
    OutputFolder& operator=(const OutputFolder&) = delete;
    ~OutputFolder();

    // `path` absolute and normal, without a trailing separator.
    static std::filesystem::path normalised(const std::filesystem::path& path);
    // Whether `path` is `folder` or lies inside it; both normal and absolute.
    static bool isWithin(const std::filesystem::path& path, const std::filesystem::path& folder);
    // ".NAME.korvalint-SUFFIX" in the folder of `path`, whose name is NAME.
    static std::filesystem::path hiddenSibling(
        const std::filesystem::path& path, const std::string& suffix);

    const std::filesystem::path& target() const { return target_; }
    std::filesystem::path recordFolder() const;
    // The names in the target besides the record folder, sorted.
    std::vector<std::string> userEntries() const;

    // The run committed: what it created stays.
    void keep() { kept_ = true; }

private:
    void checkTarget(const std::vector<std::filesystem::path>& guarded) const;
    void lock(const Tell& tell);
    void readLocked(const Tell& tell);
    void createFolder(const std::filesystem::path& folder);
    void removeCreated();

    std::filesystem::path target_;
    std::vector<std::filesystem::path> created_;  // outermost first
    std::optional<ProjectLock> lock_;
    bool kept_ = false;
};

#endif
