#ifndef KORVALINT_FILE_H
#define KORVALINT_FILE_H

// A file on disk over a POSIX descriptor; deleting the object closes it.
//
// The position is kept here and every transfer is positional, so asking for it costs no call
// to the system. Small reads are served from a read buffer of the object's own, and GetSize
// from the size the file had when that buffer was read. A write through any BFile of the
// process (Write, WriteAt, SetSize) makes every such buffer stale, so the very next read or
// GetSize through any other BFile sees the bytes written; a Seek drops the buffer too, so
// changes that other processes make are seen from the next Seek on.
#include <Node.h>
#include <PositionIO.h>
#include <StorageDefs.h>

#include <memory>
#include <sys/stat.h>

class BDirectory;
class BEntry;
struct entry_ref;

class BFile : public BNode, public BPositionIO {
public:
    BFile() = default;
    BFile(const char* path, uint32 openMode);
    BFile(const entry_ref* ref, uint32 openMode);
    BFile(const BEntry* entry, uint32 openMode);
    BFile(const BDirectory* directory, const char* path, uint32 openMode);
    BFile(const BFile&) = delete;
    BFile& operator=(const BFile&) = delete;
    ~BFile() override;

    // Opens `path` with B_READ_ONLY, B_WRITE_ONLY or B_READ_WRITE, or-ed with the B_*_FILE flags.
    status_t SetTo(const char* path, uint32 openMode);
    status_t SetTo(const entry_ref* ref, uint32 openMode);
    status_t SetTo(const BEntry* entry, uint32 openMode);
    status_t SetTo(const BDirectory* directory, const char* path, uint32 openMode);
    void Unset();

    ssize_t Read(void* buffer, size_t size) override;
    ssize_t Write(const void* buffer, size_t size) override;
    // Reads like Read, but stops right after the first byte that is one of the stopCount bytes
    // at stops, which is stored and counted: a line reader takes a line in one call.
    ssize_t ReadThrough(void* buffer, size_t size, const char* stops, size_t stopCount);
    ssize_t ReadAt(off_t position, void* buffer, size_t size) override;
    ssize_t WriteAt(off_t position, const void* buffer, size_t size) override;
    off_t Seek(off_t position, uint32 seekMode) override;
    off_t Position() const override;
    status_t SetSize(off_t size) override;
    // Allocates room for the bytes from offset to end without changing the file's size or
    // content, so that writing there later cannot fail for want of space (SetSize to the size
    // frees what lies past it). B_FILE_TOO_LARGE past the process's file-size limit, as a write
    // there would be; B_DEVICE_FULL; B_UNSUPPORTED where the file system keeps no such room.
    status_t Reserve(off_t offset, off_t end);
    status_t GetSize(off_t* size) const override;
    bool IsReadable() const;
    bool IsWritable() const;

private:
    bool BufferHolds(off_t position) const;
    // Reads the buffer anew from fPosition; the count read or an error status.
    ssize_t FillBuffer();
    void DropBuffer() { fBufferLength = 0; }

    uint32 fMode = 0;
    bool fRegular = false;
    off_t fPosition = 0;
    // fBufferLength bytes of the file from fBufferStart, read when the process's count of
    // writes stood at fBufferWrites and the file held fBufferFileSize bytes (-1: unknown);
    // allocated at the first small read.
    std::unique_ptr<char[]> fBuffer;
    off_t fBufferStart = 0;
    size_t fBufferLength = 0;
    uint64 fBufferWrites = 0;
    off_t fBufferFileSize = -1;
};

#endif
