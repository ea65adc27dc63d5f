#ifndef KORVALINT_PREVIEW_FILE_H
#define KORVALINT_PREVIEW_FILE_H

// The design preview's PNG file: written beside its target under a hidden name, moved into place
// only when the whole run has succeeded, removed otherwise.
#include <filesystem>

class PreviewFile {
public:
    // Refuses (InputError) a target that is a folder, whose folder does not exist, or that lies
    // in `outputFolder`, which the run replaces.
    PreviewFile(const std::filesystem::path& target, const std::filesystem::path& outputFolder);
    PreviewFile(const PreviewFile&) = delete;
    PreviewFile& operator=(const PreviewFile&) = delete;
    // Without a commit, removes the picture written so far.
    ~PreviewFile();

    // Where the picture is written during the run.
    const std::filesystem::path& staging() const { return staging_; }
    const std::filesystem::path& target() const { return target_; }

    // Moves the picture into place, replacing a file there; throws GenerationError when it fails.
    void commit();

private:
    std::filesystem::path target_;
    std::filesystem::path staging_;
    bool committed_ = false;
};

#endif
