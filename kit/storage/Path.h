#ifndef KORVALINT_PATH_H
#define KORVALINT_PATH_H

// An absolute path held as text.
#include <StorageDefs.h>
#include <SupportDefs.h>

#include <string>

class BDirectory;
class BEntry;
struct entry_ref;

class BPath {
public:
    BPath() = default;
    BPath(const char* path, const char* leaf = nullptr, bool normalize = false);
    BPath(const BDirectory* directory, const char* leaf, bool normalize = false);
    explicit BPath(const BEntry* entry);
    explicit BPath(const entry_ref* ref);
    BPath(const BPath& other) = default;
    BPath& operator=(const BPath& other) = default;
    virtual ~BPath() = default;

    status_t SetTo(const char* path, const char* leaf = nullptr, bool normalize = false);
    status_t SetTo(const BDirectory* directory, const char* leaf, bool normalize = false);
    status_t SetTo(const BEntry* entry);
    status_t SetTo(const entry_ref* ref);
    // Joins a relative path to this one; `normalize` resolves "." and ".." and doubled slashes.
    status_t Append(const char* path, bool normalize = false);
    void Unset();
    status_t InitCheck() const { return fStatus; }

    // NULL when the path is not initialised.
    const char* Path() const;
    const char* Leaf() const;
    // The path of the directory that holds this one; B_ENTRY_NOT_FOUND for the root.
    status_t GetParent(BPath* path) const;

    bool operator==(const BPath& path) const;
    bool operator==(const char* path) const;
    bool operator!=(const BPath& path) const { return !(*this == path); }
    bool operator!=(const char* path) const { return !(*this == path); }

private:
    std::string fPath;
    status_t fStatus = B_NO_INIT;
};

#endif
