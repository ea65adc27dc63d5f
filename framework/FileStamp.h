#ifndef KORVALINT_FILE_STAMP_H
#define KORVALINT_FILE_STAMP_H

// Which file an open handle reaches and when it last changed, from one stat of it. A write by
// anyone changes the modification or the change time, and the system makes a time that a stat
// has read differ from the next one it sets: two equal stamps mean no write came between them.
#include <File.h>
#include <SupportDefs.h>

class TFileStamp {
public:
    // The stamp of the file open in file; false, and an empty stamp, when the system cannot tell.
    bool Take(const BFile* file);
    // The size the stat found; -1 for an empty stamp.
    off_t Size() const { return fSize; }
    bool IsEmpty() const { return fSize < 0; }
    void Clear() { *this = TFileStamp(); }

    bool operator==(const TFileStamp&) const = default;

private:
    uint64 fDevice = 0;
    uint64 fInode = 0;
    off_t fSize = -1;
    // In nanoseconds.
    int64 fModified = 0;
    int64 fChanged = 0;
};

#endif
