/*
 * Finds add-on files in a list of folders and loads them. The constructor goes through the folders
 * in order; loadFolder() passes each file to LoadedAddOn::load(), and keep() stores the result
 * unless its kind is taken. What is turned down goes to failures_ and does not stop the loading,
 * but an unreadable folder throws.
 */
#include "AddOnLoader.h"

#include "InputError.h"

#include <algorithm>
#include <cstdlib>
#include <sstream>
#include <system_error>

namespace fs = std::filesystem;

namespace {

std::vector<fs::path> searchPathOf(const std::string& variable) {
    std::vector<fs::path> folders;
    std::istringstream parts(variable);
    // Empty parts are skipped, so ":/a::/b" gives /a and /b.
    for (std::string part; std::getline(parts, part, ':');) {
        if (!part.empty())
            folders.push_back(part);
    }
    return folders;
}

// Starts from the running executable, not the current folder: for /usr/bin/x it tries the library
// folder under /usr, and falls back to /usr/add-ons.
fs::path folderBesideCommand() {
    std::error_code error;
    fs::path here = fs::read_symlink("/proc/self/exe", error).parent_path();
    fs::path installed = here / ".." / KORVALINT_INSTALL_LIBDIR / "korvalint" / "add-ons";
    if (fs::is_directory(installed, error))
        return installed.lexically_normal();
    return (here / ".." / "add-ons").lexically_normal();
}

}  // namespace

AddOnLoader::AddOnLoader(const std::vector<fs::path>& folders) : folders_(folders) {
    for (const fs::path& folder : folders_)
        loadFolder(folder);
}

void AddOnLoader::loadFolder(const fs::path& folder) {
    std::error_code error;
    std::vector<fs::path> files;
    // The error-code forms do not throw; a failure to open or to advance ends the loop and is
    // reported below.
    for (fs::directory_iterator it(folder, error), end; !error && it != end; it.increment(error)) {
        if (it->is_regular_file())
            files.push_back(it->path());
    }
    if (error)
        throw InputError(folder.string() + ": cannot read the add-on folder: " + error.message());
    // Directory order is unspecified. Sorting makes the same file win on every run when two in a
    // folder offer one kind.
    std::sort(files.begin(), files.end());
    for (const fs::path& file : files) {
        std::string reason;
        if (auto addOn = LoadedAddOn::load(file, &reason))
            keep(std::move(addOn));
        else
            failures_.push_back({file, reason});
    }
}

// The first add-on of a kind wins, so a stray copy later on the path cannot hide it.
void AddOnLoader::keep(std::unique_ptr<LoadedAddOn> addOn) {
    if (const LoadedAddOn* first = find(addOn->kind())) {
        // Only the path and the reason are kept; the rejected add-on is destroyed on return, which
        // closes its library.
        failures_.push_back({addOn->path(),
            "kind " + addOn->kind() + " already offered by " + first->path().string()});
        return;
    }
    addOns_.push_back(std::move(addOn));
}

std::vector<fs::path> AddOnLoader::chooseFolders(const std::vector<std::string>& options) {
    if (!options.empty())
        return {options.begin(), options.end()};
    if (const char* variable = std::getenv("KORVALINT_ADDONS")) {
        std::vector<fs::path> folders = searchPathOf(variable);
        // A variable that holds only separators, such as ":", yields no folders and counts as
        // unset.
        if (!folders.empty())
            return folders;
    }
    return {folderBesideCommand()};
}

// The pointer stays good while the loader lives: add-ons are held by unique_ptr, so growing the
// vector does not move them.
const LoadedAddOn* AddOnLoader::find(const std::string& kind) const {
    for (const auto& addOn : addOns_) {
        if (addOn->kind() == kind)
            return addOn.get();
    }
    return nullptr;
}

// In loading order and without duplicates, since keep() lets each kind in once.
std::vector<std::string> AddOnLoader::kinds() const {
    std::vector<std::string> kinds;
    for (const auto& addOn : addOns_)
        kinds.push_back(addOn->kind());
    return kinds;
}
