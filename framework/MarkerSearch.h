#ifndef KORVALINT_MARKER_SEARCH_H
#define KORVALINT_MARKER_SEARCH_H

// Finds the lines of a file that hold a marker by reading the file in large blocks and
// searching each block at once. Lines are those of TFileReader::ReadALine: each ends after a
// line end or a zero byte, or at the size given.
#include <File.h>
#include <SupportDefs.h>

#include <memory>

class TMarkerSearch {
public:
    // Searches the first `size` bytes of `file`, which must not change meanwhile, reading blocks
    // of blockSize bytes; the file stays the caller's.
    TMarkerSearch(BFile* file, off_t size, size_t blockSize);
    // Searches `size` bytes already in memory, which stay the caller's and must not change.
    TMarkerSearch(const char* bytes, off_t size);

    // The start of the first line, from the line that starts at lineStart on, that holds marker
    // (every line holds NULL); -1 when there is none.
    off_t FindLine(off_t lineStart, const char* marker);
    // Where the line that starts at lineStart ends: just after its terminator, or the size.
    off_t NextLine(off_t lineStart);
    // Whether the last byte searched ends a line; false in an empty file.
    bool EndsWithTerminator();

private:
    // Makes the block hold the bytes from offset on, a block's worth or `least` if more, as many
    // as the file has; the count held.
    size_t Load(off_t offset, size_t least);
    const char* At(off_t offset) const { return fHeld + (offset - fBlockStart); }

    // NULL when the bytes are in memory from the start.
    BFile* fFile;
    off_t fSize;
    size_t fBlockSize;
    // Allocated at the first read, larger for a marker longer than a block.
    std::unique_ptr<char[]> fBlock;
    size_t fCapacity = 0;
    // The bytes from fBlockStart on: the block's, or those given.
    const char* fHeld = nullptr;
    off_t fBlockStart = 0;
    size_t fBlockLength = 0;
};

#endif
