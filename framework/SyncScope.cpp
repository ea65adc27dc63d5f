#include <SyncScope.h>

#include <ErrnoStatus.h>

#include <cerrno>
#include <fcntl.h>
#include <filesystem>
#include <unistd.h>

namespace {

// The open scope of each thread: only that thread's writers mark into it.
thread_local TSyncScope* sCurrent = NULL;

status_t SyncPath(const std::string& path, int flags) {
    int fd = open(path.c_str(), flags | O_CLOEXEC);
    if (fd < 0)
        return status_for_errno(errno);
    status_t status = fsync(fd) == 0 ? B_OK : status_for_errno(errno);
    close(fd);
    return status;
}

}  // namespace

TSyncScope::TSyncScope() : fOuter(sCurrent) {
    sCurrent = this;
}

TSyncScope::~TSyncScope() {
    Commit();
    sCurrent = fOuter;
}

TSyncScope* TSyncScope::Current() {
    return sCurrent;
}

void TSyncScope::Mark(const std::string& path) {
    fMarked.insert(path);
}

status_t TSyncScope::Commit() {
    status_t first = B_OK;
    std::set<std::string> folders;
    for (const std::string& path : fMarked) {
        status_t status = SyncPath(path, O_RDONLY);
        if (first == B_OK)
            first = status;
        std::filesystem::path folder = std::filesystem::path(path).parent_path();
        folders.insert(folder.empty() ? "." : folder.string());
    }
    // The folders last: a file's entry is durable only once its folder is.
    for (const std::string& folder : folders) {
        status_t status = SyncPath(folder, O_RDONLY | O_DIRECTORY);
        if (first == B_OK)
            first = status;
    }
    fMarked.clear();
    return first;
}
