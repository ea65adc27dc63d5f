#include <FindDirectory.h>

#include <cerrno>
#include <cstdlib>
#include <string>
#include <sys/stat.h>

#include <ErrnoStatus.h>
#include <Path.h>

namespace {

// Settings may be private; new directories are made for the owner alone.
constexpr mode_t kDirectoryMode = 0700;

// Makes `directory` and any missing parent, as "mkdir -p" does.
status_t MakeDirectories(const std::string& directory) {
    for (size_t end = directory.find('/', 1);; end = directory.find('/', end + 1)) {
        std::string prefix = directory.substr(0, end);
        if (mkdir(prefix.c_str(), kDirectoryMode) != 0 && errno != EEXIST)
            return status_for_errno(errno);
        if (end == std::string::npos)
            break;
    }
    struct stat info;
    if (stat(directory.c_str(), &info) != 0)
        return status_for_errno(errno);
    return S_ISDIR(info.st_mode) ? B_OK : B_NOT_A_DIRECTORY;
}

status_t SettingsDirectory(std::string* directory) {
    const char* config = getenv("XDG_CONFIG_HOME");
    if (config != nullptr && config[0] == '/') {
        *directory = config;
        return B_OK;
    }
    const char* home = getenv("HOME");
    if (home == nullptr || home[0] != '/')
        return B_ENTRY_NOT_FOUND;
    *directory = std::string(home) + "/.config";
    return B_OK;
}

}  // namespace

status_t find_directory(directory_which which, BPath* path, bool createIt, BVolume*) {
    if (path == nullptr)
        return B_BAD_VALUE;
    path->Unset();
    if (which != B_COMMON_SETTINGS_DIRECTORY && which != B_USER_SETTINGS_DIRECTORY)
        return B_BAD_VALUE;
    std::string directory;
    status_t status = SettingsDirectory(&directory);
    if (status == B_OK)
        status = path->SetTo(directory.c_str(), nullptr, true);
    if (status == B_OK && createIt)
        status = MakeDirectories(path->Path());
    if (status != B_OK)
        path->Unset();
    return status;
}
