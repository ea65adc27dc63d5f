/*
 * Clears away staging files of dead runs for the same target, then creates a locked one of its own
 * beside it, for the picture to be written into. The lock, held through fd_ until destruction,
 * tells other runs that the file is in use. Unless handOver() was called, the destructor removes
 * the file.
 */
#include "PreviewFile.h"

#include "InputError.h"
#include "OutputFolder.h"

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <system_error>
#include <unistd.h>

namespace fs = std::filesystem;

PreviewFile::PreviewFile(const fs::path& target) : target_(fs::absolute(target).lexically_normal()) {
    const std::string shown = target.string();
    std::error_code error;
    if (!target_.has_filename() || fs::is_directory(target_, error))
        throw InputError(shown + ": the preview must be a file, not a folder");
    if (!fs::is_directory(target_.parent_path(), error))
        throw InputError(
            shown + ": cannot write the preview: no folder " + target_.parent_path().string());
    removeLeftovers();
    createStaging();
}

PreviewFile::~PreviewFile() {
    if (!handedOver_) {
        std::error_code ignored;
        // Removed before the descriptor is closed, so the file stays locked as long as it has its
        // name.
        fs::remove(staging_, ignored);
    }
    close(fd_);
}

void PreviewFile::createStaging() {
    // mkostemp replaces the six X in place, so `pattern` then holds the real name.
    std::string pattern = OutputFolder::hiddenSibling(target_, "new").string() + "-XXXXXX";
    fd_ = mkostemp(pattern.data(), O_CLOEXEC);
    if (fd_ < 0)
        throw InputError(target_.string() + ": cannot write the preview: " + std::strerror(errno));
    flock(fd_, LOCK_EX);
    // mkostemp keeps the file private; the picture is an ordinary file.
    mode_t mask = umask(0);
    // The mask can only be read by setting it, so it is put back at once; a mask of 022 gives the
    // picture mode 0644.
    umask(mask);
    fchmod(fd_, 0666 & ~mask);
    staging_ = pattern;
}

void PreviewFile::removeLeftovers() const {
    // Holds the target's own name, so staging files of other previews in the folder are left
    // alone.
    const std::string prefix = OutputFolder::hiddenSibling(target_, "new-").filename().string();
    std::error_code error;
    for (const auto& entry : fs::directory_iterator(target_.parent_path(), error)) {
        if (entry.path().filename().string().rfind(prefix, 0) != 0)
            continue;
        // A run still writing holds its file's lock; the file of one that died is free.
        int fd = open(entry.path().c_str(), O_RDONLY | O_CLOEXEC);
        // Does not wait: a file whose lock is taken is skipped.
        if (fd >= 0 && flock(fd, LOCK_EX | LOCK_NB) == 0)
            fs::remove(entry.path(), error);
        if (fd >= 0)
            close(fd);
    }
}
