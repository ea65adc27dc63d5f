#include <File.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

#include <Directory.h>
#include <Entry.h>
#include <ErrnoStatus.h>
#include <Path.h>

namespace {

constexpr mode_t kCreateMode = 0644;
// Reads shorter than this go through the read buffer, which holds this many bytes.
constexpr size_t kReadBufferSize = 8192;

// Writes made through any BFile of the process: each write bumps it once the bytes are in the
// file, and a read buffer filled at another count may be stale. Every BFile, in every thread,
// reads and bumps it.
std::atomic<uint64> sWritesMade{0};

void CountWrite() {
    sWritesMade.fetch_add(1, std::memory_order_release);
}

status_t LastError() {
    return status_for_errno(errno);
}

// The open(2) flags for an open mode, or -1 for a mode that makes no sense.
int OpenFlags(uint32 openMode) {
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

BFile::BFile(const entry_ref* ref, uint32 openMode) {
    SetTo(ref, openMode);
}

BFile::BFile(const BEntry* entry, uint32 openMode) {
    SetTo(entry, openMode);
}

BFile::BFile(const BDirectory* directory, const char* path, uint32 openMode) {
    SetTo(directory, path, openMode);
}

status_t BFile::SetTo(const entry_ref* ref, uint32 openMode) {
    BEntry entry(ref, true);
    return SetTo(&entry, openMode);
}

status_t BFile::SetTo(const BEntry* entry, uint32 openMode) {
    BPath path;
    status_t status = entry == nullptr ? B_BAD_VALUE : entry->GetPath(&path);
    if (status != B_OK) {
        Unset();
        return fStatus = status;
    }
    return SetTo(path.Path(), openMode);
}

status_t BFile::SetTo(const BDirectory* directory, const char* path, uint32 openMode) {
    if (path != nullptr && *path == '/')
        return SetTo(path, openMode);
    BPath full(directory, path);
    if (full.InitCheck() != B_OK) {
        Unset();
        return fStatus = full.InitCheck();
    }
    return SetTo(full.Path(), openMode);
}

status_t BFile::SetTo(const char* path, uint32 openMode) {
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
    if (status != B_OK) {
        close(fd);
        return fStatus = status;
    }
    fFd = fd;
    fMode = openMode;
    fRegular = S_ISREG(info.st_mode);
    // Not O_APPEND: that would make WriteAt ignore its offset.
    if (openMode & B_OPEN_AT_END)
        fPosition = info.st_size;
    return fStatus = B_OK;
}

void BFile::Unset() {
    BNode::Unset();
    fMode = 0;
    fRegular = false;
    fPosition = 0;
    DropBuffer();
}

// Loops over short transfers so that callers see all bytes or an end of file or an error; an
// error after some bytes have moved reports those bytes and leaves the error to the next call.
template <typename Transfer> static ssize_t TransferFully(size_t size, Transfer transfer) {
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

inline bool BFile::BufferHolds(off_t position) const {
    return fBufferLength > 0 && fBufferWrites == sWritesMade.load(std::memory_order_acquire) &&
           position >= fBufferStart && position - fBufferStart < static_cast<off_t>(fBufferLength);
}

ssize_t BFile::Read(void* buffer, size_t size) {
    // The common case first: a line reader's one byte, which the buffer holds.
    if (size > 0 && buffer != nullptr && BufferHolds(fPosition)) {
        size_t offset = fPosition - fBufferStart;
        if (size <= fBufferLength - offset) {
            char* bytes = static_cast<char*>(buffer);
            if (size == 1)
                *bytes = fBuffer[offset];
            else
                memcpy(bytes, fBuffer.get() + offset, size);
            fPosition += size;
            return size;
        }
    }
    if (fFd < 0)
        return B_NO_INIT;
    if (buffer == nullptr && size > 0)
        return B_BAD_VALUE;
    char* bytes = static_cast<char*>(buffer);
    if (size < kReadBufferSize)
        return ReadThrough(bytes, size, nullptr, 0);
    ssize_t count = ReadAt(fPosition, bytes, size);
    if (count > 0)
        fPosition += count;
    return count;
}

ssize_t BFile::ReadThrough(void* buffer, size_t size, const char* stops, size_t stopCount) {
    if (fFd < 0)
        return B_NO_INIT;
    if ((buffer == nullptr && size > 0) || (stops == nullptr && stopCount > 0))
        return B_BAD_VALUE;
    char* bytes = static_cast<char*>(buffer);
    size_t done = 0;
    bool stopped = false;
    while (done < size && !stopped) {
        if (!BufferHolds(fPosition)) {
            ssize_t filled = FillBuffer();
            if (filled < 0)
                return done > 0 ? static_cast<ssize_t>(done) : filled;
            if (filled == 0)
                break;
        }
        const char* from = fBuffer.get() + (fPosition - fBufferStart);
        size_t count = std::min(size - done, fBufferLength - (fPosition - fBufferStart));
        for (size_t i = 0; i < stopCount; i++) {
            if (const void* stop = memchr(from, stops[i], count)) {
                count = static_cast<const char*>(stop) - from + 1;
                stopped = true;
            }
        }
        memcpy(bytes + done, from, count);
        done += count;
        fPosition += count;
    }
    return static_cast<ssize_t>(done);
}

ssize_t BFile::FillBuffer() {
    DropBuffer();
    if (!fBuffer)
        fBuffer = std::make_unique<char[]>(kReadBufferSize);
    // Taken before reading: a write that lands during the read bumps the count past it.
    uint64 writes = sWritesMade.load(std::memory_order_acquire);
    ssize_t count = ReadAt(fPosition, fBuffer.get(), kReadBufferSize);
    if (count <= 0)
        return count;
    struct stat info;
    fBufferFileSize = fstat(fFd, &info) == 0 ? info.st_size : -1;
    fBufferStart = fPosition;
    fBufferLength = count;
    fBufferWrites = writes;
    return count;
}

ssize_t BFile::Write(const void* buffer, size_t size) {
    ssize_t count = WriteAt(fPosition, buffer, size);
    if (count > 0)
        fPosition += count;
    return count;
}

ssize_t BFile::ReadAt(off_t position, void* buffer, size_t size) {
    if (fFd < 0)
        return B_NO_INIT;
    if (position < 0 || (buffer == nullptr && size > 0))
        return B_BAD_VALUE;
    char* bytes = static_cast<char*>(buffer);
    return TransferFully(size, [&](size_t done) {
        return pread(fFd, bytes + done, size - done, position + static_cast<off_t>(done));
    });
}

ssize_t BFile::WriteAt(off_t position, const void* buffer, size_t size) {
    if (fFd < 0)
        return B_NO_INIT;
    if (position < 0 || (buffer == nullptr && size > 0))
        return B_BAD_VALUE;
    const char* bytes = static_cast<const char*>(buffer);
    ssize_t count = TransferFully(size, [&](size_t done) {
        return pwrite(fFd, bytes + done, size - done, position + static_cast<off_t>(done));
    });
    CountWrite();
    return count;
}

off_t BFile::Seek(off_t position, uint32 seekMode) {
    if (fFd < 0)
        return B_NO_INIT;
    if (seekMode != SEEK_SET && seekMode != SEEK_CUR && seekMode != SEEK_END)
        return B_BAD_VALUE;
    // The descriptor's own offset is not the position: it only checks the target, from the
    // start or from the end that it knows.
    int origin = seekMode == SEEK_END ? SEEK_END : SEEK_SET;
    off_t target = position;
    if (seekMode == SEEK_CUR && __builtin_add_overflow(fPosition, position, &target))
        return B_BAD_VALUE;
    // Every offset from 0 on is a place in a regular file: nothing for the system to check.
    if (fRegular && origin == SEEK_SET && target >= 0) {
        fPosition = target;
        DropBuffer();
        return target;
    }
    off_t reached = lseek(fFd, target, origin);
    if (reached < 0)
        return LastError();
    fPosition = reached;
    DropBuffer();
    return reached;
}

off_t BFile::Position() const {
    if (fFd < 0)
        return B_NO_INIT;
    return fPosition;
}

status_t BFile::SetSize(off_t size) {
    if (fFd < 0)
        return B_NO_INIT;
    if (size < 0)
        return B_BAD_VALUE;
    status_t status = ftruncate(fFd, size) == 0 ? B_OK : LastError();
    CountWrite();
    return status;
}

status_t BFile::Reserve(off_t offset, off_t end) {
    if (fFd < 0)
        return B_NO_INIT;
    if (offset < 0 || end < offset)
        return B_BAD_VALUE;
    // Some file systems allocate past the limit without a word; the write would then fail.
    rlimit limit;
    if (getrlimit(RLIMIT_FSIZE, &limit) == 0 && limit.rlim_cur != RLIM_INFINITY &&
        static_cast<rlim_t>(end) > limit.rlim_cur)
        return B_FILE_TOO_LARGE;
    if (end == offset)
        return B_OK;
    return fallocate(fFd, FALLOC_FL_KEEP_SIZE, offset, end - offset) == 0 ? B_OK : LastError();
}

status_t BFile::GetSize(off_t* size) const {
    if (fFd < 0)
        return B_NO_INIT;
    if (size == nullptr)
        return B_BAD_VALUE;
    // The size the buffer was read with holds as long as its bytes do.
    if (fBufferFileSize >= 0 && BufferHolds(fBufferStart)) {
        *size = fBufferFileSize;
        return B_OK;
    }
    struct stat info;
    if (fstat(fFd, &info) != 0)
        return LastError();
    *size = info.st_size;
    return B_OK;
}

bool BFile::IsReadable() const {
    uint32 access = fMode & B_ACCESS_MODE_MASK;
    return fFd >= 0 && (access == B_READ_ONLY || access == B_READ_WRITE);
}

bool BFile::IsWritable() const {
    uint32 access = fMode & B_ACCESS_MODE_MASK;
    return fFd >= 0 && (access == B_WRITE_ONLY || access == B_READ_WRITE);
}
