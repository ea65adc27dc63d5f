/*
 * Gathers the side files that the options name, then tests them in the order trace, preview,
 * screenshot. Each is compared with the design, then with the project folders around it, then with
 * what stands at its path; one that passes is compared with those before it. The first failure
 * ends the check as an InputError, and the code here only reads from the disk.
 */
#include "OutputFileRule.h"

#include "InputError.h"
#include "OutputFolder.h"
#include "ProjectPaths.h"
#include "ProjectRecord.h"

#include <filesystem>
#include <fstream>
#include <string>
#include <system_error>
#include <vector>

namespace fs = std::filesystem;

namespace {

// Eight bytes: the escape \x89 ends at the P, which is no hexadecimal digit.
const std::string kPngSignature = "\x89PNG\r\n\x1a\n";

struct Named {
    const char* option;
    std::string path;
    bool png;  // a picture: what stands there already must be one
};

bool startsAsPng(const fs::path& path) {
    // A file that cannot be opened, or is shorter than the signature, fails the read and so is no
    // PNG; an empty file is refused too.
    std::ifstream in(path, std::ios::binary);
    std::string head(kPngSignature.size(), '\0');
    return in.read(head.data(), head.size()) && head == kPngSignature;
}

bool sameFile(const std::string& one, const std::string& other) {
    std::error_code error;
    // Equal spelling settles it even where no file exists yet; equivalent() also finds two names
    // of one existing file, and gives false on an error.
    return one == other || fs::equivalent(one, other, error);
}

// The project folder that `path` lies in, links resolved: the output folder, or any folder
// holding a record of a generation; empty when there is none.
fs::path projectAround(const fs::path& path, const CommandOptions& options) {
    const fs::path absolute = OutputFolder::normalised(path);
    // The output folder counts even while it holds no record, as before a first generation.
    if (!options.out.empty() &&
        ProjectPaths::resolvesWithin(absolute, OutputFolder::normalised(options.out)))
        return options.out;
    std::error_code error;
    fs::path folder = fs::weakly_canonical(absolute, error).parent_path();
    for (; !error && folder.has_relative_path(); folder = folder.parent_path()) {
        if (fs::is_directory(folder / ProjectRecord::kFolderName, error))
            return folder;
    }
    return {};
}

// Why `file` may not be written, or "".
std::string problem(const Named& file, const CommandOptions& options) {
    if (options.design != "-" && !options.design.empty() && sameFile(file.path, options.design))
        return "is the design document";
    const fs::path project = projectAround(file.path, options);
    if (!project.empty())
        return "lies in the project folder " + project.string() + ", which holds the user's code";
    std::error_code error;
    // Follows links, so a link is judged by what it names; a path that names nothing passes.
    const fs::file_status status = fs::status(file.path, error);
    if (!fs::exists(status))
        return "";
    if (fs::is_directory(status))
        return "is a folder";
    if (!fs::is_regular_file(status))
        return "is not a regular file (a FIFO or a device)";
    // Opened only now that it is known to be a regular file: opening a FIFO for reading could
    // block.
    if (file.png && !startsAsPng(file.path))
        return "exists and is not a PNG picture, which it would replace";
    return "";
}

}  // namespace

void OutputFileRule::check(const CommandOptions& options) {
    std::vector<Named> files;
    if (!options.trace.empty() && options.trace != "-")
        files.push_back({"--trace", options.trace, false});
    if (!options.preview.empty())
        files.push_back({"--preview", options.preview, true});
    if (!options.screenshot.empty())
        files.push_back({"--screenshot", options.screenshot, true});
    for (std::size_t i = 0; i < files.size(); i++) {
        std::string why = problem(files[i], options);
        // Looks only at earlier files, so each pair is compared once: with a new file x given to
        // --trace and --screenshot, the error is for --screenshot and names --trace.
        for (std::size_t j = 0; j < i && why.empty(); j++) {
            if (sameFile(files[i].path, files[j].path))
                why = std::string("is also the file of ") + files[j].option;
        }
        if (!why.empty())
            throw InputError(std::string(files[i].option) + " " + files[i].path + ": " + why +
                             "; name another file");
    }
}
