#ifndef KORVALINT_PREVIEW_FILE_H
#define KORVALINT_PREVIEW_FILE_H

// The design preview's PNG file: written beside its target under a hidden name of its own
// (".NAME.korvalint-new-XXXXXX", locked while the run lives), moved into place by the project's
// commit, removed when the run fails. Such files left by runs that died are removed.
#include <filesystem>

class PreviewFile {
public:
    // Refuses (InputError) a target that is a folder or whose folder does not exist; what else
    // the target may not be, OutputFileRule refuses before.
    explicit PreviewFile(const std::filesystem::path& target);
    PreviewFile(const PreviewFile&) = delete;
    PreviewFile& operator=(const PreviewFile&) = delete;
    // Unless handed over, removes the picture written so far.
    ~PreviewFile();

    // Where the picture is written during the run.
    const std::filesystem::path& staging() const { return staging_; }
    const std::filesystem::path& target() const { return target_; }

    // The project's commit moves the picture now; it stays where it is.
    void handOver() { handedOver_ = true; }

private:
    void createStaging();
    void removeLeftovers() const;

    std::filesystem::path target_;
    std::filesystem::path staging_;
    int fd_ = -1;  // holds a flock on the staging file: it is in use while this run lives
    bool handedOver_ = false;
};

#endif
