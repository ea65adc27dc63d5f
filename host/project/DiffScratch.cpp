/*
 * Reserves a scratch folder's name by creating and locking a file beside it. The lock tells live
 * runs from dead ones: the constructor sweeps up folders whose lock can be taken before it makes
 * its own, and the destructor gives the name back by unlinking the file and closing the
 * descriptor.
 */
#include "DiffScratch.h"

#include "GenerationError.h"

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <string>
#include <sys/file.h>
#include <system_error>
#include <unistd.h>
#include <vector>

namespace fs = std::filesystem;

namespace {

constexpr const char* kPrefix = "korvalint-diff-";
constexpr const char* kLockSuffix = ".lock";

}  // namespace

DiffScratch::DiffScratch() {
    const fs::path temporary = fs::temp_directory_path();
    removeAbandoned(temporary);
    std::string pattern = (temporary / kPrefix).string() + "XXXXXX" + kLockSuffix;
    // The suffix length tells mkostemps where the six X's end; it writes the chosen name back into
    // pattern, so korvalint-diff-a1B2c3.lock yields the folder korvalint-diff-a1B2c3.
    fd_ = mkostemps(pattern.data(), static_cast<int>(std::strlen(kLockSuffix)), O_CLOEXEC);
    if (fd_ < 0)
        throw GenerationError("cannot create a scratch folder in " + temporary.string() + ": " +
                              std::strerror(errno));
    flock(fd_, LOCK_EX);
    lock_ = pattern;
    path_ = pattern.substr(0, pattern.size() - std::strlen(kLockSuffix));
}

DiffScratch::~DiffScratch() {
    // The folder goes first: a lock file without its folder is still found and removed.
    unlink(lock_.c_str());
    close(fd_);
}

void DiffScratch::removeAbandoned(const fs::path& temporary) {
    std::error_code error;
    std::vector<fs::path> locks;
    for (const auto& entry : fs::directory_iterator(temporary, error)) {
        const std::string name = entry.path().filename().string();
        if (name.rfind(kPrefix, 0) == 0 && name.size() > std::strlen(kLockSuffix) &&
            name.compare(name.size() - std::strlen(kLockSuffix), std::string::npos,
                kLockSuffix) == 0)
            locks.push_back(entry.path());
    }
    for (const fs::path& lock : locks) {
        // A live run holds its lock; the lock of one that died is free.
        const int fd = open(lock.c_str(), O_RDONLY | O_CLOEXEC | O_NOFOLLOW);
        if (fd < 0)
            continue;
        if (flock(fd, LOCK_EX | LOCK_NB) == 0) {
            fs::path folder = lock;
            folder.replace_extension();
            // The folder goes before its lock file, so a sweep cut short still leaves the lock for
            // the next one to find.
            fs::remove_all(folder, error);
            fs::remove(lock, error);
        }
        close(fd);
    }
}
