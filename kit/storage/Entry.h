#ifndef KORVALINT_ENTRY_H
#define KORVALINT_ENTRY_H

// A name in a directory, whether or not a node has it yet: held as an absolute path, whose
// directory must exist. An entry_ref names one by its directory's node and its leaf.
#include <EntryList.h>
#include <Statable.h>
#include <SupportDefs.h>

#include <string>
#include <sys/stat.h>
#include <sys/types.h>

class BDirectory;
class BPath;

struct entry_ref {
    entry_ref() = default;
    entry_ref(dev_t device, ino_t directory, const char* name);
    entry_ref(const entry_ref& ref);
    ~entry_ref();

    // A copy of `name`, which may not hold a slash.
    status_t set_name(const char* name);

    bool operator==(const entry_ref& ref) const;
    bool operator!=(const entry_ref& ref) const { return !(*this == ref); }
    entry_ref& operator=(const entry_ref& ref);

    dev_t device = static_cast<dev_t>(-1);
    ino_t directory = static_cast<ino_t>(-1);
    // Owned by the ref.
    char* name = nullptr;
};

// The ref of the entry at `path`.
status_t get_ref_for_path(const char* path, entry_ref* ref);

class BEntry : public BStatable {
public:
    BEntry() = default;
    BEntry(const BDirectory* directory, const char* path, bool traverse = false);
    explicit BEntry(const entry_ref* ref, bool traverse = false);
    explicit BEntry(const char* path, bool traverse = false);
    BEntry(const BEntry& entry) = default;
    ~BEntry() override = default;

    status_t InitCheck() const { return fStatus; }
    // True when a node has the entry's name.
    bool Exists() const;
    // The entry's own node, not a link's target.
    status_t GetStat(struct stat* stat) const override;

    // `traverse` follows a symbolic link (and links it names) to the entry it points at.
    status_t SetTo(const BDirectory* directory, const char* path, bool traverse = false);
    status_t SetTo(const entry_ref* ref, bool traverse = false);
    status_t SetTo(const char* path, bool traverse = false);
    void Unset();

    status_t GetRef(entry_ref* ref) const;
    status_t GetPath(BPath* path) const;
    // B_ENTRY_NOT_FOUND for the root.
    status_t GetParent(BEntry* entry) const;
    status_t GetParent(BDirectory* directory) const;
    // The leaf, into a buffer of B_FILE_NAME_LENGTH bytes.
    status_t GetName(char* buffer) const;

    // Renames within the directory (a relative path) or to an absolute path; without
    // `clobber`, B_FILE_EXISTS when the new name is taken.
    status_t Rename(const char* path, bool clobber = false);
    status_t MoveTo(BDirectory* directory, const char* path = nullptr, bool clobber = false);
    status_t Remove();

    bool operator==(const BEntry& entry) const;
    bool operator!=(const BEntry& entry) const { return !(*this == entry); }
    BEntry& operator=(const BEntry& entry) = default;

private:
    status_t ChangeMode(mode_t mode) override;
    status_t ChangeOwner(uid_t owner, gid_t group) override;
    status_t ChangeTimes(const timespec times[2]) override;
    status_t GetBirthTime(time_t* time) const override;
    // Moves the entry to `target` (absolute), keeping an existing one there unless `clobber`.
    status_t MoveToPath(const std::string& target, bool clobber);

    std::string fPath;
    status_t fStatus = B_NO_INIT;
};

#endif
