#include <BOption.h>

#include <BPreferencesLock.h>
#include <FindDirectory.h>
#include <GeneralException.h>

#include <cerrno>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <string>
#include <sys/stat.h>
#include <unistd.h>

namespace {

const uint32 kPreferencesCode = 'pref';
// Temporary names tried before giving up; another writer holds each name only briefly.
const int kTemporaryNameAttempts = 100;
// A file up to this size is kept as seen, to tell at the next write whether it changed.
const off_t kSeenLimit = 1 << 20;
// Links followed before a chain is taken for a loop, as the system's own limit.
const int kMaxLinkHops = 40;

// Only a regular file holds a store: opening a FIFO for reading waits for a writer that may
// never come, and a device or folder is no store either.
bool IsRegularFile(const char* path) {
    struct stat status;
    return stat(path, &status) == 0 && S_ISREG(status.st_mode);
}

// The file that path names once symbolic links are followed, so that a write through a link
// replaces its target and keeps the link; a link to a missing file gives that file, which the
// write creates. A loop gives path itself.
std::string LinkTarget(const std::string& path) {
    std::filesystem::path current(path);
    for (int hop = 0; hop < kMaxLinkHops; hop++) {
        std::error_code error;
        if (!std::filesystem::is_symlink(std::filesystem::symlink_status(current, error)))
            return current.string();
        const std::filesystem::path next = std::filesystem::read_symlink(current, error);
        if (error)
            return current.string();
        current = next.is_absolute() ? next : current.parent_path() / next;
    }
    return path;
}

// The process id of a temporary file `name` of the preferences file `leaf`
// ("LEAF.tmp-PID-N"), or 0 when the name is not one.
pid_t TemporaryFileOwner(const std::string& name, const std::string& leaf) {
    const std::string prefix = leaf + ".tmp-";
    if (name.compare(0, prefix.size(), prefix) != 0)
        return 0;
    const char* digits = name.c_str() + prefix.size();
    char* end = NULL;
    long pid = strtol(digits, &end, 10);
    if (end == digits || *end != '-' || pid <= 0)
        return 0;
    const char* attempt = end + 1;
    strtol(attempt, &end, 10);
    return end == attempt || *end != '\0' ? 0 : static_cast<pid_t>(pid);
}

// A writer killed between creating its temporary file and renaming it leaves the file behind;
// those whose process is gone are removed. A live writer's file is its own.
void RemoveAbandonedTemporaryFiles(const std::filesystem::path& preferences) {
    std::error_code ignored;
    const std::string leaf = preferences.filename().string();
    std::filesystem::directory_iterator entry(preferences.parent_path(), ignored);
    for (; entry != std::filesystem::directory_iterator(); entry.increment(ignored)) {
        pid_t owner = TemporaryFileOwner(entry->path().filename().string(), leaf);
        if (owner != 0 && owner != getpid() && kill(owner, 0) != 0 && errno == ESRCH)
            std::filesystem::remove(entry->path(), ignored);
    }
}

// Puts the first value of each of `keys` in `from` last in `into`, in key order, in place of
// the values `into` held; `into` may be `from` itself.
void PutKeys(const BMessage& from, const std::set<std::string>& keys, BMessage* into) {
    for (const std::string& key : keys) {
        type_code type = 0;
        const void* data = NULL;
        ssize_t size = 0;
        if (from.GetInfo(key.c_str(), &type) != B_OK ||
            from.FindData(key.c_str(), type, 0, &data, &size) != B_OK)
            continue;
        // A copy: removing the key from `into` may free what `data` points to.
        const std::string value(static_cast<const char*>(data), size);
        into->RemoveName(key.c_str());
        into->AddData(key.c_str(), type, value.data(), size);
    }
}

void RaiseOnFailure(status_t status, const char* message, const char* place) {
    if (status != B_OK)
        GeneralException(message, place, true);
}

}  // namespace

BOption::BOption(const char* fileName) : BMessage(kPreferencesCode) {
    if (find_directory(B_COMMON_SETTINGS_DIRECTORY, &fPath, false) != B_OK) {
        fPath.Unset();
        return;
    }
    fPath.Append(fileName, false);
    if (!IsRegularFile(fPath.Path()) || fFile.SetTo(fPath.Path(), B_READ_ONLY) != B_OK)
        return;
    // A file that is kept as seen is read once, and the message taken from those bytes.
    off_t size = 0;
    if (fFile.GetSize(&size) == B_OK && size <= kSeenLimit) {
        fSeen.resize(size);
        if (fFile.ReadAt(0, fSeen.data(), size) != size)
            fSeen.clear();
    }
    // A file holding no message leaves the store empty with its code.
    const status_t status = fSeen.empty() ? Unflatten(&fFile)
                                          : Unflatten(fSeen.data(), static_cast<ssize_t>(size));
    if (status != B_OK) {
        MakeEmpty();
        what = kPreferencesCode;
        fSeen.clear();
    }
}

status_t BOption::ApplyUpdates() {
    if (fPath.InitCheck() != B_OK)
        return fPath.InitCheck();
    const std::string target = LinkTarget(fPath.Path());
    // Writers through a link and to its target take the same lock.
    BPreferencesLock lock(target.c_str());
    if (lock.InitCheck() != B_OK)
        return lock.InitCheck();
    if (FileIsAsSeen())
        PutKeys(*this, fChanged, this);
    else
        BMessage::operator=(Merged());
    fSeen.clear();
    std::string temporary;
    status_t status = CreateTemporaryFile(target, &temporary);
    if (status != B_OK)
        return status;
    status = TakeOwnership(target);
    if (status == B_OK)
        status = Flatten(&fFile);
    if (status == B_OK)
        status = fFile.Sync();
    if (status == B_OK && rename(temporary.c_str(), target.c_str()) != 0)
        status = B_FILE_ERROR;
    if (status != B_OK) {
        fFile.Unset();
        unlink(temporary.c_str());
    } else {
        fChanged.clear();
        fSeen.resize(FlattenedSize());
        if (Flatten(fSeen.data(), static_cast<ssize_t>(fSeen.size())) != B_OK)
            fSeen.clear();
    }
    RemoveAbandonedTemporaryFiles(target);
    return status;
}

status_t BOption::TakeOwnership(const std::string& target) {
    struct stat old;
    if (stat(target.c_str(), &old) != 0 || !S_ISREG(old.st_mode))
        return B_OK;
    // The owner first: giving a file away may clear bits that the permissions then restore.
    if (old.st_uid != geteuid())
        fFile.SetOwner(old.st_uid);
    if (old.st_gid != getegid())
        fFile.SetGroup(old.st_gid);
    return fFile.SetPermissions(old.st_mode);
}

BMessage BOption::Merged() const {
    BMessage merged(kPreferencesCode);
    BFile file;
    if (!IsRegularFile(fPath.Path()) || file.SetTo(fPath.Path(), B_READ_ONLY) != B_OK ||
        merged.Unflatten(&file) != B_OK) {
        merged.MakeEmpty();
        merged.what = kPreferencesCode;
    }
    PutKeys(*this, fChanged, &merged);
    return merged;
}

bool BOption::FileIsAsSeen() const {
    BFile file;
    if (fSeen.empty() || !IsRegularFile(fPath.Path()) ||
        file.SetTo(fPath.Path(), B_READ_ONLY) != B_OK)
        return false;
    // One byte more than seen tells a longer file.
    std::string now(fSeen.size() + 1, '\0');
    return file.ReadAt(0, now.data(), now.size()) == static_cast<ssize_t>(fSeen.size()) &&
           now.compare(0, fSeen.size(), fSeen) == 0;
}

status_t BOption::CreateTemporaryFile(const std::string& target, std::string* name) {
    const std::string prefix = target + ".tmp-" + std::to_string(getpid());
    status_t status = B_FILE_EXISTS;
    for (int attempt = 0; attempt < kTemporaryNameAttempts && status == B_FILE_EXISTS; attempt++) {
        *name = prefix + "-" + std::to_string(attempt);
        status = fFile.SetTo(name->c_str(), B_WRITE_ONLY | B_CREATE_FILE | B_FAIL_IF_EXISTS);
    }
    return status;
}

void BOption::SetBool(const char* key, bool value) {
    if (HasBool(key, 0))
        RaiseOnFailure(ReplaceBool(key, 0, value), "ReplaceBool errors", "BOption::SetBool");
    else
        RaiseOnFailure(AddBool(key, value), "AddBool errors", "BOption::SetBool");
    fChanged.insert(key);
}

void BOption::SetString(const char* key, const char* value) {
    if (HasString(key, 0))
        RaiseOnFailure(ReplaceString(key, 0, value), "ReplaceString errors", "BOption::SetString");
    else
        RaiseOnFailure(AddString(key, value), "AddString errors", "BOption::SetString");
    fChanged.insert(key);
}

void BOption::SetFloat(const char* key, float value) {
    if (HasFloat(key, 0))
        RaiseOnFailure(ReplaceFloat(key, 0, value), "ReplaceFloat errors", "BOption::SetFloat");
    else
        RaiseOnFailure(AddFloat(key, value), "AddFloat errors", "BOption::SetFloat");
    fChanged.insert(key);
}

void BOption::GetBool(const char* key, bool* value) const {
    *value = false;
    if (HasBool(key, 0))
        RaiseOnFailure(FindBool(key, 0, value), "FindBool errors", "BOption::GetBool");
}

void BOption::GetString(const char* key, char** value) const {
    *value = nullptr;
    if (!HasString(key, 0))
        return;
    const char* text = nullptr;
    if (FindString(key, 0, &text) != B_OK || text == nullptr)
        GeneralException("FindString errors", "BOption::GetString", true);
    const size_t size = strlen(text) + 1;
    *value = static_cast<char*>(malloc(size));
    memcpy(*value, text, size);
}

void BOption::GetFloat(const char* key, float* value) const {
    *value = 0.0f;
    if (HasFloat(key, 0))
        RaiseOnFailure(FindFloat(key, 0, value), "FindFloat errors", "BOption::GetFloat");
}
