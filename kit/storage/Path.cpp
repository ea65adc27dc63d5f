/*
 * Turns a string, a directory, an entry or an entry_ref into absolute path text and takes that
 * text apart again. The SetTo forms for directories and entries ask GetPath for a path first, then
 * pass its text to the string form or copy the whole object. A failed SetTo drops the old value
 * and keeps the reason in fStatus, after which Path and Leaf give NULL and Append returns that
 * reason.
 */
#include <Path.h>

#include <cerrno>
#include <climits>
#include <unistd.h>
#include <vector>

#include <Directory.h>
#include <Entry.h>
#include <ErrnoStatus.h>

namespace {

// `path` without trailing slashes; the root stays "/".
std::string WithoutTrailingSlashes(std::string path) {
    while (path.size() > 1 && path.back() == '/')
        path.pop_back();
    return path;
}

// Joins a relative path to an absolute one with exactly one slash between them.
std::string Joined(const std::string& base, const char* relative) {
    // `base` must not be empty, since back() reads its last character. Only the root still ends in
    // a slash after trimming, so "/" and "a" give "/a" rather than "//a".
    std::string joined = WithoutTrailingSlashes(base);
    if (joined.back() != '/')
        joined += '/';
    return WithoutTrailingSlashes(joined + relative);
}

// Resolves ".", ".." and doubled slashes by the text alone; ".." at the root stays there.
std::string Normalized(const std::string& path) {
    std::vector<std::string> parts;
    size_t start = 0;
    // Doubled slashes and a trailing one yield empty parts, which are dropped. "/a/./b/../c/"
    // splits into "", "a", ".", "b", "..", "c" and ""; "b" is popped again by "..", leaving
    // "/a/c".
    while (start <= path.size()) {
        size_t end = path.find('/', start);
        if (end == std::string::npos)
            end = path.size();
        std::string part = path.substr(start, end - start);
        if (part == "..") {
            if (!parts.empty())
                parts.pop_back();
        } else if (!part.empty() && part != ".") {
            parts.push_back(std::move(part));
        }
        start = end + 1;
    }
    std::string normalized;
    for (const std::string& part : parts)
        normalized += "/" + part;
    return normalized.empty() ? "/" : normalized;
}

}  // namespace

BPath::BPath(const char* path, const char* leaf, bool normalize) {
    // A constructor cannot return the status, so callers read it from InitCheck.
    SetTo(path, leaf, normalize);
}

BPath::BPath(const BDirectory* directory, const char* leaf, bool normalize) {
    SetTo(directory, leaf, normalize);
}

BPath::BPath(const BEntry* entry) {
    SetTo(entry);
}

BPath::BPath(const entry_ref* ref) {
    SetTo(ref);
}

status_t BPath::SetTo(const BDirectory* directory, const char* leaf, bool normalize) {
    BEntry entry;
    BPath path;
    status_t status = directory == nullptr ? B_BAD_VALUE : directory->GetEntry(&entry);
    if (status == B_OK)
        status = entry.GetPath(&path);
    if (status != B_OK) {
        // Unset must come first: it sets fStatus to B_NO_INIT, which would hide the real error if
        // it ran after the assignment.
        Unset();
        return fStatus = status;
    }
    return SetTo(path.Path(), leaf, normalize);
}

status_t BPath::SetTo(const BEntry* entry) {
    Unset();
    if (entry == nullptr)
        return fStatus = B_BAD_VALUE;
    BPath path;
    status_t status = entry->GetPath(&path);
    if (status != B_OK)
        return fStatus = status;
    *this = path;
    return B_OK;
}

status_t BPath::SetTo(const entry_ref* ref) {
    BEntry entry(ref);
    return SetTo(&entry);
}

status_t BPath::SetTo(const char* path, const char* leaf, bool normalize) {
    Unset();
    // A leaf has to be relative, so a leading slash is refused; an empty leaf counts as none.
    if (path == nullptr || *path == '\0' || (leaf != nullptr && *leaf == '/'))
        return fStatus = B_BAD_VALUE;
    std::string full = path;
    // A relative path is taken from the current directory.
    if (full[0] != '/') {
        char cwd[PATH_MAX];
        if (getcwd(cwd, sizeof(cwd)) == nullptr)
            return fStatus = status_for_errno(errno);
        full = Joined(cwd, path);
    }
    if (leaf != nullptr && *leaf != '\0')
        full = Joined(full, leaf);
    fPath = normalize ? Normalized(full) : WithoutTrailingSlashes(full);
    return fStatus = B_OK;
}

status_t BPath::Append(const char* path, bool normalize) {
    if (fStatus != B_OK)
        return fStatus;
    // A refused argument leaves the text and fStatus as they were, unlike a failed SetTo.
    if (path == nullptr || *path == '/')
        return B_BAD_VALUE;
    std::string joined = *path == '\0' ? fPath : Joined(fPath, path);
    fPath = normalize ? Normalized(joined) : joined;
    return B_OK;
}

void BPath::Unset() {
    fPath.clear();
    fStatus = B_NO_INIT;
}

const char* BPath::Path() const {
    return fStatus == B_OK ? fPath.c_str() : nullptr;
}

const char* BPath::Leaf() const {
    if (fStatus != B_OK)
        return nullptr;
    // The result points into fPath and lasts until this path changes. In "/boot/home" the last
    // slash is at 5, so the leaf starts at 6; the root gives an empty string.
    return fPath.c_str() + fPath.rfind('/') + 1;
}

status_t BPath::GetParent(BPath* path) const {
    if (path == nullptr)
        return B_BAD_VALUE;
    if (fStatus != B_OK)
        return B_NO_INIT;
    if (fPath == "/")
        return B_ENTRY_NOT_FOUND;
    // "/boot" has its only slash at 0, where substr would give an empty string, hence the case for
    // "/". The parent is a string of its own, so `path` may be this very object.
    size_t slash = fPath.rfind('/');
    std::string parent = slash == 0 ? "/" : fPath.substr(0, slash);
    return path->SetTo(parent.c_str());
}

bool BPath::operator==(const BPath& path) const {
    return fStatus == path.fStatus && fPath == path.fPath;
}

bool BPath::operator==(const char* path) const {
    // NULL equals any path that is not initialised. Other text is compared as it stands, so "/a/"
    // does not equal a path holding "/a".
    return path == nullptr ? fStatus != B_OK : fStatus == B_OK && fPath == path;
}
