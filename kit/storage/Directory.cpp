/*
 * Keeps a directory both as an open node and as an absolute path: listing reads the node's
 * descriptor through a stream, while lookups and creation join names to the path. Apart from
 * copying, construction leads to the SetTo that takes a path, which stores it only once the node
 * has proved to be a directory. GetNextEntry, GetNextRef and GetNextDirents share one stream
 * position, so each goes on where the last stopped, until Rewind or CountEntries resets it.
 */
#include <Directory.h>

#include <Entry.h>
#include <ErrnoStatus.h>
#include <File.h>
#include <Path.h>
#include <RefDirectories.h>

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <unistd.h>

BDirectory::BDirectory(const BDirectory& directory) : BNode(), BEntryList() {
    *this = directory;
}

BDirectory::BDirectory(const entry_ref* ref) {
    SetTo(ref);
}

BDirectory::BDirectory(const BEntry* entry) {
    SetTo(entry);
}

BDirectory::BDirectory(const char* path) {
    SetTo(path);
}

BDirectory::BDirectory(const BDirectory* directory, const char* path) {
    SetTo(directory, path);
}

BDirectory::~BDirectory() = default;

status_t BDirectory::SetTo(const entry_ref* ref) {
    BEntry entry(ref, true);
    return SetTo(&entry);
}

status_t BDirectory::SetTo(const BEntry* entry) {
    BPath path;
    // GetPath returns the reason an entry is unset, so a failed lookup keeps its own error here.
    // It is stored after Unset, so that the reset cannot overwrite it.
    status_t status = entry == nullptr ? B_BAD_VALUE : entry->GetPath(&path);
    if (status != B_OK) {
        Unset();
        return fStatus = status;
    }
    return SetTo(path.Path());
}

status_t BDirectory::SetTo(const char* path) {
    Unset();
    // Following a final symbolic link here makes fPath name the directory itself, not the link.
    BEntry entry(path, true);
    BPath full;
    status_t status = entry.GetPath(&full);
    if (status == B_OK)
        status = BNode::SetTo(full.Path());
    if (status == B_OK && !IsDirectory())
        status = B_NOT_A_DIRECTORY;
    if (status != B_OK) {
        Unset();
        return fStatus = status;
    }
    fPath = full.Path();
    return B_OK;
}

status_t BDirectory::SetTo(const BDirectory* directory, const char* path) {
    if (directory == nullptr || directory->InitCheck() != B_OK) {
        Unset();
        return fStatus = B_BAD_VALUE;
    }
    // PathFor returns a string of its own, so `directory` may be this very object although SetTo
    // clears fPath first.
    return SetTo(directory->PathFor(path).c_str());
}

void BDirectory::Unset() {
    fStream.reset();
    fPath.clear();
    BNode::Unset();
}

std::string BDirectory::PathFor(const char* path) const {
    // No path means the directory itself. From "/a", "b" gives "/a/b" and "/b" stays "/b"; nothing
    // is normalized here.
    if (path == nullptr || *path == '\0')
        return fPath;
    return *path == '/' ? std::string(path) : fPath + "/" + path;
}

status_t BDirectory::GetEntry(BEntry* entry) const {
    if (entry == nullptr)
        return B_BAD_VALUE;
    if (InitCheck() != B_OK) {
        entry->Unset();
        return B_NO_INIT;
    }
    return entry->SetTo(fPath.c_str());
}

bool BDirectory::IsRootDirectory() const {
    return InitCheck() == B_OK && fPath == "/";
}

status_t BDirectory::FindEntry(const char* path, BEntry* entry, bool traverse) const {
    if (path == nullptr || entry == nullptr)
        return B_BAD_VALUE;
    if (InitCheck() != B_OK)
        return B_NO_INIT;
    // SetTo accepts a name that no node has yet, hence the separate Exists test. Without
    // `traverse`, a link whose target is missing still counts as found.
    status_t status = entry->SetTo(PathFor(path).c_str(), traverse);
    if (status == B_OK && !entry->Exists())
        status = B_ENTRY_NOT_FOUND;
    if (status != B_OK)
        entry->Unset();
    return status;
}

bool BDirectory::Contains(const char* path, int32 nodeFlags) const {
    if (path == nullptr || InitCheck() != B_OK)
        return false;
    BEntry entry(PathFor(path).c_str());
    return Contains(&entry, nodeFlags);
}

bool BDirectory::Contains(const BEntry* entry, int32 nodeFlags) const {
    BPath path;
    struct stat info;
    if (entry == nullptr || InitCheck() != B_OK || entry->GetPath(&path) != B_OK
        || entry->GetStat(&info) != B_OK)
        return false;
    // The closing slash keeps siblings out: for "/a/b" the prefix is "/a/b/", which "/a/bc" does
    // not match. The root already ends in one.
    std::string inside = fPath == "/" ? fPath : fPath + "/";
    if (strncmp(path.Path(), inside.c_str(), inside.size()) != 0)
        return false;
    // GetStat describes a link rather than its target, so links can be told apart. Whatever is
    // neither directory nor link, a socket or device included, counts as a file.
    int32 flavor = S_ISDIR(info.st_mode) ? B_DIRECTORY_NODE
        : S_ISLNK(info.st_mode)          ? B_SYMLINK_NODE
                                         : B_FILE_NODE;
    return (flavor & nodeFlags) != 0;
}

status_t BDirectory::GetStatFor(const char* path, struct stat* stat) const {
    if (path == nullptr || stat == nullptr)
        return B_BAD_VALUE;
    if (InitCheck() != B_OK)
        return B_NO_INIT;
    return lstat(PathFor(path).c_str(), stat) == 0 ? B_OK : status_for_errno(errno);
}

bool BDirectory::NextName(dirent** record) {
    if (fStream == nullptr) {
        // closedir closes the descriptor it was given, so the stream gets a duplicate and fFd
        // stays open. Duplicates share one file offset, which is why the new stream is rewound
        // before its first read.
        int fd = fcntl(fFd, F_DUPFD_CLOEXEC, 0);
        DIR* stream = fd < 0 ? nullptr : fdopendir(fd);
        if (stream == nullptr) {
            if (fd >= 0)
                close(fd);
            return false;
        }
        fStream.reset(stream);
        rewinddir(stream);
    }
    while ((*record = readdir(fStream.get())) != nullptr) {
        if (strcmp((*record)->d_name, ".") != 0 && strcmp((*record)->d_name, "..") != 0)
            return true;
    }
    return false;
}

status_t BDirectory::GetNextEntry(BEntry* entry, bool traverse) {
    if (entry == nullptr)
        return B_BAD_VALUE;
    dirent* record = nullptr;
    // The InitCheck test must come first, since NextName duplicates fFd. The entry is unset at the
    // end too, so a loop cannot mistake the previous entry for a new one.
    if (InitCheck() != B_OK || !NextName(&record)) {
        entry->Unset();
        return InitCheck() != B_OK ? B_NO_INIT : B_ENTRY_NOT_FOUND;
    }
    return entry->SetTo(PathFor(record->d_name).c_str(), traverse);
}

status_t BDirectory::GetNextRef(entry_ref* ref) {
    if (ref == nullptr)
        return B_BAD_VALUE;
    node_ref node;
    dirent* record = nullptr;
    // The node is fetched before a name is read, so a failure here does not use up an entry.
    if (InitCheck() != B_OK || GetNodeRef(&node) != B_OK)
        return B_NO_INIT;
    if (!NextName(&record))
        return B_ENTRY_NOT_FOUND;
    // A ref holds only the directory's node; BEntry::SetTo asks this same object for the path when
    // it is given the ref.
    RefDirectories::Default().Remember(node.device, node.node, fPath);
    *ref = entry_ref(node.device, node.node, record->d_name);
    return B_OK;
}

int32 BDirectory::GetNextDirents(dirent* buffer, size_t length, int32 count) {
    if (buffer == nullptr || InitCheck() != B_OK)
        return 0;
    int32 read = 0;
    dirent* record = nullptr;
    // Room is checked before NextName, so an entry that does not fit stays unread for the next
    // call. A length of two and a half records takes two.
    while (read < count && (read + 1) * sizeof(dirent) <= length && NextName(&record))
        buffer[read++] = *record;
    return read;
}

status_t BDirectory::Rewind() {
    if (InitCheck() != B_OK)
        return B_NO_INIT;
    // With no stream yet there is nothing to do: the first read starts at the beginning.
    if (fStream != nullptr)
        rewinddir(fStream.get());
    return B_OK;
}

int32 BDirectory::CountEntries() {
    // Rewinding first counts entries that were already read as well.
    if (Rewind() != B_OK)
        return B_NO_INIT;
    int32 count = 0;
    dirent* record = nullptr;
    while (NextName(&record))
        count++;
    Rewind();
    return count;
}

status_t BDirectory::CreateDirectory(const char* path, BDirectory* directory) {
    if (path == nullptr)
        return B_BAD_VALUE;
    if (InitCheck() != B_OK)
        return B_NO_INIT;
    std::string full = PathFor(path);
    if (mkdir(full.c_str(), 0777) != 0)
        return errno == EEXIST ? B_FILE_EXISTS : status_for_errno(errno);
    return directory != nullptr ? directory->SetTo(full.c_str()) : B_OK;
}

status_t BDirectory::CreateFile(const char* path, BFile* file, bool failIfExists) {
    if (path == nullptr)
        return B_BAD_VALUE;
    if (InitCheck() != B_OK)
        return B_NO_INIT;
    uint32 mode = B_READ_WRITE | B_CREATE_FILE | (failIfExists ? B_FAIL_IF_EXISTS : B_ERASE_FILE);
    // With no `file` given, this local one opens the file and closes it on return, leaving the
    // file on disk.
    BFile made;
    BFile* target = file != nullptr ? file : &made;
    return target->SetTo(PathFor(path).c_str(), mode);
}

BDirectory& BDirectory::operator=(const BDirectory& directory) {
    if (&directory != this) {
        // Unset drops the stream and nothing copies the other's, so this object lists from its
        // first entry, wherever the source had got to. The self-assignment test keeps Unset from
        // wiping the source.
        Unset();
        BNode::operator=(directory);
        fPath = directory.fPath;
    }
    return *this;
}

status_t create_directory(const char* path, mode_t mode) {
    BPath full(path, nullptr, true);
    if (full.InitCheck() != B_OK)
        return full.InitCheck();
    std::string directory = full.Path();
    // Each pass makes one longer prefix: "/a/b/c" gives "/a", "/a/b", then the whole path when
    // find returns npos. The search starts at 1 to skip the leading slash.
    for (size_t end = directory.find('/', 1);; end = directory.find('/', end + 1)) {
        std::string prefix = directory.substr(0, end);
        if (mkdir(prefix.c_str(), mode) != 0 && errno != EEXIST)
            return status_for_errno(errno);
        if (end == std::string::npos)
            break;
    }
    struct stat info;
    // EEXIST was accepted above whatever holds the name, so the last component is checked here.
    // stat follows links, so a link to a directory is accepted.
    if (stat(directory.c_str(), &info) != 0)
        return status_for_errno(errno);
    return S_ISDIR(info.st_mode) ? B_OK : B_NOT_A_DIRECTORY;
}
