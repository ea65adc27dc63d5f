#ifndef KORVALINT_PROJECT_DIFF_SCRATCH_H
#define KORVALINT_PROJECT_DIFF_SCRATCH_H

// Where a --diff run generates, in the temporary folder: "korvalint-diff-XXXXXX", named after a
// lock file "korvalint-diff-XXXXXX.lock" that the run holds while it lives. The kernel drops a
// killed run's lock, so the next --diff run removes what that run left.
#include <filesystem>

class DiffScratch {
public:
    // Removes the scratch folders of runs that are gone, then takes a name of its own; throws
    // GenerationError when it cannot.
    DiffScratch();
    DiffScratch(const DiffScratch&) = delete;
    DiffScratch& operator=(const DiffScratch&) = delete;
    // Removes the lock file; the folder is the caller's to remove before.
    ~DiffScratch();

    // The folder to generate into, not yet created.
    const std::filesystem::path& path() const { return path_; }

private:
    static void removeAbandoned(const std::filesystem::path& temporary);

    std::filesystem::path path_;
    std::filesystem::path lock_;
    int fd_ = -1;  // holds the flock on lock_ while the run lives
};

#endif
