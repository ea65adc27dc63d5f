#ifndef KORVALINT_ENTRY_LIST_H
#define KORVALINT_ENTRY_LIST_H

// Something whose entries can be read one by one: a directory, for one.
#include <SupportDefs.h>

#include <dirent.h>

class BEntry;
struct entry_ref;

class BEntryList {
public:
    virtual ~BEntryList() = default;

    // The next entry; B_ENTRY_NOT_FOUND after the last.
    virtual status_t GetNextEntry(BEntry* entry, bool traverse = false) = 0;
    virtual status_t GetNextRef(entry_ref* ref) = 0;
    // Up to `count` entries as dirent records packed into `buffer`; the count read, 0 after
    // the last.
    virtual int32 GetNextDirents(dirent* buffer, size_t length, int32 count = INT32_MAX) = 0;
    virtual status_t Rewind() = 0;
    virtual int32 CountEntries() = 0;
};

#endif
