/*
 * Answers questions about a node by taking a fresh GetStat for each call and picking one field
 * from it, so nothing is cached between calls. Changes go through the private virtual Change
 * methods, which the subclass supplies. The getters built on GetStat write their result only on
 * B_OK, and a null result pointer gives B_BAD_VALUE before the node is asked.
 */
#include <Statable.h>

#include <Node.h>

namespace {

bool HasKind(const BStatable& node, mode_t kind) {
    struct stat info;
    // The kind is a value within S_IFMT, not a set of flags: S_IFLNK shares a bit with S_IFREG, so
    // the masked value is compared whole. A failed GetStat gives false, so three false answers do
    // not prove that the node is of another kind.
    return node.GetStat(&info) == B_OK && (info.st_mode & S_IFMT) == kind;
}

}  // namespace

bool BStatable::IsFile() const {
    return HasKind(*this, S_IFREG);
}

bool BStatable::IsDirectory() const {
    return HasKind(*this, S_IFDIR);
}

bool BStatable::IsSymLink() const {
    return HasKind(*this, S_IFLNK);
}

status_t BStatable::GetNodeRef(node_ref* ref) const {
    if (ref == nullptr)
        return B_BAD_VALUE;
    struct stat info;
    status_t status = GetStat(&info);
    if (status == B_OK)
        *ref = node_ref(info.st_dev, info.st_ino);
    return status;
}

status_t BStatable::GetOwner(uid_t* owner) const {
    struct stat info;
    status_t status = owner == nullptr ? B_BAD_VALUE : GetStat(&info);
    if (status == B_OK)
        *owner = info.st_uid;
    return status;
}

status_t BStatable::SetOwner(uid_t owner) {
    // The -1 keeps the group, so only the owner changes; SetGroup does the reverse.
    return ChangeOwner(owner, static_cast<gid_t>(-1));
}

status_t BStatable::GetGroup(gid_t* group) const {
    struct stat info;
    status_t status = group == nullptr ? B_BAD_VALUE : GetStat(&info);
    if (status == B_OK)
        *group = info.st_gid;
    return status;
}

status_t BStatable::SetGroup(gid_t group) {
    return ChangeOwner(static_cast<uid_t>(-1), group);
}

status_t BStatable::GetPermissions(mode_t* permissions) const {
    struct stat info;
    status_t status = permissions == nullptr ? B_BAD_VALUE : GetStat(&info);
    // Drops the kind bits and keeps the set-id and sticky bits with the permissions: 0100644
    // becomes 0644.
    if (status == B_OK)
        *permissions = info.st_mode & 07777;
    return status;
}

status_t BStatable::SetPermissions(mode_t permissions) {
    return ChangeMode(permissions & 07777);
}

status_t BStatable::GetSize(off_t* size) const {
    struct stat info;
    status_t status = size == nullptr ? B_BAD_VALUE : GetStat(&info);
    if (status == B_OK)
        *size = info.st_size;
    return status;
}

status_t BStatable::GetModificationTime(time_t* mtime) const {
    struct stat info;
    status_t status = mtime == nullptr ? B_BAD_VALUE : GetStat(&info);
    if (status == B_OK)
        *mtime = info.st_mtime;
    return status;
}

status_t BStatable::SetModificationTime(time_t mtime) {
    return ChangeTime(1, mtime);
}

status_t BStatable::GetCreationTime(time_t* ctime) const {
    // Birth time needs its own call because st_ctime is the time of the last status change, not of
    // creation.
    return ctime == nullptr ? B_BAD_VALUE : GetBirthTime(ctime);
}

status_t BStatable::SetCreationTime(time_t) {
    return B_NOT_SUPPORTED;
}

status_t BStatable::GetAccessTime(time_t* atime) const {
    struct stat info;
    status_t status = atime == nullptr ? B_BAD_VALUE : GetStat(&info);
    if (status == B_OK)
        *atime = info.st_atime;
    return status;
}

status_t BStatable::SetAccessTime(time_t atime) {
    return ChangeTime(0, atime);
}

status_t BStatable::ChangeTime(int which, time_t time) {
    // Index 0 is the access time and 1 the modification time. Both start as UTIME_OMIT, so the one
    // not chosen by `which` stays as it is; the chosen one is set to whole seconds.
    timespec times[2] = {{0, UTIME_OMIT}, {0, UTIME_OMIT}};
    times[which] = timespec{time, 0};
    return ChangeTimes(times);
}
