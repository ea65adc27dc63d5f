/*
 * Chooses the add-on folder, loads the regular files in it and finds add-ons by kind. The
 * constructor does all the loading, sorting each file into the loaded list or the failures, and
 * the lists stay fixed afterwards. Lookups walk the loaded list in path order.
 */
#include "AddOnLoader.h"

#include "InputError.h"

#include <algorithm>
#include <cstdlib>
#include <system_error>

namespace fs = std::filesystem;

AddOnLoader::AddOnLoader(const fs::path& folder) : folder_(folder) {
    std::error_code error;
    std::vector<fs::path> files;
    // A failed increment sets error instead of throwing, which ends the loop and reaches the check
    // below it.
    for (fs::directory_iterator it(folder, error), end; !error && it != end; it.increment(error)) {
        if (it->is_regular_file())
            files.push_back(it->path());
    }
    if (error)
        throw InputError(folder.string() + ": cannot read the add-on folder: " + error.message());
    // Directory order is unspecified; sorting makes the load order repeatable, and with it the
    // winner in find when two add-ons share a kind.
    std::sort(files.begin(), files.end());
    for (const fs::path& file : files) {
        std::string reason;
        if (auto addOn = LoadedAddOn::load(file, &reason))
            addOns_.push_back(std::move(addOn));
        else
            failures_.push_back({file, reason});
    }
}

fs::path AddOnLoader::chooseFolder(const std::string& option) {
    if (!option.empty())
        return option;
    // A variable that is set but empty counts as unset.
    if (const char* variable = std::getenv("KORVALINT_ADDONS"); variable && *variable)
        return variable;
    std::error_code error;
    fs::path here = fs::read_symlink("/proc/self/exe", error).parent_path();
    fs::path installed = here / ".." / KORVALINT_INSTALL_LIBDIR / "korvalint" / "add-ons";
    // An existing installed folder wins over the build tree's.
    if (fs::is_directory(installed, error))
        return installed.lexically_normal();
    return (here / ".." / "add-ons").lexically_normal();
}

const LoadedAddOn* AddOnLoader::find(const std::string& kind) const {
    for (const auto& addOn : addOns_) {
        if (addOn->kind() == kind)
            return addOn.get();
    }
    return nullptr;
}

std::vector<std::string> AddOnLoader::kinds() const {
    std::vector<std::string> kinds;
    for (const auto& addOn : addOns_)
        kinds.push_back(addOn->kind());
    return kinds;
}
