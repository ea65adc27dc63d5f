/*
 * Finds marker lines and line ends through one window of bytes, which Load positions before the
 * bytes are looked at. The window is a block read from the file or, for a search built on memory,
 * the whole content. fSize bounds the loops and shrinks when a read comes up short. Results are
 * offsets in the file, not pointers into the window.
 */
#include <MarkerSearch.h>

#include <algorithm>
#include <cstring>

namespace {

bool IsTerminator(char byte) {
    return byte == '\n' || byte == '\0';
}

// The first terminator in the bytes, or NULL.
const char* FirstTerminator(const char* bytes, size_t length) {
    const char* end = static_cast<const char*>(memchr(bytes, '\n', length));
    // The zero is sought only before the line feed, so one found is the earlier: "ab\0c\n" gives
    // offset 2, not 4.
    const void* zero = memchr(bytes, '\0', end != nullptr ? end - bytes : length);
    return zero != nullptr ? static_cast<const char*>(zero) : end;
}

// The last terminator in the bytes, or NULL.
const char* LastTerminator(const char* bytes, size_t length) {
    const char* end = static_cast<const char*>(memrchr(bytes, '\n', length));
    const char* zero = static_cast<const char*>(memrchr(bytes, '\0', length));
    if (end == nullptr || zero == nullptr)
        return end != nullptr ? end : zero;
    return end > zero ? end : zero;
}

}  // namespace

TMarkerSearch::TMarkerSearch(BFile* file, off_t size, size_t blockSize)
    : fFile(file), fSize(std::max<off_t>(size, 0)), fBlockSize(std::max<size_t>(blockSize, 1)) {}

// The bytes are not copied and must outlive the search; all of them count as loaded, so Load needs
// no file.
TMarkerSearch::TMarkerSearch(const char* bytes, off_t size)
    : fFile(nullptr), fSize(std::max<off_t>(size, 0)), fBlockSize(std::max<off_t>(fSize, 1)),
      fHeld(bytes), fBlockLength(fSize) {}

size_t TMarkerSearch::Load(off_t offset, size_t least) {
    // A marker longer than the block widens the window, because a match must lie within one
    // window.
    const size_t size = std::max(fBlockSize, least);
    const off_t wanted = std::min<off_t>(size, fSize - offset);
    if (offset >= fBlockStart && offset + wanted <= fBlockStart + static_cast<off_t>(fBlockLength))
        return fBlockStart + fBlockLength - offset;
    if (fFile == nullptr)
        return 0;
    if (fCapacity < size) {
        fBlock = std::make_unique_for_overwrite<char[]>(size);
        fCapacity = size;
        fHeld = fBlock.get();
    }
    ssize_t count = fFile->ReadAt(offset, fBlock.get(), wanted);
    fBlockStart = offset;
    // A failed read counts as zero bytes, which sets fSize to offset and ends the search there.
    fBlockLength = std::max<ssize_t>(count, 0);
    // A file cut short meanwhile ends where the bytes end.
    if (fBlockLength < static_cast<size_t>(wanted))
        fSize = offset + fBlockLength;
    return fBlockLength;
}

off_t TMarkerSearch::FindLine(off_t lineStart, const char* marker) {
    if (lineStart < 0 || lineStart >= fSize)
        return -1;
    if (marker == nullptr)
        return lineStart;
    const size_t length = strlen(marker);
    // A line never holds its terminator.
    if (memchr(marker, '\n', length) != nullptr)
        return -1;
    off_t currentLine = lineStart;
    // From 0, with 8-byte blocks, a 20-byte file and a 3-byte marker, the windows start at 0, 6
    // and 12, each repeating 2 bytes.
    for (off_t offset = lineStart; offset < fSize;) {
        const size_t held = Load(offset, length);
        if (held == 0)
            break;
        const char* bytes = At(offset);
        const char* hit =
            static_cast<const char*>(length == 0 ? bytes : memmem(bytes, held, marker, length));
        // A match cannot hold a terminator, so the line it lies in starts after the last one
        // before it.
        const size_t searched = hit != nullptr ? hit - bytes : held;
        // Without a terminator here, currentLine keeps its earlier value, so a line may span
        // several windows.
        if (const char* stop = LastTerminator(bytes, searched))
            currentLine = offset + (stop - bytes) + 1;
        if (hit != nullptr)
            return currentLine;
        if (offset + static_cast<off_t>(held) >= fSize)
            break;
        // The next block starts early enough to see a match that this one cut.
        offset += std::max<off_t>(held - std::min(held, length - (length > 0 ? 1 : 0)), 1);
    }
    return -1;
}

off_t TMarkerSearch::NextLine(off_t lineStart) {
    for (off_t offset = std::max<off_t>(lineStart, 0); offset < fSize;) {
        const size_t held = Load(offset, 1);
        if (held == 0)
            break;
        if (const char* stop = FirstTerminator(At(offset), held))
            return offset + (stop - At(offset)) + 1;
        offset += held;
    }
    // An unterminated last line ends at the file's end: "ab\ncd" gives 3 from 0 and 5 from 3.
    return fSize;
}

bool TMarkerSearch::EndsWithTerminator() {
    return fSize > 0 && Load(fSize - 1, 1) > 0 && IsTerminator(*At(fSize - 1));
}
