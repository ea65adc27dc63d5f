/*
 * Represents a name by its normalized absolute path and a status, and does its file work through
 * system calls on that path, keeping no descriptor open. The SetTo overloads reduce a directory
 * and name, or a ref, to a path and end in the one that takes a path, which clears the entry
 * before checking anything; fPath is therefore empty whenever fStatus is not B_OK. Refs depend on
 * RefDirectories, which GetRef fills and SetTo queries.
 */
#include <Entry.h>

#include <Directory.h>
#include <ErrnoStatus.h>
#include <Path.h>
#include <RefDirectories.h>

#include <cerrno>
#include <climits>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <unistd.h>

namespace {

// Links followed at most before a traversal gives up, as the system's own lookup does.
constexpr int kLinksFollowed = 40;

// An empty result stands for a path that BPath did not accept; SetTo turns it into B_BAD_VALUE.
std::string Normalized(const std::string& path) {
    BPath normalized(path.c_str(), nullptr, true);
    return normalized.Path() != nullptr ? normalized.Path() : std::string();
}

std::string ParentOf(const std::string& path) {
    BPath parent;
    return BPath(path.c_str()).GetParent(&parent) == B_OK ? parent.Path() : std::string();
}

// Follows `path` through symbolic links to what they point at, which need not exist.
status_t Traversed(std::string* path) {
    // With the limit of 40, a chain of 40 links succeeds: passes 0 to 39 follow them and pass 40
    // finds no link. A 41st link uses up the last pass and gives B_LINK_LIMIT, which also ends a
    // cycle.
    for (int followed = 0; followed <= kLinksFollowed; followed++) {
        struct stat info;
        // A failed lstat is no error here: the path reached may name something not yet made, and
        // SetTo checks its directory afterwards.
        if (lstat(path->c_str(), &info) != 0 || !S_ISLNK(info.st_mode))
            return B_OK;
        char target[PATH_MAX];
        ssize_t length = readlink(path->c_str(), target, sizeof(target) - 1);
        if (length < 0)
            return status_for_errno(errno);
        // readlink writes no terminator, hence the byte held back above. A relative target starts
        // at the link's own directory: "/a/b/l" pointing to "../c" becomes "/a/b/../c" before
        // normalizing.
        target[length] = '\0';
        std::string next = target[0] == '/' ? target : ParentOf(*path) + "/" + target;
        *path = Normalized(next);
    }
    return B_LINK_LIMIT;
}

// stat follows links, so a parent reached through a link to a directory is accepted.
bool IsDirectoryPath(const std::string& path) {
    struct stat info;
    return stat(path.c_str(), &info) == 0 && S_ISDIR(info.st_mode);
}

}  // namespace

BEntry::BEntry(const BDirectory* directory, const char* path, bool traverse) {
    SetTo(directory, path, traverse);
}

BEntry::BEntry(const entry_ref* ref, bool traverse) {
    SetTo(ref, traverse);
}

BEntry::BEntry(const char* path, bool traverse) {
    SetTo(path, traverse);
}

bool BEntry::Exists() const {
    struct stat info;
    // lstat makes a link exist even when its target does not.
    return fStatus == B_OK && lstat(fPath.c_str(), &info) == 0;
}

status_t BEntry::GetStat(struct stat* stat) const {
    if (fStatus != B_OK)
        return B_NO_INIT;
    if (stat == nullptr)
        return B_BAD_VALUE;
    return lstat(fPath.c_str(), stat) == 0 ? B_OK : status_for_errno(errno);
}

status_t BEntry::SetTo(const BDirectory* directory, const char* path, bool traverse) {
    // An absolute path needs no directory, so `directory` may be null or unset in that case.
    if (path != nullptr && *path == '/')
        return SetTo(path, traverse);
    BEntry base;
    status_t status = directory == nullptr ? B_BAD_VALUE : directory->GetEntry(&base);
    if (status != B_OK) {
        Unset();
        return fStatus = status;
    }
    if (path == nullptr || *path == '\0')
        return SetTo(base.fPath.c_str(), traverse);
    return SetTo((base.fPath + "/" + path).c_str(), traverse);
}

status_t BEntry::SetTo(const entry_ref* ref, bool traverse) {
    std::string directory;
    status_t status = ref == nullptr || ref->name == nullptr ? B_BAD_VALUE : B_OK;
    // The ref carries only the directory's node numbers, so its path has to come from
    // RefDirectories; without one the entry stays unset with that status.
    if (status == B_OK)
        status = RefDirectories::Default().PathOf(ref->device, ref->directory, &directory);
    if (status != B_OK) {
        Unset();
        return fStatus = status;
    }
    return SetTo((directory + "/" + ref->name).c_str(), traverse);
}

status_t BEntry::SetTo(const char* path, bool traverse) {
    // This clears fPath before `path` is read, so `path` must not point into this entry's own
    // string.
    Unset();
    if (path == nullptr || *path == '\0')
        return fStatus = B_BAD_VALUE;
    std::string full = Normalized(path);
    if (full.empty())
        return fStatus = B_BAD_VALUE;
    // Links are followed before the directory check, so the check applies to where the target
    // lies, not to where the link lies.
    status_t status = traverse ? Traversed(&full) : B_OK;
    if (status != B_OK)
        return fStatus = status;
    // An entry may be abstract, but its directory must be there.
    if (full != "/" && !IsDirectoryPath(ParentOf(full)))
        return fStatus = B_ENTRY_NOT_FOUND;
    fPath = std::move(full);
    return fStatus = B_OK;
}

void BEntry::Unset() {
    fPath.clear();
    fStatus = B_NO_INIT;
}

status_t BEntry::GetRef(entry_ref* ref) const {
    if (fStatus != B_OK)
        return B_NO_INIT;
    if (ref == nullptr)
        return B_BAD_VALUE;
    // The root has no parent to name, so its ref holds the root's own node with "." as the leaf.
    bool root = fPath == "/";
    std::string directory = root ? fPath : ParentOf(fPath);
    struct stat info;
    // Only the directory is looked up, so an entry with no node yet still gets a ref. stat is used
    // because a directory reached through a link must be identified by its own node.
    if (stat(directory.c_str(), &info) != 0)
        return status_for_errno(errno);
    RefDirectories::Default().Remember(info.st_dev, info.st_ino, directory);
    BPath path(fPath.c_str());
    *ref = entry_ref(info.st_dev, info.st_ino, root ? "." : path.Leaf());
    return B_OK;
}

status_t BEntry::GetPath(BPath* path) const {
    if (path == nullptr)
        return B_BAD_VALUE;
    // Why the entry is not set, so that what is made from it fails the same way.
    if (fStatus != B_OK)
        return fStatus;
    return path->SetTo(fPath.c_str());
}

status_t BEntry::GetParent(BEntry* entry) const {
    if (entry == nullptr)
        return B_BAD_VALUE;
    if (fStatus != B_OK)
        return B_NO_INIT;
    if (fPath == "/")
        return B_ENTRY_NOT_FOUND;
    // The parent's path is a separate string, so `entry` may be this entry itself.
    return entry->SetTo(ParentOf(fPath).c_str());
}

status_t BEntry::GetParent(BDirectory* directory) const {
    BEntry parent;
    status_t status = directory == nullptr ? B_BAD_VALUE : GetParent(&parent);
    return status == B_OK ? directory->SetTo(&parent) : status;
}

status_t BEntry::GetName(char* buffer) const {
    if (buffer == nullptr)
        return B_BAD_VALUE;
    if (fStatus != B_OK)
        return B_NO_INIT;
    // snprintf cuts a longer leaf to fit and still terminates it.
    snprintf(buffer, B_FILE_NAME_LENGTH, "%s", BPath(fPath.c_str()).Leaf());
    return B_OK;
}

status_t BEntry::Rename(const char* path, bool clobber) {
    if (fStatus != B_OK)
        return B_NO_INIT;
    if (path == nullptr || *path == '\0')
        return B_BAD_VALUE;
    // A relative name starts at the entry's directory, not the working directory: "/a/b" renamed
    // to "c" becomes "/a/c".
    std::string target = *path == '/' ? path : ParentOf(fPath) + "/" + path;
    return MoveToPath(Normalized(target), clobber);
}

status_t BEntry::MoveTo(BDirectory* directory, const char* path, bool clobber) {
    if (fStatus != B_OK)
        return B_NO_INIT;
    if (path != nullptr && *path == '/')
        return MoveToPath(Normalized(path), clobber);
    BEntry base;
    status_t status = directory == nullptr ? B_BAD_VALUE : directory->GetEntry(&base);
    if (status != B_OK)
        return status;
    // Without a path the leaf is kept: "/a/f" moved to directory "/b" becomes "/b/f".
    std::string leaf = path != nullptr ? path : BPath(fPath.c_str()).Leaf();
    return MoveToPath(Normalized(base.fPath + "/" + leaf), clobber);
}

status_t BEntry::MoveToPath(const std::string& target, bool clobber) {
    // RENAME_NOREPLACE lets the kernel test for the name and move in one step, so no other process
    // can take it in between. A move to another file system fails; nothing is copied.
    int moved = renameat2(AT_FDCWD, fPath.c_str(), AT_FDCWD, target.c_str(),
        clobber ? 0 : RENAME_NOREPLACE);
    if (moved != 0)
        return errno == EEXIST ? B_FILE_EXISTS : status_for_errno(errno);
    // The path changes only after success, so a failed move leaves the entry naming the old place.
    fPath = target;
    return B_OK;
}

status_t BEntry::Remove() {
    if (fStatus != B_OK)
        return B_NO_INIT;
    struct stat info;
    if (lstat(fPath.c_str(), &info) != 0)
        return status_for_errno(errno);
    // lstat above makes a link to a directory go to unlink, which removes only the link. rmdir
    // refuses a directory that is not empty. The entry stays set, now naming nothing.
    int removed = S_ISDIR(info.st_mode) ? rmdir(fPath.c_str()) : unlink(fPath.c_str());
    return removed == 0 ? B_OK : status_for_errno(errno);
}

bool BEntry::operator==(const BEntry& entry) const {
    // Names are compared, not nodes: two hard links to one file differ, and two unset entries with
    // the same status are equal.
    return fStatus == entry.fStatus && fPath == entry.fPath;
}

status_t BEntry::ChangeMode(mode_t mode) {
    if (fStatus != B_OK)
        return B_NO_INIT;
    // With flags 0 a link is followed and its target's mode changes, whereas the owner and times
    // calls below act on the link itself.
    return fchmodat(AT_FDCWD, fPath.c_str(), mode, 0) == 0 ? B_OK : status_for_errno(errno);
}

status_t BEntry::ChangeOwner(uid_t owner, gid_t group) {
    if (fStatus != B_OK)
        return B_NO_INIT;
    return lchown(fPath.c_str(), owner, group) == 0 ? B_OK : status_for_errno(errno);
}

status_t BEntry::ChangeTimes(const timespec times[2]) {
    if (fStatus != B_OK)
        return B_NO_INIT;
    int changed = utimensat(AT_FDCWD, fPath.c_str(), times, AT_SYMLINK_NOFOLLOW);
    return changed == 0 ? B_OK : status_for_errno(errno);
}

status_t BEntry::GetBirthTime(time_t* time) const {
    if (fStatus != B_OK)
        return B_NO_INIT;
    struct statx info;
    if (statx(AT_FDCWD, fPath.c_str(), AT_SYMLINK_NOFOLLOW, STATX_BTIME, &info) != 0)
        return status_for_errno(errno);
    // statx succeeds even where the file system records no birth time; the returned mask tells
    // whether the field was filled.
    if ((info.stx_mask & STATX_BTIME) == 0)
        return B_NOT_SUPPORTED;
    *time = info.stx_btime.tv_sec;
    return B_OK;
}
