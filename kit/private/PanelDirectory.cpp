/*
 * Keeps a folder's path and answers questions about it from the file system. SetTo is the one
 * method that changes fPath, which stays absolute and without a trailing slash, except for the
 * root "/" itself; PathOf, Ancestors and Holds each treat that root apart. ReadEntries and
 * SaveTargetFor look at the disk again on every call.
 */
#include <PanelDirectory.h>

#include <ErrnoStatus.h>
#include <StorageDefs.h>

#include <algorithm>
#include <cerrno>
#include <climits>
#include <cstdlib>
#include <dirent.h>
#include <memory>
#include <strings.h>

namespace {

// The path with every link and "." or ".." on the way resolved; empty (errno set) when some
// part of it does not exist.
std::string Resolved(const std::string& path) {
    // With a null buffer realpath allocates the result with malloc, so it is released with free.
    std::unique_ptr<char, decltype(&free)> resolved(realpath(path.c_str(), nullptr), &free);
    return resolved != nullptr ? std::string(resolved.get()) : std::string();
}

struct CloseStream {
    void operator()(DIR* stream) const { closedir(stream); }
};

uint32 KindOf(mode_t mode) {
    if (S_ISDIR(mode))
        return B_DIRECTORY_NODE;
    return S_ISREG(mode) ? B_FILE_NODE : 0;
}

bool ComesFirst(const PanelDirectory::Entry& a, const PanelDirectory::Entry& b) {
    const bool aDirectory = a.kind == B_DIRECTORY_NODE;
    const bool bDirectory = b.kind == B_DIRECTORY_NODE;
    if (aDirectory != bDirectory)
        return aDirectory;
    const int order = strcasecmp(a.name.c_str(), b.name.c_str());
    // Names equal but for case fall back to byte order, so "Readme" comes before "readme" and two
    // different names never tie.
    return order != 0 ? order < 0 : a.name < b.name;
}

}  // namespace

status_t PanelDirectory::SetTo(const std::string& path) {
    const std::string resolved = Resolved(path);
    if (resolved.empty())
        return status_for_errno(errno);
    struct stat info;
    if (stat(resolved.c_str(), &info) != 0)
        return status_for_errno(errno);
    if (!S_ISDIR(info.st_mode))
        return B_NOT_A_DIRECTORY;
    fPath = resolved;
    return B_OK;
}

std::string PanelDirectory::PathOf(const std::string& name) const {
    // The root already ends in the slash that other folders need added.
    return fPath == "/" ? "/" + name : fPath + "/" + name;
}

std::vector<std::string> PanelDirectory::Ancestors() const {
    std::vector<std::string> ancestors{fPath};
    // "/a/b" gives "/a/b", "/a", "/"; the root alone gives one element.
    for (std::string path = fPath; path != "/";) {
        const size_t slash = path.rfind('/');
        path = slash == 0 ? "/" : path.substr(0, slash);
        ancestors.push_back(path);
    }
    return ancestors;
}

std::vector<PanelDirectory::Entry> PanelDirectory::ReadEntries() const {
    std::vector<Entry> entries;
    std::unique_ptr<DIR, CloseStream> stream(opendir(fPath.c_str()));
    if (stream == nullptr)
        return entries;
    while (const dirent* record = readdir(stream.get())) {
        Entry entry;
        entry.name = record->d_name;
        if (entry.name == "." || entry.name == "..")
            continue;
        const std::string path = PathOf(entry.name);
        // An entry removed since readdir returned it is left out.
        if (lstat(path.c_str(), &entry.stat) != 0)
            continue;
        entry.link = S_ISLNK(entry.stat.st_mode);
        entry.target = entry.link ? Resolved(path) : path;
        struct stat target;
        // A link that points nowhere has an empty target here and is still listed.
        if (!entry.target.empty() && stat(entry.target.c_str(), &target) == 0)
            entry.kind = KindOf(target.st_mode);
        entries.push_back(std::move(entry));
    }
    std::sort(entries.begin(), entries.end(), ComesFirst);
    return entries;
}

status_t PanelDirectory::SaveTargetFor(const std::string& name, SaveTarget* target) const {
    if (name.empty() || name == "." || name == ".." || name.find('/') != std::string::npos
        || name.size() >= B_FILE_NAME_LENGTH)
        return B_BAD_VALUE;
    const std::string path = PathOf(name);
    struct stat info;
    // lstat finds a link that points nowhere, which stat would report as missing; that name is
    // then refused below, not taken for a new file.
    if (lstat(path.c_str(), &info) != 0) {
        *target = SaveTarget{fPath, name, false};
        return B_OK;
    }
    if (S_ISDIR(info.st_mode))
        return B_IS_A_DIRECTORY;
    if (!S_ISLNK(info.st_mode)) {
        *target = SaveTarget{fPath, name, true};
        return B_OK;
    }
    // Writing through a link writes its target: that must be a file of this folder's tree.
    const std::string resolved = Resolved(path);
    if (resolved.empty() || stat(resolved.c_str(), &info) != 0)
        return B_NOT_ALLOWED;
    if (S_ISDIR(info.st_mode))
        return B_IS_A_DIRECTORY;
    if (!Holds(resolved))
        return B_NOT_ALLOWED;
    // "/a/b.txt" splits into "/a" and "b.txt", "/b.txt" into "/" and "b.txt".
    const size_t slash = resolved.rfind('/');
    *target = SaveTarget{slash == 0 ? "/" : resolved.substr(0, slash), resolved.substr(slash + 1),
        true};
    return B_OK;
}

bool PanelDirectory::Holds(const std::string& path) const {
    if (fPath == "/")
        return true;
    // The prefix alone is not enough: for the folder "/srv/doc" the path "/srv/docs/x" also
    // matches, but its next character is "s", not a slash.
    return path.compare(0, fPath.size(), fPath) == 0
        && (path.size() == fPath.size() || path[fPath.size()] == '/');
}
