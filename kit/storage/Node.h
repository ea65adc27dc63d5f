#ifndef KORVALINT_NODE_H
#define KORVALINT_NODE_H

// An open file, directory or other node, with its attributes: typed, named values kept beside
// the data. Attributes are Linux extended attributes in the "user." namespace (the value as
// written, its type in a second attribute, "user.korvalint.type." and the name); where the
// file system keeps none, the attribute calls give B_NOT_SUPPORTED.
#include <Statable.h>
#include <StorageDefs.h>
#include <SupportDefs.h>

#include <string>
#include <vector>

class BDirectory;
class BEntry;
class BString;
struct entry_ref;

struct node_ref {
    node_ref() = default;
    node_ref(dev_t device, ino_t node) : device(device), node(node) {}

    bool operator==(const node_ref& other) const {
        return device == other.device && node == other.node;
    }
    bool operator!=(const node_ref& other) const { return !(*this == other); }
    bool operator<(const node_ref& other) const {
        return device != other.device ? device < other.device : node < other.node;
    }

    dev_t device = static_cast<dev_t>(-1);
    ino_t node = static_cast<ino_t>(-1);
};

struct attr_info {
    uint32 type;
    off_t size;
};

class BNode : public BStatable {
public:
    BNode() = default;
    explicit BNode(const entry_ref* ref);
    explicit BNode(const BEntry* entry);
    explicit BNode(const char* path);
    BNode(const BDirectory* directory, const char* path);
    BNode(const BNode& node);
    ~BNode() override;

    status_t InitCheck() const { return fStatus; }
    status_t GetStat(struct stat* stat) const override;

    // Opens the node a path names, following symbolic links.
    status_t SetTo(const entry_ref* ref);
    status_t SetTo(const BEntry* entry);
    status_t SetTo(const char* path);
    status_t SetTo(const BDirectory* directory, const char* path);
    void Unset();

    // Takes the node for this object alone (an exclusive lock on the file); B_BUSY while
    // another object holds it.
    status_t Lock();
    status_t Unlock();
    status_t Sync();

    // Writes `length` bytes at `offset` of the attribute (bytes before it kept, after it
    // dropped) and sets its type; the count written.
    ssize_t WriteAttr(const char* name, type_code type, off_t offset, const void* buffer,
        size_t length);
    // Reads at most `length` bytes from `offset`; the count read. B_ENTRY_NOT_FOUND when the
    // node has no such attribute. The type is not checked.
    ssize_t ReadAttr(
        const char* name, type_code type, off_t offset, void* buffer, size_t length) const;
    status_t RemoveAttr(const char* name);
    status_t RenameAttr(const char* oldName, const char* newName);
    // The type and size; an attribute written by another program has B_RAW_TYPE.
    status_t GetAttrInfo(const char* name, attr_info* info) const;
    // The names one by one, into a buffer of B_ATTR_NAME_LENGTH bytes; B_ENTRY_NOT_FOUND after
    // the last.
    status_t GetNextAttrName(char* buffer);
    status_t RewindAttrs();
    status_t WriteAttrString(const char* name, const BString* data);
    status_t ReadAttrString(const char* name, BString* result) const;

    BNode& operator=(const BNode& node);
    // Same node, or both uninitialised.
    bool operator==(const BNode& node) const;
    bool operator!=(const BNode& node) const { return !(*this == node); }

    // A new descriptor of the node, which the caller closes; -1 when there is none.
    int Dup();

private:
    friend class BDirectory;
    friend class BFile;

    // Takes `fd` (or its error) as the node.
    status_t Adopt(int fd);
    status_t ChangeMode(mode_t mode) override;
    status_t ChangeOwner(uid_t owner, gid_t group) override;
    status_t ChangeTimes(const timespec times[2]) override;
    status_t GetBirthTime(time_t* time) const override;
    // The attribute's value, whole.
    status_t ReadValue(const std::string& name, std::vector<char>* value) const;
    status_t WriteValue(const std::string& name, type_code type, const std::vector<char>& value);

    int fFd = -1;
    status_t fStatus = B_NO_INIT;
    // The attribute names GetNextAttrName hands out, read at its first call after a rewind.
    std::vector<std::string> fAttrNames;
    size_t fNextAttr = 0;
    bool fAttrsRead = false;
};

#endif
