#ifndef KORVALINT_FILE_TEXT_H
#define KORVALINT_FILE_TEXT_H

// Whole files read and written as text, for the project's merge and record.
#include <fcntl.h>
#include <filesystem>
#include <fstream>
#include <optional>
#include <sys/stat.h>
#include <string>
#include <system_error>
#include <unistd.h>

// The content of the regular file at `path`; nothing when there is none or it cannot be read.
// Read in one piece of the size the file has: through a stream it is copied twice more.
inline std::optional<std::string> fileText(const std::filesystem::path& path) {
    // Not blocking: a FIFO there must not wait for a writer; a regular file reads as ever.
    const int fd = open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
    if (fd < 0)
        return std::nullopt;
    struct stat status {};
    std::optional<std::string> text;
    if (fstat(fd, &status) == 0 && S_ISREG(status.st_mode)) {
        text.emplace(static_cast<std::size_t>(status.st_size), '\0');
        std::size_t done = 0;
        // To the end, however the size changed meanwhile.
        for (;;) {
            if (done == text->size())
                text->resize(text->size() + 4096);
            const ssize_t got = read(fd, text->data() + done, text->size() - done);
            if (got < 0) {
                text.reset();
                break;
            }
            if (got == 0) {
                text->resize(done);
                break;
            }
            done += static_cast<std::size_t>(got);
        }
    }
    close(fd);
    return text;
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
