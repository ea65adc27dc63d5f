#ifndef KORVALINT_BUILDER_FILE_H
#define KORVALINT_BUILDER_FILE_H

// The design document the builder edits: the design read from it (an empty one with a default
// container when the file does not exist yet) and the text last read or written, which a save
// without changes writes back unchanged.
#include "Design.h"

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

class AddOnLoader;

class BuilderFile {
public:
    static constexpr const char* kDefaultContainerClass = "TDesignView";

    // Throws InputError, at the first error check finds, for a document generate would refuse.
    static BuilderFile open(const std::filesystem::path& path, const AddOnLoader& addOns);

    const std::filesystem::path& path() const { return path_; }
    const Design& design() const { return design_; }
    // Empty for a document not written yet.
    const std::string& savedText() const { return savedText_; }

    // Replaces the file (through a hidden sibling, so a failed write leaves the old one); the
    // reason when it fails.
    std::optional<std::string> write(const std::string& text);

private:
    BuilderFile(std::filesystem::path path, Design design, std::string text);

    std::filesystem::path path_;
    Design design_;
    std::string savedText_;
};

#endif
