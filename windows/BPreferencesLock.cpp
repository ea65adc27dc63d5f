/*
 * Takes an exclusive flock on the folder containing a path and keeps it until destruction.
 */
#include <BPreferencesLock.h>

#include <Errors.h>

#include <cerrno>
#include <fcntl.h>
#include <filesystem>
#include <sys/file.h>
#include <unistd.h>

BPreferencesLock::BPreferencesLock(const char* path) {
    const std::string folder = std::filesystem::path(path).parent_path().string();
    // A bare "prefs" locks "."; close-on-exec keeps programs started by exec from holding the
    // lock.
    fFd = open(folder.empty() ? "." : folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fFd < 0) {
        fStatus = B_FILE_ERROR;
        return;
    }
    int locked = 0;
    // A signal that interrupts the wait only restarts it.
    do {
        locked = flock(fFd, LOCK_EX);
    } while (locked != 0 && errno == EINTR);
    fStatus = locked == 0 ? B_OK : B_FILE_ERROR;
}

BPreferencesLock::~BPreferencesLock() {
    if (fFd >= 0)
        close(fFd);
}
