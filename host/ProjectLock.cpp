/*
 * Holds an exclusive flock on a file for the life of the object; closing the descriptor releases
 * it.
 */
#include "ProjectLock.h"

#include "GenerationError.h"

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

ProjectLock::ProjectLock(const std::filesystem::path& file, const std::function<void()>& onWait)
    : file_(file) {
    fd_ = open(file.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0644);
    if (fd_ < 0)
        throw GenerationError(file.string() + ": cannot open the lock: " + std::strerror(errno));
    // Tries without blocking first, so onWait is called only when the lock was not free at once.
    if (flock(fd_, LOCK_EX | LOCK_NB) == 0)
        return;
    onWait();
    // A signal can interrupt the wait, which is then taken up again.
    while (flock(fd_, LOCK_EX) != 0 && errno == EINTR) {
    }
}

ProjectLock::~ProjectLock() {
    close(fd_);
}

void ProjectLock::removeFile() {
    unlink(file_.c_str());
}

// The lock belongs to the open file, not to its name. After a removeFile() the name may be gone or
// lead to a new file, which device and inode reveal.
bool ProjectLock::stillNamed() const {
    struct stat held {};
    struct stat named {};
    return fstat(fd_, &held) == 0 && stat(file_.c_str(), &named) == 0 &&
           held.st_dev == named.st_dev && held.st_ino == named.st_ino;
}
