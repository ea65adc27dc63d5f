/*
 * Keeps a file's bytes in memory with spare room in front, so that an insertion can move the
 * shorter side. Refresh loads them and Seal records the size and count they match; Inserted
 * changes the bytes only, so the caller must Seal again afterwards.
 */
#include <FileImage.h>

#include <algorithm>
#include <cstring>

void TFileImage::Refresh(BFile* file, off_t size, int32 written, size_t limit) {
    if (Holds(size, written))
        return;
    Clear();
    if (size < 0 || static_cast<size_t>(size) > limit)
        return;
    fStore.resize(size);
    fFront = 0;
    if (file->ReadAt(0, fStore.data(), size) != size) {
        Clear();
        return;
    }
    fHeld = true;
    Seal(size, written);
}

void TFileImage::Seal(off_t size, int32 written) {
    fSize = size;
    fWritten = written;
}

bool TFileImage::Holds(off_t size, int32 written) const {
    return fHeld && size == fSize && written == fWritten;
}

void TFileImage::Clear() {
    fStore.clear();
    fFront = 0;
    fHeld = false;
    fSize = -1;
    fWritten = -1;
}

void TFileImage::Inserted(off_t offset, const std::string& text) {
    const size_t at = static_cast<size_t>(offset);
    // With 100 bytes held, an insertion at 50 shifts the 50 bytes after it; one at 49 shifts the
    // 49 before it forward.
    if (at >= (fStore.size() - fFront) / 2) {
        fStore.insert(fFront + at, text);
        return;
    }
    if (fFront < text.size())
        MakeRoomInFront(text.size());
    fFront -= text.size();
    char* bytes = fStore.data() + fFront;
    memmove(bytes, bytes + text.size(), at);
    memcpy(bytes + at, text.data(), text.size());
}

// As much room as bytes held, so that the image is copied anew only now and then.
void TFileImage::MakeRoomInFront(size_t needed) {
    // Holding 100 bytes and needing 10 gives 100 bytes of room in front and capacity for at least
    // 300.
    const size_t held = fStore.size() - fFront;
    const size_t room = std::max(needed, held);
    std::string store;
    store.reserve(room + 2 * held);
    store.resize(room);
    store.append(fStore, fFront, held);
    fStore.swap(store);
    fFront = room;
}
