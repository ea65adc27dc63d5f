/*
 * Opens the lock file, tries a flock without blocking, and only when that is refused calls
 * `onWait` and blocks. The open descriptor carries the lock, so closing it in the destructor gives
 * the lock up.
 */
#include "ProjectLock.h"

#include "GenerationError.h"

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

ProjectLock::ProjectLock(const std::filesystem::path& file, const std::function<void()>& onWait,
    Access access)
    : file_(file) {
    const bool writing = access == Access::write;
    fd_ = writing ? open(file.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0644)
                  : open(file.c_str(), O_RDONLY | O_CLOEXEC);
    // Its folder removed meanwhile by a run that failed: not held, and not named either.
    if (fd_ < 0 && (errno == ENOENT || !writing))
        return;
    if (fd_ < 0)
        throw GenerationError(file.string() + ": cannot open the lock: " + std::strerror(errno));
    const int kind = writing ? LOCK_EX : LOCK_SH;
    if (flock(fd_, kind | LOCK_NB) == 0)
        return;
    onWait();
    while (flock(fd_, kind) != 0 && errno == EINTR) {}
}

ProjectLock::~ProjectLock() {
    if (fd_ >= 0)
        close(fd_);
}

void ProjectLock::removeFile() {
    unlink(file_.c_str());
}

// Compares device and inode, so a new file under the old name counts as another one. Without a
// descriptor fstat fails, and the answer is false.
bool ProjectLock::stillNamed() const {
    struct stat held {};
    struct stat named {};
    return fstat(fd_, &held) == 0 && stat(file_.c_str(), &named) == 0 &&
           held.st_dev == named.st_dev && held.st_ino == named.st_ino;
}
