/*
 * Holds one open descriptor and does its work through it: status, locking, syncing, changes of
 * mode, owner and times, and typed attributes. The SetTo forms reduce their argument to a path,
 * which is opened and passed to Adopt; Adopt and Unset are where the descriptor changes hands. An
 * attribute is stored as two extended attributes, the value and its type code, which the write,
 * remove and rename calls keep in step. Listing works on a snapshot of names that lasts until
 * RewindAttrs or Unset.
 */
#include <Node.h>

#include <Directory.h>
#include <Entry.h>
#include <ErrnoStatus.h>
#include <Path.h>
#include <String.h>
#include <TypeConstants.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/xattr.h>
#include <unistd.h>

namespace {

// The type prefix itself starts with this one, so type records show up among the user attributes
// and must be filtered out when names are listed.
constexpr const char* kUserPrefix = "user.";
// Where an attribute's type code is kept, beside the attribute.
constexpr const char* kTypePrefix = "user.korvalint.type.";

// Attribute calls need their own mapping because some errno values mean something special here:
// ENODATA says that the attribute is absent, not that the node is. WriteAttr relies on the
// resulting B_ENTRY_NOT_FOUND to start from an empty value.
status_t AttrError(int error) {
    switch (error) {
        case ENOTSUP:
            return B_NOT_SUPPORTED;
        case ENODATA:
            return B_ENTRY_NOT_FOUND;
        case E2BIG:
        case ERANGE:
            return B_BAD_VALUE;
        case EPERM:
            return B_NOT_ALLOWED;
        default:
            return status_for_errno(error);
    }
}

// B_OK for a name an attribute may have.
status_t CheckName(const char* name) {
    if (name == nullptr || *name == '\0')
        return B_BAD_VALUE;
    // The name and its NUL must fit into B_ATTR_NAME_LENGTH bytes, the size of the buffer that
    // GetNextAttrName fills.
    return strlen(name) >= B_ATTR_NAME_LENGTH ? B_NAME_TOO_LONG : B_OK;
}

std::string ValueName(const char* name) {
    return kUserPrefix + std::string(name);
}

std::string TypeName(const char* name) {
    return kTypePrefix + std::string(name);
}

}  // namespace

BNode::BNode(const entry_ref* ref) {
    SetTo(ref);
}

BNode::BNode(const BEntry* entry) {
    SetTo(entry);
}

BNode::BNode(const char* path) {
    SetTo(path);
}

BNode::BNode(const BDirectory* directory, const char* path) {
    SetTo(directory, path);
}

// The members' initialisers have already set fFd to -1, so the Unset inside the assignment has
// nothing to close.
BNode::BNode(const BNode& node) : BStatable() {
    *this = node;
}

BNode::~BNode() {
    Unset();
}

status_t BNode::GetStat(struct stat* stat) const {
    if (fFd < 0)
        return B_NO_INIT;
    if (stat == nullptr)
        return B_BAD_VALUE;
    return fstat(fFd, stat) == 0 ? B_OK : status_for_errno(errno);
}

// Takes ownership of `fd`: Unset or the destructor closes it later, so the caller must not.
// Whatever node was held before is given up, even when `fd` is an error.
status_t BNode::Adopt(int fd) {
    Unset();
    if (fd < 0)
        return fStatus = status_for_errno(errno);
    fFd = fd;
    return fStatus = B_OK;
}

status_t BNode::SetTo(const entry_ref* ref) {
    BEntry entry(ref, true);
    return SetTo(&entry);
}

status_t BNode::SetTo(const BEntry* entry) {
    BPath path;
    status_t status = entry == nullptr ? B_BAD_VALUE : entry->GetPath(&path);
    if (status != B_OK) {
        // Unset comes first because it sets fStatus to B_NO_INIT, which would otherwise overwrite
        // the real error.
        Unset();
        return fStatus = status;
    }
    return SetTo(path.Path());
}

// Read-only is enough for the calls that change things too: fchmod, fchown and fsetxattr check the
// caller's rights to the node, not the mode of the descriptor.
status_t BNode::SetTo(const char* path) {
    if (path == nullptr) {
        Unset();
        return fStatus = B_BAD_VALUE;
    }
    // Not blocking, so that opening a pipe waits for no writer; nothing reads through it.
    return Adopt(open(path, O_RDONLY | O_CLOEXEC | O_NONBLOCK));
}

status_t BNode::SetTo(const BDirectory* directory, const char* path) {
    // An absolute path stands on its own; `directory` is not looked at and may even be null.
    if (path != nullptr && *path == '/')
        return SetTo(path);
    BPath full(directory, path);
    if (full.InitCheck() != B_OK) {
        Unset();
        return fStatus = full.InitCheck();
    }
    return SetTo(full.Path());
}

// May be called repeatedly, since fFd is -1 after the first time.
void BNode::Unset() {
    if (fFd >= 0)
        close(fFd);
    fFd = -1;
    fStatus = B_NO_INIT;
    // The cached names belong to the node just closed; if kept, they would be handed out as those
    // of the next one.
    RewindAttrs();
}

status_t BNode::Lock() {
    if (fFd < 0)
        return B_NO_INIT;
    // LOCK_NB makes the call return at once instead of waiting for the holder. The lock belongs to
    // the open file description, which copies of this object and descriptors from Dup share, so
    // they do not shut each other out, and unlocking through one unlocks for all.
    if (flock(fFd, LOCK_EX | LOCK_NB) == 0)
        return B_OK;
    return errno == EWOULDBLOCK ? B_BUSY : status_for_errno(errno);
}

status_t BNode::Unlock() {
    if (fFd < 0)
        return B_NO_INIT;
    return flock(fFd, LOCK_UN) == 0 ? B_OK : status_for_errno(errno);
}

status_t BNode::Sync() {
    if (fFd < 0)
        return B_NO_INIT;
    return fsync(fFd) == 0 ? B_OK : status_for_errno(errno);
}

// `name` is the full name with its prefix, as ValueName builds it, whereas WriteValue takes the
// bare name and adds the prefixes itself.
status_t BNode::ReadValue(const std::string& name, std::vector<char>* value) const {
    // The value may change size between asking its size and reading it: ask again then.
    for (;;) {
        ssize_t size = fgetxattr(fFd, name.c_str(), nullptr, 0);
        if (size < 0)
            return AttrError(errno);
        value->resize(size);
        ssize_t read = fgetxattr(fFd, name.c_str(), value->data(), value->size());
        if (read >= 0) {
            // The value may have shrunk since its size was asked, so the length is cut to what was
            // read.
            value->resize(read);
            return B_OK;
        }
        if (errno != ERANGE)
            return AttrError(errno);
    }
}

status_t BNode::WriteValue(
    const std::string& name, type_code type, const std::vector<char>& value) {
    if (fsetxattr(fFd, ValueName(name.c_str()).c_str(), value.data(), value.size(), 0) != 0)
        return AttrError(errno);
    // The type is stored with its highest byte first, whatever the machine's byte order:
    // 0x41424344 becomes the bytes 41 42 43 44. GetAttrInfo puts it together in the same order.
    const unsigned char code[4] = {static_cast<unsigned char>(type >> 24),
        static_cast<unsigned char>(type >> 16), static_cast<unsigned char>(type >> 8),
        static_cast<unsigned char>(type)};
    if (fsetxattr(fFd, TypeName(name.c_str()).c_str(), code, sizeof(code), 0) != 0)
        return AttrError(errno);
    return B_OK;
}

ssize_t BNode::WriteAttr(
    const char* name, type_code type, off_t offset, const void* buffer, size_t length) {
    if (fFd < 0)
        return B_NO_INIT;
    status_t status = CheckName(name);
    if (status != B_OK)
        return status;
    if (offset < 0 || (buffer == nullptr && length > 0))
        return B_BAD_VALUE;
    std::vector<char> value;
    // Extended attributes can only be replaced whole, so a write at an offset must first fetch the
    // bytes to keep. At offset 0 nothing is kept and the read is spared.
    if (offset > 0) {
        status = ReadValue(ValueName(name), &value);
        if (status != B_OK && status != B_ENTRY_NOT_FOUND)
            return status;
    }
    // Cuts or extends the old value to exactly `offset` bytes. Writing 3 bytes at offset 4 of a
    // 10-byte value leaves 7 bytes; at offset 5 of a 2-byte value it leaves 8, of which the middle
    // three are zeros.
    value.resize(offset);
    const char* bytes = static_cast<const char*>(buffer);
    value.insert(value.end(), bytes, bytes + length);
    status = WriteValue(name, type, value);
    return status != B_OK ? status : static_cast<ssize_t>(length);
}

ssize_t BNode::ReadAttr(
    const char* name, type_code, off_t offset, void* buffer, size_t length) const {
    if (fFd < 0)
        return B_NO_INIT;
    status_t status = CheckName(name);
    if (status != B_OK)
        return status;
    if (offset < 0 || (buffer == nullptr && length > 0))
        return B_BAD_VALUE;
    std::vector<char> value;
    status = ReadValue(ValueName(name), &value);
    if (status != B_OK)
        return status;
    // Reading at or past the end gives 0, not an error. The test also keeps the subtraction below
    // from wrapping around.
    if (static_cast<size_t>(offset) >= value.size())
        return 0;
    // With a value of 10 bytes, offset 6 and length 8, only the 4 remaining bytes are copied.
    size_t count = std::min(length, value.size() - static_cast<size_t>(offset));
    std::memcpy(buffer, value.data() + offset, count);
    return static_cast<ssize_t>(count);
}

status_t BNode::RemoveAttr(const char* name) {
    if (fFd < 0)
        return B_NO_INIT;
    status_t status = CheckName(name);
    if (status != B_OK)
        return status;
    if (fremovexattr(fFd, ValueName(name).c_str()) != 0)
        return AttrError(errno);
    // An attribute another program wrote has no type beside it.
    fremovexattr(fFd, TypeName(name).c_str());
    return B_OK;
}

status_t BNode::RenameAttr(const char* oldName, const char* newName) {
    attr_info info;
    status_t status = CheckName(newName);
    // This call also checks the old name and that a node is open, so neither needs a test here.
    if (status == B_OK)
        status = GetAttrInfo(oldName, &info);
    std::vector<char> value;
    if (status == B_OK)
        status = ReadValue(ValueName(oldName), &value);
    // Renaming to the same name must stop here: going on would write the attribute and then remove
    // it. The checks above have run, so a missing attribute is still reported.
    if (status == B_OK && strcmp(oldName, newName) == 0)
        return B_OK;
    // The new attribute is written before the old one is removed, so a failed write leaves the old
    // one in place. An existing attribute called `newName` is replaced.
    if (status == B_OK)
        status = WriteValue(newName, info.type, value);
    return status == B_OK ? RemoveAttr(oldName) : status;
}

status_t BNode::GetAttrInfo(const char* name, attr_info* info) const {
    if (fFd < 0)
        return B_NO_INIT;
    status_t status = CheckName(name);
    if (status != B_OK)
        return status;
    if (info == nullptr)
        return B_BAD_VALUE;
    ssize_t size = fgetxattr(fFd, ValueName(name).c_str(), nullptr, 0);
    if (size < 0)
        return AttrError(errno);
    unsigned char code[4];
    // Only a record of exactly four bytes counts; a missing, shorter or longer one leaves
    // B_RAW_TYPE.
    bool typed = fgetxattr(fFd, TypeName(name).c_str(), code, sizeof(code)) == sizeof(code);
    info->type = B_RAW_TYPE;
    if (typed)
        info->type = uint32(code[0]) << 24 | uint32(code[1]) << 16 | uint32(code[2]) << 8
            | uint32(code[3]);
    info->size = size;
    return B_OK;
}

status_t BNode::GetNextAttrName(char* buffer) {
    if (fFd < 0)
        return B_NO_INIT;
    if (buffer == nullptr)
        return B_BAD_VALUE;
    if (!fAttrsRead) {
        std::vector<char> list;
        ssize_t size = flistxattr(fFd, nullptr, 0);
        // A failed call gives -1, which would turn into a huge unsigned size without the max.
        list.resize(std::max<ssize_t>(size, 0));
        size = size > 0 ? flistxattr(fFd, list.data(), list.size()) : size;
        // A file system without attributes is treated as a node that has none, so the caller gets
        // B_ENTRY_NOT_FOUND at once.
        if (size < 0 && errno != ENOTSUP)
            return AttrError(errno);
        // The list is a run of NUL-terminated names. From user.a, user.korvalint.type.a and
        // security.x only "a" is kept.
        for (const char* name = list.data(); name < list.data() + std::max<ssize_t>(size, 0);
             name += strlen(name) + 1) {
            if (strncmp(name, kUserPrefix, strlen(kUserPrefix)) == 0
                && strncmp(name, kTypePrefix, strlen(kTypePrefix)) != 0)
                fAttrNames.emplace_back(name + strlen(kUserPrefix));
        }
        // Set only after a successful read, so that a failed one is tried again at the next call.
        fAttrsRead = true;
    }
    if (fNextAttr >= fAttrNames.size())
        return B_ENTRY_NOT_FOUND;
    strcpy(buffer, fAttrNames[fNextAttr++].c_str());
    return B_OK;
}

status_t BNode::RewindAttrs() {
    fAttrNames.clear();
    fNextAttr = 0;
    fAttrsRead = false;
    return fFd < 0 ? B_NO_INIT : B_OK;
}

status_t BNode::WriteAttrString(const char* name, const BString* data) {
    if (data == nullptr)
        return B_BAD_VALUE;
    // The terminating NUL is written too, as the platform does.
    ssize_t written = WriteAttr(name, B_STRING_TYPE, 0, data->String(), data->Length() + 1);
    return written < 0 ? static_cast<status_t>(written) : B_OK;
}

status_t BNode::ReadAttrString(const char* name, BString* result) const {
    if (result == nullptr)
        return B_BAD_VALUE;
    attr_info info;
    status_t status = GetAttrInfo(name, &info);
    if (status != B_OK)
        return status;
    // ReadAttr fetches the value anew: if it has grown since its size was asked, the extra bytes
    // are left out, and if it has shrunk, `read` is the smaller count.
    std::vector<char> bytes(info.size);
    ssize_t read = ReadAttr(name, B_STRING_TYPE, 0, bytes.data(), bytes.size());
    if (read < 0)
        return static_cast<status_t>(read);
    result->SetTo(bytes.data(), static_cast<int32>(read));
    return B_OK;
}

// The copy gets a descriptor of its own, so either object may be closed first. Copying an object
// without a node gives B_NO_INIT, not the error the source may hold.
BNode& BNode::operator=(const BNode& node) {
    // Without this test, Unset would close the very descriptor that is about to be duplicated.
    if (&node == this)
        return *this;
    Unset();
    if (node.fFd >= 0)
        Adopt(fcntl(node.fFd, F_DUPFD_CLOEXEC, 0));
    return *this;
}

bool BNode::operator==(const BNode& node) const {
    if (fFd < 0 || node.fFd < 0)
        return fFd < 0 && node.fFd < 0;
    node_ref mine;
    node_ref theirs;
    return GetNodeRef(&mine) == B_OK && node.GetNodeRef(&theirs) == B_OK && mine == theirs;
}

int BNode::Dup() {
    return fFd < 0 ? -1 : fcntl(fFd, F_DUPFD_CLOEXEC, 0);
}

status_t BNode::ChangeMode(mode_t mode) {
    if (fFd < 0)
        return B_NO_INIT;
    return fchmod(fFd, mode) == 0 ? B_OK : status_for_errno(errno);
}

status_t BNode::ChangeOwner(uid_t owner, gid_t group) {
    if (fFd < 0)
        return B_NO_INIT;
    return fchown(fFd, owner, group) == 0 ? B_OK : status_for_errno(errno);
}

status_t BNode::ChangeTimes(const timespec times[2]) {
    if (fFd < 0)
        return B_NO_INIT;
    return futimens(fFd, times) == 0 ? B_OK : status_for_errno(errno);
}

status_t BNode::GetBirthTime(time_t* time) const {
    if (fFd < 0)
        return B_NO_INIT;
    struct statx info;
    if (statx(fFd, "", AT_EMPTY_PATH, STATX_BTIME, &info) != 0)
        return status_for_errno(errno);
    // statx succeeds even where the file system records no birth time; only the returned mask
    // tells whether the field was filled in.
    if ((info.stx_mask & STATX_BTIME) == 0)
        return B_NOT_SUPPORTED;
    *time = info.stx_btime.tv_sec;
    return B_OK;
}
