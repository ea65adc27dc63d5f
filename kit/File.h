#ifndef _FILE_H
#define _FILE_H

// A file on disk over a POSIX descriptor; deleting the object closes it.
#include <PositionIO.h>
#include <StorageDefs.h>

class BFile : public BPositionIO {
public:
    BFile() = default;
    BFile(const char* path, uint32 openMode);
    BFile(const BFile&) = delete;
    BFile& operator=(const BFile&) = delete;
    ~BFile() override;

    // Opens `path` with B_READ_ONLY, B_WRITE_ONLY or B_READ_WRITE, or-ed with the B_*_FILE flags.
    status_t SetTo(const char* path, uint32 openMode);
    void Unset();
    status_t InitCheck() const { return fStatus; }

    ssize_t Read(void* buffer, size_t size) override;
    ssize_t Write(const void* buffer, size_t size) override;
    ssize_t ReadAt(off_t position, void* buffer, size_t size) override;
    ssize_t WriteAt(off_t position, const void* buffer, size_t size) override;
    off_t Seek(off_t position, uint32 seekMode) override;
    off_t Position() const override;
    status_t SetSize(off_t size) override;
    status_t GetSize(off_t* size) const override;

    // Flushes written bytes to the disk.
    status_t Sync();

    bool IsReadable() const;
    bool IsWritable() const;

private:
    int fFd = -1;
    uint32 fMode = 0;
    status_t fStatus = B_NO_INIT;
};

#endif
