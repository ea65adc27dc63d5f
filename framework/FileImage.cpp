#include <FileImage.h>

void TFileImage::Refresh(BFile* file, off_t size, int32 written, size_t limit) {
    if (Holds(size, written))
        return;
    Clear();
    if (size < 0 || static_cast<size_t>(size) > limit)
        return;
    fBytes.resize(size);
    if (file->ReadAt(0, fBytes.data(), size) != size) {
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
    fBytes.clear();
    fHeld = false;
    fSize = -1;
    fWritten = -1;
}

void TFileImage::Inserted(off_t offset, const std::string& text) {
    fBytes.insert(static_cast<size_t>(offset), text);
}
