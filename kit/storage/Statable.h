#ifndef KORVALINT_STATABLE_H
#define KORVALINT_STATABLE_H

// What a file system keeps of a node (kind, owner, permissions, size, times), read from
// GetStat and changed through the subclass: BNode works on its open node, BEntry on its path.
#include <StorageDefs.h>
#include <SupportDefs.h>

#include <ctime>
#include <sys/stat.h>

struct node_ref;
class BVolume;

class BStatable {
public:
    virtual ~BStatable() = default;

    virtual status_t GetStat(struct stat* stat) const = 0;

    bool IsFile() const;
    bool IsDirectory() const;
    bool IsSymLink() const;

    status_t GetNodeRef(node_ref* ref) const;
    status_t GetOwner(uid_t* owner) const;
    status_t SetOwner(uid_t owner);
    status_t GetGroup(gid_t* group) const;
    status_t SetGroup(gid_t group);
    status_t GetPermissions(mode_t* permissions) const;
    status_t SetPermissions(mode_t permissions);
    status_t GetSize(off_t* size) const;
    status_t GetModificationTime(time_t* mtime) const;
    status_t SetModificationTime(time_t mtime);
    // The birth time where the file system keeps one, else B_NOT_SUPPORTED; it cannot be set
    // on Linux (B_NOT_SUPPORTED).
    status_t GetCreationTime(time_t* ctime) const;
    status_t SetCreationTime(time_t ctime);
    status_t GetAccessTime(time_t* atime) const;
    status_t SetAccessTime(time_t atime);

private:
    // Each applies one change to the node; -1 leaves an owner or group as it is.
    virtual status_t ChangeMode(mode_t mode) = 0;
    virtual status_t ChangeOwner(uid_t owner, gid_t group) = 0;
    // Times as utimensat(2) takes them: access, then modification; UTIME_OMIT keeps one.
    virtual status_t ChangeTimes(const timespec times[2]) = 0;
    virtual status_t GetBirthTime(time_t* time) const = 0;

    status_t ChangeTime(int which, time_t time);
};

#endif
