/*
 * Builds sequential reading, writing and a fallback size query on the virtual ReadAt, WriteAt,
 * Seek and Position of a subclass. A negative position is a status and is passed on.
 */
#include <PositionIO.h>

#include <cstdio>

ssize_t BPositionIO::Read(void* buffer, size_t size) {
    off_t position = Position();
    if (position < 0)
        return position;
    ssize_t got = ReadAt(position, buffer, size);
    // Moves by the bytes really read, so a short read continues correctly and a failed one leaves
    // the position alone.
    if (got > 0)
        Seek(position + got, SEEK_SET);
    return got;
}

ssize_t BPositionIO::Write(const void* buffer, size_t size) {
    off_t position = Position();
    if (position < 0)
        return position;
    ssize_t wrote = WriteAt(position, buffer, size);
    if (wrote > 0)
        Seek(position + wrote, SEEK_SET);
    return wrote;
}

status_t BPositionIO::SetSize(off_t) {
    return B_UNSUPPORTED;
}

// Without a better source, the size is where a seek to the end lands; the position is restored.
status_t BPositionIO::GetSize(off_t* size) const {
    if (size == nullptr)
        return B_BAD_VALUE;
    auto* self = const_cast<BPositionIO*>(this);
    off_t position = Position();
    if (position < 0)
        return static_cast<status_t>(position);
    off_t end = self->Seek(0, SEEK_END);
    // Restored before end is checked, so a failed seek also puts the position back.
    self->Seek(position, SEEK_SET);
    if (end < 0)
        return static_cast<status_t>(end);
    *size = end;
    return B_OK;
}
