#ifndef KORVALINT_PROJECT_UPDATE_H
#define KORVALINT_PROJECT_UPDATE_H

// Generates a design into a project folder: a fresh project from the add-ons, merged three ways
// with the user's files against the record of the last generation, then committed together
// with the new record and the preview, or not at all.
#include "CommandOptions.h"
#include "GitLibrary.h"
#include "ProjectRecord.h"
#include "Report.h"
#include "SplicedGeneration.h"
#include "TextMerge.h"

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

class AddOnLoader;
class DesignReader;
class OutputFolder;
class PreviewFile;

struct FileConflict {
    std::filesystem::path file;
    MergeConflict conflict;
};

struct ProjectOutcome {
    std::filesystem::path folder;
    std::vector<std::filesystem::path> written;  // project files and the preview, in that order
    std::vector<std::filesystem::path> removed;  // generated files the design no longer has
    // Files left as the user has them because they changed them meanwhile.
    std::vector<std::filesystem::path> kept;
    // Files the design no longer generates, left because the user changed them: the generated
    // makefile no longer lists them.
    std::vector<std::filesystem::path> orphaned;
    std::vector<FileConflict> conflicts;  // with markers written, or nothing written
    std::string diff;                     // --diff: what the run would change
    bool committed = false;
};

class ProjectUpdate {
public:
    // `addOns`, loaded once by the command, make the components; options.addOns is not read.
    // The report's lines go to `out`, as much as options.verbosity asks for.
    ProjectUpdate(CommandOptions options, const AddOnLoader& addOns, std::FILE* out)
        : options_(std::move(options)), addOns_(addOns), report_(out, options_.verbosity) {}

    // Generates `document` into options.out as the options ask. Lines
    // for the user go to standard output meanwhile. Throws InputError (exit 2) for bad input,
    // a damaged record or files that are not the command's to overwrite, GenerationError
    // (exit 1) when a step fails; nothing is changed then.
    ProjectOutcome generate(const DesignReader& document) const;

private:
    struct Change {
        std::string name;
        std::optional<std::string> yours;  // the file now; nothing: absent
        std::optional<std::string> next;   // what the run writes; nothing: removes it
    };
    struct Plan {
        std::vector<Change> changes;
        std::vector<std::string> overwritten;  // user files in the way of a generated one
        std::vector<std::string> kept;
        std::vector<FileConflict> conflicts;
    };

    // The changes in the order of `names`, the generated files' order.
    Plan plan(const OutputFolder& output, const ProjectRecord& record,
        const std::vector<std::string>& names, const ProjectRecord::Files& generated) const;
    void mergeOne(const OutputFolder& output, const ProjectRecord& record, const std::string& name,
        const std::string& design, Plan& plan) const;
    void checkOverwrites(const OutputFolder& output, const ProjectRecord& record,
        const ProjectRecord::Files& generated, const Plan& plan) const;
    // What the new record keeps besides the generated files.
    struct Source {
        const std::string& design;
        const std::vector<std::string>& inputs;
    };

    // The whole design replayed into `fresh`, the preview written when one is given.
    SplicedGeneration::Files replayWhole(const DesignReader& document,
        const std::filesystem::path& fresh, const std::string& finalFolder,
        const PreviewFile* preview) const;
    // Whether the record, made with these inputs, may stand for a replay of what did not change:
    // nothing asks for what only a whole replay gives.
    bool maySplice(const ProjectRecord& record, const std::vector<std::string>& inputs) const;
    // A preview, a trace or the verbose report.
    bool asksForAReplay() const;
    // Whether a replay would change nothing: the record, of format 2, holds this design's bytes
    // and these inputs, and every recorded file in the project is as recorded.
    bool upToDate(const OutputFolder& output, const ProjectRecord& record,
        const DesignReader& document, const std::vector<std::string>& inputs) const;
    // Commits the plan with the new record and the preview, and fills in what it wrote.
    void commit(OutputFolder& output, const Plan& planned, const ProjectRecord::Files& generated,
        const Source& source, PreviewFile* preview, ProjectOutcome& outcome) const;
    // Refuses a folder without a record that holds files besides the design document.
    void checkForeignFolder(
        const OutputFolder& output, const ProjectRecord::Files& generated, const Plan& plan) const;

    // Sets the merge library up for the rest of the run, at the first merge or diff: a run that
    // needs neither (a fresh project, files only the design changed) never loads it.
    void setUpMerges() const;

    CommandOptions options_;
    const AddOnLoader& addOns_;
    const Report report_;
    mutable std::optional<GitLibrary> git_;
};

#endif
