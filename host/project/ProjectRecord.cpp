/*
 * Reads a record folder back into memory and checks it, or writes a new one. Reading goes through
 * the manifest line by line and compares each named file with its blob id; the first mismatch sets
 * the state to Damaged and ends the reading. Writing computes the same ids, so what `write` stores
 * is what `read` accepts.
 */
#include "ProjectRecord.h"

#include "FileText.h"
#include "ProjectPaths.h"

#include <nettle/sha1.h>

#include <fstream>
#include <system_error>

namespace fs = std::filesystem;

ProjectRecord::ProjectRecord(const fs::path& folder) {
    read(folder);
    // The entries read before the bad one are dropped too, so a damaged record offers no base to
    // merge against.
    if (state_ == State::Damaged) {
        generated_.clear();
        design_.clear();
        inputs_.clear();
    }
}

void ProjectRecord::read(const fs::path& folder) {
    std::error_code error;
    const fs::path manifest = folder / kManifestName;
    if (!fs::exists(manifest, error)) {
        // A first run that failed or was killed leaves the lock and trace but no record.
        if (fs::exists(folder / kGeneratedName, error) || fs::exists(folder / kDesignName, error)) {
            state_ = State::Damaged;
            damage_ = std::string("its ") + kManifestName + " is missing";
        }
        // With neither file there the state keeps its initial value, Missing.
        return;
    }
    std::ifstream in(manifest, std::ios::binary);
    std::string line;
    state_ = State::Intact;
    if (!std::getline(in, line) || (line != kManifestHeader && line != kFormerManifestHeader)) {
        state_ = State::Damaged;
        damage_ = std::string("its ") + kManifestName + " does not start with \"" +
                  kManifestHeader + "\"";
        return;
    }
    while (state_ == State::Intact && std::getline(in, line))
        readEntry(folder, line);
}

void ProjectRecord::readEntry(const fs::path& folder, const std::string& line) {
    // "input ..." and "option ...", the inputs' lines; else "ID PATH", PATH the design or a
    // generated file's name.
    if (line.rfind("input ", 0) == 0 || line.rfind("option ", 0) == 0) {
        inputs_.push_back(line);
        return;
    }
    std::size_t space = line.find(' ');
    // A line without a space gives an empty path, which is not `named` and so counts as a bad
    // line.
    std::string path = space == std::string::npos ? "" : line.substr(space + 1);
    const std::string prefix = std::string(kGeneratedName) + "/";
    // Checked before the path is opened: "generated/a.cpp" passes, while "generated/../a.cpp"
    // fails because the rest after the prefix holds a slash.
    const bool named = path == kDesignName ||
                       (path.rfind(prefix, 0) == 0 &&
                           ProjectPaths::isFileName(path.substr(prefix.size())));
    std::error_code error;
    std::optional<std::string> content;
    if (!named) {
        damage_ = std::string("its ") + kManifestName + " holds a bad line: " + line;
    } else if (fs::is_symlink(fs::symlink_status(folder / path, error))) {
        // The link test comes before the read, which would follow the link.
        damage_ = path + " is a symbolic link";
    } else if (!(content = fileText(folder / path))) {
        damage_ = path + " is missing";
    } else if (blobId(*content) != line.substr(0, space)) {
        damage_ = path + " was changed";
    } else {
        if (path.rfind(prefix, 0) == 0)
            generated_[path.substr(prefix.size())] = *content;
        else
            design_ = *content;
        return;
    }
    state_ = State::Damaged;
}

bool ProjectRecord::write(const fs::path& folder, const Files& generated, const std::string& design,
    const std::vector<std::string>& inputs) {
    std::error_code error;
    fs::create_directories(folder / kGeneratedName, error);
    std::string manifest = std::string(kManifestHeader) + "\n";
    // After the first failure `written` stays false and the remaining files are skipped; the
    // manifest text still grows but is not written.
    bool written = !error && writeFileText(folder / kDesignName, design);
    manifest += blobId(design) + " " + kDesignName + "\n";
    for (const auto& [name, content] : generated) {
        written = written && writeFileText(folder / kGeneratedName / name, content);
        manifest += blobId(content) + " " + kGeneratedName + "/" + name + "\n";
    }
    for (const std::string& input : inputs)
        manifest += input + "\n";
    // Written only when the files it names were, so a failed write leaves no manifest that vouches
    // for them.
    return written && writeFileText(folder / kManifestName, manifest);
}

std::string ProjectRecord::blobId(const std::string& content) {
    // git's blob id: the SHA-1 of "blob SIZE\0" and the content. Nettle's SHA-1 spares a run
    // that merges nothing the set-up of libgit2.
    const std::string header = "blob " + std::to_string(content.size()) + std::string(1, '\0');
    sha1_ctx context;
    sha1_init(&context);
    sha1_update(&context, header.size(), reinterpret_cast<const uint8_t*>(header.data()));
    sha1_update(&context, content.size(), reinterpret_cast<const uint8_t*>(content.data()));
    uint8_t digest[SHA1_DIGEST_SIZE];
    sha1_digest(&context, sizeof digest, digest);
    static const char digits[] = "0123456789abcdef";
    std::string text;
    // The high half of each byte goes first: 0x0a gives "0a", so the text always has two digits a
    // byte.
    for (uint8_t byte : digest) {
        text += digits[byte >> 4];
        text += digits[byte & 0xf];
    }
    return text;
}
