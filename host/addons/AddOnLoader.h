#ifndef KORVALINT_ADD_ON_LOADER_H
#define KORVALINT_ADD_ON_LOADER_H

// Loads every add-on of a search path of folders; files that are not add-ons, and add-ons whose
// kind an earlier one already offers, are kept as failures with their reasons.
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
    // Tries each regular file of each folder, folder by folder in the given order and in name
    // order within a folder; throws InputError when a folder cannot be read.
    explicit AddOnLoader(const std::vector<std::filesystem::path>& folders);

    // The --add-ons folders, else KORVALINT_ADDONS split at ':' (empty parts left out), else the
    // add-on folder beside the executable: the build tree's add-ons/ or the installed
    // lib/korvalint/add-ons.
    static std::vector<std::filesystem::path> chooseFolders(
        const std::vector<std::string>& options);

    const std::vector<std::filesystem::path>& folders() const { return folders_; }
    const std::vector<std::unique_ptr<LoadedAddOn>>& addOns() const { return addOns_; }
    const std::vector<AddOnFailure>& failures() const { return failures_; }
    // The add-on offering `kind`, or null.
    const LoadedAddOn* find(const std::string& kind) const;
    std::vector<std::string> kinds() const;

private:
    void loadFolder(const std::filesystem::path& folder);
    void keep(std::unique_ptr<LoadedAddOn> addOn);

    std::vector<std::filesystem::path> folders_;
    std::vector<std::unique_ptr<LoadedAddOn>> addOns_;
    std::vector<AddOnFailure> failures_;
};

#endif
