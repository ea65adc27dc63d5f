#include <BPreferencesLock.h>

#include <Errors.h>

#include <cerrno>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

bool SameFile(int fd, const char* path) {
    struct stat held;
    struct stat named;
    return fstat(fd, &held) == 0 && stat(path, &named) == 0 && held.st_dev == named.st_dev &&
           held.st_ino == named.st_ino;
}

bool IsRegularFile(int fd) {
    struct stat held;
    return fstat(fd, &held) == 0 && S_ISREG(held.st_mode);
}

}  // namespace

BPreferencesLock::BPreferencesLock(const char* path) {
    for (;;) {
        // Not blocking: a pipe or device under the path must not hang the writer.
        fFd = open(path, O_RDONLY | O_CREAT | O_CLOEXEC | O_NONBLOCK, 0644);
        if (fFd >= 0 && !IsRegularFile(fFd)) {
            close(fFd);
            fFd = -1;
        }
        if (fFd < 0) {
            fStatus = B_FILE_ERROR;
            return;
        }
        int locked = flock(fFd, LOCK_EX);
        if (locked == 0 && SameFile(fFd, path)) {
            fStatus = B_OK;
            return;
        }
        const bool retry = locked == 0 || errno == EINTR;
        close(fFd);
        fFd = -1;
        if (!retry) {
            fStatus = B_FILE_ERROR;
            return;
        }
    }
}

BPreferencesLock::~BPreferencesLock() {
    if (fFd >= 0)
        close(fFd);
}
