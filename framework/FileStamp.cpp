/*
 * Turns one stat of an open handle into comparable fields, each time folded into a single
 * nanosecond count; when the stat fails, the stamp is left empty.
 */
#include <FileStamp.h>

#include <sys/stat.h>

namespace {

int64 Nanoseconds(const timespec& time) {
    return static_cast<int64>(time.tv_sec) * 1000000000 + time.tv_nsec;
}

}  // namespace

bool TFileStamp::Take(const BFile* file) {
    struct stat status;
    if (file == nullptr || file->GetStat(&status) != B_OK) {
        Clear();
        return false;
    }
    fDevice = status.st_dev;
    fInode = status.st_ino;
    fSize = status.st_size;
    fModified = Nanoseconds(status.st_mtim);
    fChanged = Nanoseconds(status.st_ctim);
    return true;
}
