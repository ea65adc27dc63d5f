#ifndef KORVALINT_FILE_TEXT_H
#define KORVALINT_FILE_TEXT_H

// Whole files read and written as text, for the project's merge and record.
#include <fcntl.h>
#include <filesystem>
#include <fstream>
#include <optional>
#include <sstream>
#include <string>
#include <system_error>
#include <unistd.h>

// The content of the regular file at `path`; nothing when there is none or it cannot be read.
inline std::optional<std::string> fileText(const std::filesystem::path& path) {
    std::error_code error;
    if (!std::filesystem::is_regular_file(path, error))
        return std::nullopt;
    std::ifstream in(path, std::ios::binary);
    std::stringstream content;
    content << in.rdbuf();
    if (in.bad())
        return std::nullopt;
    return content.str();
}

// Writes `text` as the whole file at `path`; false when it could not.
inline bool writeFileText(const std::filesystem::path& path, const std::string& text) {
    std::ofstream out(path, std::ios::binary);
    out << text;
    out.close();
    return !out.fail();
}

// Flushes the file or folder at `path` to the disk; false when it could not.
inline bool syncPath(const std::filesystem::path& path) {
    const int fd = open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0)
        return false;
    const bool synced = fsync(fd) == 0;
    close(fd);
    return synced;
}

// Flushes every file and folder below `folder`, and the folder itself.
inline bool syncTree(const std::filesystem::path& folder) {
    std::error_code error;
    bool synced = true;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(folder, error))
        synced = syncPath(entry.path()) && synced;
    return syncPath(folder) && synced && !error;
}

#endif
