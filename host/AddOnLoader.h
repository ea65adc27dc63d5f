#ifndef KORVALINT_ADD_ON_LOADER_H
#define KORVALINT_ADD_ON_LOADER_H

// Loads every add-on of a folder; files that are not add-ons are kept as failures with their
// reasons, and the others still load.
#include "LoadedAddOn.h"

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

struct AddOnFailure {
    std::filesystem::path path;
    std::string reason;
};

class AddOnLoader {
public:
    // Tries each regular file of `folder`, in name order; throws InputError when the folder
    // cannot be read.
    explicit AddOnLoader(const std::filesystem::path& folder);

    // --add-ons, else KORVALINT_ADDONS, else the add-on folder beside the executable: the build
    // tree's add-ons/ or the installed lib/korvalint/add-ons.
    static std::filesystem::path chooseFolder(const std::string& option);

    const std::filesystem::path& folder() const { return folder_; }
    const std::vector<std::unique_ptr<LoadedAddOn>>& addOns() const { return addOns_; }
    const std::vector<AddOnFailure>& failures() const { return failures_; }
    // The add-on offering `kind`, or null.
    const LoadedAddOn* find(const std::string& kind) const;
    std::vector<std::string> kinds() const;

private:
    std::filesystem::path folder_;
    std::vector<std::unique_ptr<LoadedAddOn>> addOns_;
    std::vector<AddOnFailure> failures_;
};

#endif
