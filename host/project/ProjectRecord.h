#ifndef KORVALINT_PROJECT_RECORD_H
#define KORVALINT_PROJECT_RECORD_H

// What the last generation wrote into a project folder, kept in its record folder
// (DIR/.korvalint): each generated file exactly as written, the design it came from, and a
// manifest naming them with their git blob ids. The next generation merges against it.
#include <filesystem>
#include <map>
#include <string>

class ProjectRecord {
public:
    static constexpr const char* kFolderName = ".korvalint";
    static constexpr const char* kManifestName = "manifest";
    static constexpr const char* kManifestHeader = "korvalint record 1";
    static constexpr const char* kDesignName = "design.json";
    static constexpr const char* kGeneratedName = "generated";
    static constexpr const char* kLockName = "lock";
    static constexpr const char* kTraceName = "trace.txt";
    static constexpr const char* kStagingName = "staging";
    static constexpr const char* kIgnoreName = ".gitignore";

    enum class State { Missing, Damaged, Intact };
    using Files = std::map<std::string, std::string>;  // name in DIR -> content

    // Reads and checks the record folder `folder`.
    explicit ProjectRecord(const std::filesystem::path& folder);

    State state() const { return state_; }
    // Why the record is damaged.
    const std::string& damage() const { return damage_; }
    // The generated files as last written (Intact only).
    const Files& generated() const { return generated_; }

    // Writes a record of `generated` and `design` into the empty folder `folder`, manifest last;
    // false when a file cannot be written.
    static bool write(
        const std::filesystem::path& folder, const Files& generated, const std::string& design);
    // The git blob id of `content`, as `git hash-object` gives it.
    static std::string blobId(const std::string& content);

private:
    void read(const std::filesystem::path& folder);
    void readEntry(const std::filesystem::path& folder, const std::string& line);

    State state_ = State::Missing;
    std::string damage_;
    Files generated_;
};

#endif
