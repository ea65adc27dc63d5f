#ifndef KORVALINT_DIRECTORY_H
#define KORVALINT_DIRECTORY_H

// An open directory: its entries read one by one (never "." or ".."), found by relative path,
// and files and directories made in it.
#include <EntryList.h>
#include <Node.h>

#include <dirent.h>
#include <memory>
#include <string>

class BEntry;
class BFile;
struct entry_ref;

class BDirectory : public BNode, public BEntryList {
public:
    BDirectory() = default;
    BDirectory(const BDirectory& directory);
    explicit BDirectory(const entry_ref* ref);
    explicit BDirectory(const BEntry* entry);
    explicit BDirectory(const char* path);
    BDirectory(const BDirectory* directory, const char* path);
    ~BDirectory() override;

    // B_NOT_A_DIRECTORY for a node that is none.
    status_t SetTo(const entry_ref* ref);
    status_t SetTo(const BEntry* entry);
    status_t SetTo(const char* path);
    status_t SetTo(const BDirectory* directory, const char* path);
    void Unset();

    status_t GetEntry(BEntry* entry) const;
    bool IsRootDirectory() const;
    // The entry at `path` (relative to this directory, or absolute); B_ENTRY_NOT_FOUND when
    // no node has it.
    status_t FindEntry(const char* path, BEntry* entry, bool traverse = false) const;
    // True when the entry exists below this directory and is of one of the kinds asked for.
    bool Contains(const char* path, int32 nodeFlags = B_ANY_NODE) const;
    bool Contains(const BEntry* entry, int32 nodeFlags = B_ANY_NODE) const;
    status_t GetStatFor(const char* path, struct stat* stat) const;

    status_t GetNextEntry(BEntry* entry, bool traverse = false) override;
    status_t GetNextRef(entry_ref* ref) override;
    int32 GetNextDirents(dirent* buffer, size_t length, int32 count = INT32_MAX) override;
    status_t Rewind() override;
    // Counts by reading every entry; the reading starts again from the first afterwards.
    int32 CountEntries() override;

    // B_FILE_EXISTS when the name is taken.
    status_t CreateDirectory(const char* path, BDirectory* directory);
    // Opens the file read-write, made if need be; an existing one is emptied unless
    // failIfExists, which refuses it with B_FILE_EXISTS.
    status_t CreateFile(const char* path, BFile* file, bool failIfExists = false);

    BDirectory& operator=(const BDirectory& directory);

private:
    struct CloseStream {
        void operator()(DIR* stream) const { closedir(stream); }
    };

    // The absolute path of `path` taken from this directory.
    std::string PathFor(const char* path) const;
    // The next name, skipping "." and ".."; false after the last.
    bool NextName(dirent** record);

    std::string fPath;
    // Reads the entries, opened at the first read.
    std::unique_ptr<DIR, CloseStream> fStream;
};

// Makes the directory and any missing parent with `mode` (less the umask); B_OK when it is
// there already, B_NOT_A_DIRECTORY when something else has its name.
status_t create_directory(const char* path, mode_t mode);

#endif
