/*
 * Maps a directory's device and node numbers to a path, in a bounded table that threads share
 * under fLock. PathOf gives out a remembered path only after stat finds the same node there.
 */
#include <RefDirectories.h>

#include <sys/stat.h>

namespace {

// Directories remembered at most; past that the oldest are forgotten.
constexpr size_t kRemembered = 4096;

}  // namespace

RefDirectories& RefDirectories::Default() {
    // Never destroyed: refs may still be resolved while the process exits.
    static RefDirectories* directories = new RefDirectories;
    return *directories;
}

void RefDirectories::Remember(dev_t device, ino_t directory, const std::string& path) {
    std::lock_guard<std::mutex> lock(fLock);
    Key key(device, directory);
    auto [place, added] = fPaths.insert_or_assign(key, path);
    // A known key gets the new path but keeps its place, so fOrder holds each key once.
    if (!added)
        return;
    fOrder.push_back(key);
    if (fOrder.size() > kRemembered) {
        fPaths.erase(fOrder.front());
        fOrder.pop_front();
    }
}

status_t RefDirectories::PathOf(dev_t device, ino_t directory, std::string* path) {
    std::string found;
    {
        // The path is copied out so that stat runs without the lock.
        std::lock_guard<std::mutex> lock(fLock);
        auto place = fPaths.find(Key(device, directory));
        if (place == fPaths.end())
            return B_ENTRY_NOT_FOUND;
        found = place->second;
    }
    struct stat info;
    if (stat(found.c_str(), &info) != 0 || info.st_dev != device || info.st_ino != directory)
        return B_ENTRY_NOT_FOUND;
    *path = std::move(found);
    return B_OK;
}
