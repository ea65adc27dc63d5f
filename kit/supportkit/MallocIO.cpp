/*
 * Keeps a growing byte buffer that is read and written at given positions. WriteAt extends it
 * through SetSize, while ReadAt stops at fLength, the bytes in use, which never exceeds fCapacity,
 * the bytes allocated. ReadAt and WriteAt neither use nor move fPosition, which Seek sets.
 */
#include <MallocIO.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <limits>

BMallocIO::~BMallocIO() {
    free(fData);
}

ssize_t BMallocIO::ReadAt(off_t position, void* buffer, size_t size) {
    if (position < 0 || (buffer == nullptr && size > 0))
        return B_BAD_VALUE;
    if (static_cast<size_t>(position) >= fLength)
        return 0;
    size_t count = std::min(size, fLength - static_cast<size_t>(position));
    memcpy(buffer, fData + position, count);
    return static_cast<ssize_t>(count);
}

ssize_t BMallocIO::WriteAt(off_t position, const void* buffer, size_t size) {
    if (position < 0 || (buffer == nullptr && size > 0) ||
        size > static_cast<size_t>(std::numeric_limits<ssize_t>::max()))
        return B_BAD_VALUE;
    if (size == 0)
        return 0;
    size_t end = static_cast<size_t>(position) + size;
    // A wrapped sum would look small, skip the growth below and let memcpy write outside the
    // buffer.
    if (end < size)
        return B_BAD_VALUE;
    // Writing past the end fills the gap with zeros: with length 4, 2 bytes at 10 make the length
    // 12 and bytes 4 to 9 zero.
    if (end > fLength) {
        status_t status = SetSize(static_cast<off_t>(end));
        if (status != B_OK)
            return status;
    }
    memcpy(fData + position, buffer, size);
    return static_cast<ssize_t>(size);
}

off_t BMallocIO::Seek(off_t position, uint32 seekMode) {
    off_t base;
    switch (seekMode) {
        case SEEK_SET:
            base = 0;
            break;
        case SEEK_CUR:
            base = fPosition;
            break;
        case SEEK_END:
            base = static_cast<off_t>(fLength);
            break;
        default:
            return B_BAD_VALUE;
    }
    // With a base of 4, -4 reaches 0 and -5 is refused, leaving fPosition alone. Going past the
    // end is allowed.
    if (position < -base)
        return B_BAD_VALUE;
    fPosition = base + position;
    return fPosition;
}

// Grows by doubling so that a run of small writes costs linear time; new bytes read as zero.
status_t BMallocIO::SetSize(off_t size) {
    if (size < 0)
        return B_BAD_VALUE;
    size_t length = static_cast<size_t>(size);
    if (length > fCapacity) {
        size_t capacity = std::max(length, fCapacity * 2);
        // realloc keeps the old block when it fails, so fData is replaced only after success.
        char* data = static_cast<char*>(realloc(fData, capacity));
        if (data == nullptr)
            return B_NO_MEMORY;
        fData = data;
        fCapacity = capacity;
    }
    // Shrinking keeps the block and its old bytes, so they are cleared when the length grows over
    // them again.
    if (length > fLength)
        memset(fData + fLength, 0, length - fLength);
    fLength = length;
    return B_OK;
}

status_t BMallocIO::GetSize(off_t* size) const {
    if (size == nullptr)
        return B_BAD_VALUE;
    *size = static_cast<off_t>(fLength);
    return B_OK;
}
