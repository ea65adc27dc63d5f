/*
 * Keeps a seekable byte stream in one heap block that the object owns. Reads and writes at offsets
 * go through the BPositionIO interface. Copying is deleted because two objects would otherwise
 * free the same block.
 */
#ifndef KORVALINT_MALLOC_IO_H
#define KORVALINT_MALLOC_IO_H

// A growable buffer in memory, for flattening messages without a file.
#include <PositionIO.h>

class BMallocIO : public BPositionIO {
public:
    BMallocIO() = default;
    BMallocIO(const BMallocIO&) = delete;
    BMallocIO& operator=(const BMallocIO&) = delete;
    ~BMallocIO() override;

    ssize_t ReadAt(off_t position, void* buffer, size_t size) override;
    ssize_t WriteAt(off_t position, const void* buffer, size_t size) override;
    off_t Seek(off_t position, uint32 seekMode) override;
    off_t Position() const override { return fPosition; }
    status_t SetSize(off_t size) override;
    status_t GetSize(off_t* size) const override;

    // Gives the owned block itself, not a copy, so the pointer must not outlive the object.
    const void* Buffer() const { return fData; }
    size_t BufferLength() const { return fLength; }

private:
    char* fData = nullptr;  // owned, released with free
    size_t fLength = 0;
    size_t fCapacity = 0;
    off_t fPosition = 0;
};

#endif
