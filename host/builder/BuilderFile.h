#ifndef KORVALINT_BUILDER_FILE_H
#define KORVALINT_BUILDER_FILE_H

// The design document the builder edits: the design read from it (an empty one with a default
// container when the file does not exist yet) and the text last read or written, which a save
// without changes writes back unchanged.
#include "Design.h"
#include "DesignProblem.h"

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

class AddOnLoader;
class DesignReader;

class BuilderFile {
public:
    static constexpr const char* kDefaultContainerClass = "TDesignView";

    // Throws InputError, at the first error check finds, for a document generate would refuse.
    static BuilderFile open(const std::filesystem::path& path, const AddOnLoader& addOns);
    // Why `design`, once saved, would not open again: the first error open would throw, without
    // its place in a text not written yet ("components[1].name: ..."); none when it would open.
    static std::optional<std::string> reopenProblem(
        const Design& design, const AddOnLoader& addOns);

    const std::filesystem::path& path() const { return path_; }
    const Design& design() const { return design_; }
    // Empty for a document not written yet.
    const std::string& savedText() const { return savedText_; }

    // Whether the file is no longer what it was when last read or written: another program
    // wrote, replaced, removed or created it meanwhile, or it cannot be read.
    bool changedOnDisk() const;

    // Replaces the file through a temporary file of a new, unique name beside it, created
    // exclusively (a symbolic link planted there is never followed), flushed and renamed over
    // the file, which keeps its permission bits; a failed write leaves the old one. The reason
    // when it fails.
    std::optional<std::string> write(const std::string& text);
    // Writes `text` as write does, to `path` instead, which the document is from then on; the
    // reason when it fails, and the document stays the one it was.
    std::optional<std::string> writeAs(const std::filesystem::path& path, const std::string& text);

private:
    // The first error check finds in the document, or none.
    static std::optional<DesignProblem> firstError(
        const DesignReader& document, const AddOnLoader& addOns);

    BuilderFile(std::filesystem::path path, Design design, std::optional<std::string> text);

    std::filesystem::path path_;
    Design design_;
    std::string savedText_;
    bool onDisk_ = false;  // the file existed when last read or written
};

#endif
