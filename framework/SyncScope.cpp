#include <SyncScope.h>

#include <File.h>
#include <FileRW.h>

#include <fcntl.h>
#include <filesystem>
#include <unistd.h>

namespace {

// The open scope of each thread: only that thread's writers mark into it.
thread_local TSyncScope* sCurrent = nullptr;

status_t SyncFile(const std::string& path) {
    BFile file(path.c_str(), B_READ_ONLY);
    status_t status = file.InitCheck();
    return status == B_OK ? file.Sync() : status;
}

// The kit opens no folders, so this one is opened here.
status_t SyncFolder(const std::string& path) {
    int fd = open(path.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0)
        return B_ENTRY_NOT_FOUND;
    status_t status = fsync(fd) == 0 ? B_OK : B_IO_ERROR;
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

void TSyncScope::Hold(TFileRW* file) {
    fHeld.insert(file);
}

void TSyncScope::Release(TFileRW* file, status_t status) {
    fHeld.erase(file);
    if (fHeldFailure == B_OK)
        fHeldFailure = status;
}

status_t TSyncScope::WriteHeld() {
    // Each write releases its file, which leaves the set.
    while (!fHeld.empty())
        (*fHeld.begin())->WriteHeldBytes();
    status_t first = fHeldFailure;
    fHeldFailure = B_OK;
    return first;
}

status_t TSyncScope::Commit() {
    status_t first = WriteHeld();
    std::set<std::string> folders;
    for (const std::string& path : fMarked) {
        status_t status = SyncFile(path);
        if (first == B_OK)
            first = status;
        std::filesystem::path folder = std::filesystem::path(path).parent_path();
        folders.insert(folder.empty() ? "." : folder.string());
    }
    // The folders last: a file's entry is durable only once its folder is.
    for (const std::string& folder : folders) {
        status_t status = SyncFolder(folder);
        if (first == B_OK)
            first = status;
    }
    fMarked.clear();
    return first;
}
