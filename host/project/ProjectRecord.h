#ifndef KORVALINT_PROJECT_RECORD_H
#define KORVALINT_PROJECT_RECORD_H

// What the last generation wrote into a project folder, kept in its record folder
// (DIR/.korvalint): each generated file exactly as written, the design it came from, and a
// manifest naming them with their git blob ids, followed (from format 2 on) by the lines of the
// generation's other inputs (GenerationInputs). The next generation merges against it. A
// format 1 record, which has no inputs, still reads.
#include <filesystem>
#include <map>
#include <string>
#include <vector>

class ProjectRecord {
public:
    static constexpr const char* kFolderName = ".korvalint";
    static constexpr const char* kManifestName = "manifest";
    static constexpr const char* kManifestHeader = "korvalint record 2";
    static constexpr const char* kFormerManifestHeader = "korvalint record 1";
    static constexpr const char* kDesignName = "design.json";
    static constexpr const char* kGeneratedName = "generated";
    static constexpr const char* kLockName = "lock";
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
    // The design document as last generated (Intact only).
    const std::string& design() const { return design_; }
    // The inputs' lines, in the manifest's order; none in a format 1 record.
    const std::vector<std::string>& inputs() const { return inputs_; }

    // Writes a record of `generated`, `design` and `inputs` into the empty folder `folder`,
    // manifest last; false when a file cannot be written.
    static bool write(const std::filesystem::path& folder, const Files& generated,
        const std::string& design, const std::vector<std::string>& inputs = {});
    // The git blob id of `content`, as `git hash-object` gives it.
    static std::string blobId(const std::string& content);

private:
    void read(const std::filesystem::path& folder);
    void readEntry(const std::filesystem::path& folder, const std::string& line);

    State state_ = State::Missing;
    std::string damage_;
    Files generated_;
    std::string design_;
    std::vector<std::string> inputs_;
};

#endif
