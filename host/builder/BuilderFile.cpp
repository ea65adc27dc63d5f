/*
 * Loads a design document, checks it and saves it so that a failure leaves the previous file
 * whole. open and reopenProblem put their text through the same reader and checker, so a design
 * can be tested before it is saved. write and open leave savedText_ and onDisk_ describing the
 * file, and changedOnDisk compares the disk with them.
 */
#include "BuilderFile.h"

#include "DesignChecker.h"
#include "DesignReader.h"
#include "DesignWriter.h"
#include "InputError.h"
#include "OutputFolder.h"

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <fstream>
#include <sys/stat.h>
#include <system_error>
#include <unistd.h>

namespace fs = std::filesystem;

namespace {

// write may take only part of the text: if 4 of 10 bytes go out, the next call starts at byte 4
// with 6 left. A call interrupted by a signal adds 0 and is tried again.
bool writeAll(int fd, const std::string& text) {
    for (std::size_t done = 0; done < text.size();) {
        const ssize_t written = ::write(fd, text.data() + done, text.size() - done);
        if (written < 0 && errno != EINTR)
            return false;
        done += written > 0 ? static_cast<std::size_t>(written) : 0;
    }
    return true;
}

Design emptyDesign() {
    Design design;
    design.containerClass = BuilderFile::kDefaultContainerClass;
    design.containerFrame = BRect(0, 0, 400, 300);
    design.program = Design::defaultProgram(design.containerClass);
    return design;
}

}  // namespace

BuilderFile BuilderFile::open(const fs::path& path, const AddOnLoader& addOns) {
    std::error_code error;
    // Only a file known to be absent gives an empty design; when the lookup itself fails, the path
    // goes on to the reader.
    if (!fs::exists(path, error) && !error)
        return BuilderFile(path, emptyDesign(), std::nullopt);
    DesignReader document = DesignReader::fromFile(path.string());
    if (std::optional<DesignProblem> error = firstError(document, addOns))
        throw InputError(document.errorAt(error->at, error->where, error->why).what());
    return BuilderFile(path, document.design(), document.text());
}

// The design is turned into text and read back, so the check sees what the file would hold. Errors
// thrown while reading are returned as text, like those the checker finds.
std::optional<std::string> BuilderFile::reopenProblem(
    const Design& design, const AddOnLoader& addOns) {
    try {
        const DesignReader document = DesignReader::fromText(DesignWriter::text(design), "design");
        if (std::optional<DesignProblem> error = firstError(document, addOns))
            return DesignReader::fieldName(error->at) + ": " + error->why;
    } catch (const InputError& error) {
        return std::string(error.what());
    }
    return std::nullopt;
}

// Warnings are passed over, so a document with nothing else still opens.
std::optional<DesignProblem> BuilderFile::firstError(
    const DesignReader& document, const AddOnLoader& addOns) {
    DesignChecker checker(document, addOns);
    for (const DesignProblem& problem : checker.problems()) {
        if (!problem.warning)
            return problem;
    }
    return std::nullopt;
}

BuilderFile::BuilderFile(fs::path path, Design design, std::optional<std::string> text)
    : path_(std::move(path)),
      design_(std::move(design)),
      savedText_(text.value_or("")),
      onDisk_(text.has_value()) {}

bool BuilderFile::changedOnDisk() const {
    std::error_code error;
    // symlink_status does not follow links, so a link whose target is gone still counts as
    // present; it then fails to open below and is reported as changed.
    if (!fs::exists(fs::symlink_status(path_, error)))
        return onDisk_;
    std::ifstream in(path_, std::ios::binary);
    const std::string now((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    return !onDisk_ || !in.is_open() || in.bad() || now != savedText_;
}

std::optional<std::string> BuilderFile::writeAs(const fs::path& path, const std::string& text) {
    // Works on a copy, whose path must be set before write, since write takes the temporary file's
    // place and the permission bits from path_.
    BuilderFile renamed = *this;
    renamed.path_ = path;
    std::optional<std::string> why = renamed.write(text);
    if (!why)
        *this = std::move(renamed);
    return why;
}

std::optional<std::string> BuilderFile::write(const std::string& text) {
    // The temporary file stands in the same folder, so the rename stays within one file system and
    // replaces the document in one step.
    std::string staging = OutputFolder::hiddenSibling(path_, "save-XXXXXX").string();
    const int fd = mkostemp(staging.data(), O_CLOEXEC);
    if (fd < 0)
        return std::string(std::strerror(errno));
    // mkostemp makes the file private; it takes the document's bits, or a new file's.
    struct stat old;
    // The mask can only be read by setting it, so it is put back at once. A new file under mask
    // 022 gets 0644.
    mode_t mask = umask(0);
    umask(mask);
    const mode_t mode = stat(path_.c_str(), &old) == 0 ? old.st_mode & 07777 : 0666 & ~mask;
    std::optional<std::string> why;
    // fsync comes before the rename, so the document's name is not given to contents still
    // unflushed; errno is read before close can change it.
    if (fchmod(fd, mode) != 0 || !writeAll(fd, text) || fsync(fd) != 0)
        why = std::strerror(errno);
    close(fd);
    std::error_code error;
    if (!why) {
        fs::rename(staging, path_, error);
        if (error)
            why = error.message();
    }
    if (why) {
        fs::remove(staging, error);
        return why;
    }
    savedText_ = text;
    onDisk_ = true;
    return std::nullopt;
}
