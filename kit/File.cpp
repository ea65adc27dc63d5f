/*
 * Wraps one POSIX file descriptor, turning Be open modes into open(2) flags and errno values into
 * status codes. SetTo closes what was open, opens the path and checks the result; fFd and fMode
 * are set only when all of that succeeds. The other operations test fFd first and give B_NO_INIT
 * when nothing is open. Reads and writes share one transfer loop, with or without an explicit
 * offset. The object owns the descriptor and closes it on Unset, on the next SetTo and on
 * destruction.
 */
#include <File.h>

#include <cerrno>
#include <cstdio>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <ErrnoStatus.h>

namespace {

constexpr mode_t kCreateMode = 0644;

// Reads errno, so it has to run right after the failed call, before another call can overwrite it.
status_t LastError() {
    return status_for_errno(errno);
}

// The open(2) flags for an open mode, or -1 for a mode that makes no sense.
int OpenFlags(uint32 openMode) {
    // Close-on-exec keeps the descriptor from passing to programs this process starts.
    int flags = O_CLOEXEC;
    switch (openMode & B_ACCESS_MODE_MASK) {
        case B_READ_ONLY:
            flags |= O_RDONLY;
            break;
        case B_WRITE_ONLY:
            flags |= O_WRONLY;
            break;
        case B_READ_WRITE:
            flags |= O_RDWR;
            break;
        default:
            return -1;
    }
    if (openMode & B_CREATE_FILE)
        flags |= O_CREAT;
    // Failing when the file exists only means something for an open that creates.
    if (openMode & B_FAIL_IF_EXISTS)
        flags |= O_CREAT | O_EXCL;
    // POSIX leaves O_TRUNC with O_RDONLY undefined, so erasing through a read-only open is
    // refused; SetTo reports the -1 as B_BAD_VALUE.
    if (openMode & B_ERASE_FILE) {
        if ((openMode & B_ACCESS_MODE_MASK) == B_READ_ONLY)
            return -1;
        flags |= O_TRUNC;
    }
    return flags;
}

}  // namespace

BFile::BFile(const char* path, uint32 openMode) {
    SetTo(path, openMode);
}

BFile::~BFile() {
    Unset();
}

status_t BFile::SetTo(const char* path, uint32 openMode) {
    // Closing comes before the checks, so a failed SetTo leaves no file open, not even the earlier
    // one.
    Unset();
    int flags = OpenFlags(openMode);
    if (path == nullptr || *path == '\0' || flags < 0)
        return fStatus = B_BAD_VALUE;
    int fd;
    do {
        fd = open(path, flags, kCreateMode);
    } while (fd < 0 && errno == EINTR);
    if (fd < 0)
        return fStatus = LastError();

    // A directory opens read-only under POSIX, but it is no file to read.
    struct stat info;
    status_t status = B_OK;
    if (fstat(fd, &info) != 0)
        status = LastError();
    else if (S_ISDIR(info.st_mode))
        status = B_IS_A_DIRECTORY;
    // Not O_APPEND: that would make WriteAt ignore its offset.
    else if ((openMode & B_OPEN_AT_END) && lseek(fd, 0, SEEK_END) < 0)
        status = LastError();
    // The status was taken before this close, which may change errno. fFd is not set yet, so Unset
    // would not close the descriptor.
    if (status != B_OK) {
        close(fd);
        return fStatus = status;
    }
    fFd = fd;
    fMode = openMode;
    return fStatus = B_OK;
}

void BFile::Unset() {
    if (fFd >= 0)
        close(fFd);
    fFd = -1;
    fMode = 0;
    fStatus = B_NO_INIT;
}

// Loops over short transfers so that callers see all bytes or an end of file or an error; an
// error after some bytes have moved reports those bytes and leaves the error to the next call.
template <typename Transfer>
static ssize_t TransferFully(size_t size, Transfer transfer) {
    // `transfer` gets the count already moved and continues from there. With 60 bytes left in a
    // file, a read of 100 moves 60, then 0, and returns 60. A size of 0 makes no system call and
    // returns 0, which is why callers accept a null buffer with it.
    size_t done = 0;
    while (done < size) {
        ssize_t moved = transfer(done);
        if (moved < 0 && errno == EINTR)
            continue;
        if (moved < 0)
            return done > 0 ? static_cast<ssize_t>(done) : LastError();
        if (moved == 0)
            break;
        done += moved;
    }
    return static_cast<ssize_t>(done);
}

ssize_t BFile::Read(void* buffer, size_t size) {
    if (fFd < 0)
        return B_NO_INIT;
    if (buffer == nullptr && size > 0)
        return B_BAD_VALUE;
    char* bytes = static_cast<char*>(buffer);
    return TransferFully(size, [&](size_t done) { return read(fFd, bytes + done, size - done); });
}

ssize_t BFile::Write(const void* buffer, size_t size) {
    if (fFd < 0)
        return B_NO_INIT;
    if (buffer == nullptr && size > 0)
        return B_BAD_VALUE;
    const char* bytes = static_cast<const char*>(buffer);
    return TransferFully(size, [&](size_t done) { return write(fFd, bytes + done, size - done); });
}

ssize_t BFile::ReadAt(off_t position, void* buffer, size_t size) {
    if (fFd < 0)
        return B_NO_INIT;
    if (position < 0 || (buffer == nullptr && size > 0))
        return B_BAD_VALUE;
    char* bytes = static_cast<char*>(buffer);
    return TransferFully(size, [&](size_t done) {
        // The offset advances with the bytes done, so a short read resumes where it stopped. pread
        // leaves the file position alone, so this does not disturb Read, Write or Position.
        return pread(fFd, bytes + done, size - done, position + static_cast<off_t>(done));
    });
}

ssize_t BFile::WriteAt(off_t position, const void* buffer, size_t size) {
    if (fFd < 0)
        return B_NO_INIT;
    if (position < 0 || (buffer == nullptr && size > 0))
        return B_BAD_VALUE;
    const char* bytes = static_cast<const char*>(buffer);
    return TransferFully(size, [&](size_t done) {
        return pwrite(fFd, bytes + done, size - done, position + static_cast<off_t>(done));
    });
}

off_t BFile::Seek(off_t position, uint32 seekMode) {
    if (fFd < 0)
        return B_NO_INIT;
    if (seekMode != SEEK_SET && seekMode != SEEK_CUR && seekMode != SEEK_END)
        return B_BAD_VALUE;
    off_t reached = lseek(fFd, position, static_cast<int>(seekMode));
    return reached < 0 ? LastError() : reached;
}

off_t BFile::Position() const {
    if (fFd < 0)
        return B_NO_INIT;
    // Seeking by 0 from the current place reports the position without moving it.
    off_t position = lseek(fFd, 0, SEEK_CUR);
    return position < 0 ? LastError() : position;
}

status_t BFile::SetSize(off_t size) {
    if (fFd < 0)
        return B_NO_INIT;
    if (size < 0)
        return B_BAD_VALUE;
    // The file position stays where it was, even past a shortened end; a grown part reads as
    // zeros.
    return ftruncate(fFd, size) == 0 ? B_OK : LastError();
}

status_t BFile::GetSize(off_t* size) const {
    if (fFd < 0)
        return B_NO_INIT;
    if (size == nullptr)
        return B_BAD_VALUE;
    struct stat info;
    if (fstat(fFd, &info) != 0)
        return LastError();
    *size = info.st_size;
    return B_OK;
}

status_t BFile::Sync() {
    if (fFd < 0)
        return B_NO_INIT;
    return fsync(fFd) == 0 ? B_OK : LastError();
}

bool BFile::IsReadable() const {
    // fMode alone cannot show that a file is open: Unset leaves it 0, which is also the value of
    // B_READ_ONLY, so the descriptor is tested too.
    uint32 access = fMode & B_ACCESS_MODE_MASK;
    return fFd >= 0 && (access == B_READ_ONLY || access == B_READ_WRITE);
}

bool BFile::IsWritable() const {
    uint32 access = fMode & B_ACCESS_MODE_MASK;
    return fFd >= 0 && (access == B_WRITE_ONLY || access == B_READ_WRITE);
}
