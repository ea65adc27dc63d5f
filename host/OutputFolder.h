#ifndef KORVALINT_OUTPUT_FOLDER_H
#define KORVALINT_OUTPUT_FOLDER_H

// A staging folder beside the output folder: everything is written there, and only a finished
// run moves it into place, so a failed run leaves nothing behind.
#include <filesystem>
#include <string>

class OutputFolder {
public:
    // Refuses (InputError) a target that is a file, the current folder or one of its parents, or
    // an existing, non-empty folder unless `force`. Creates missing parents and the staging folder.
    OutputFolder(const std::filesystem::path& target, bool force);
    OutputFolder(const OutputFolder&) = delete;
    OutputFolder& operator=(const OutputFolder&) = delete;
    // Without a commit, removes the staging folder and the parents it created.
    ~OutputFolder();

    // `path` absolute and normal, without a trailing separator.
    static std::filesystem::path normalised(const std::filesystem::path& path);
    // Whether `path` is `folder` or lies inside it; both normal and absolute.
    static bool isWithin(const std::filesystem::path& path, const std::filesystem::path& folder);
    // ".NAME.korvalint-SUFFIX" in the folder of `path`, whose name is NAME.
    static std::filesystem::path hiddenSibling(
        const std::filesystem::path& path, const std::string& suffix);

    const std::filesystem::path& staging() const { return staging_; }
    const std::filesystem::path& target() const { return target_; }

    // Moves the staging folder to the target, replacing what stood there; throws
    // GenerationError when the move fails (the target is then as it was).
    void commit();

private:
    // Flushes the folder's entries to the disk; the project is in place already, so a failure
    // changes nothing that could be reported usefully.
    static void syncFolder(const std::filesystem::path& folder);
    void checkTarget(bool force) const;
    void createParents();
    std::filesystem::path uniqueSibling(const char* role) const;

    std::filesystem::path target_;
    std::filesystem::path staging_;
    std::filesystem::path createdParent_;  // the topmost parent this run created, or empty
    bool committed_ = false;
};

#endif
