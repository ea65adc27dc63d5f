/*
 * Brings a project folder up to a new design while keeping the user's edits. `generate` compares
 * the folder with its record and stops early when nothing differs; otherwise it obtains the
 * generated files, by splicing or by a whole replay, and has `plan` merge each one with the user's
 * file and the recorded base. The plan only collects changes in memory, and `checkOverwrites` may
 * refuse it before any project file is touched. Then the changes become either a diff or one
 * commit.
 */
#include "ProjectUpdate.h"

#include "AddOnLoader.h"
#include "DesignReader.h"
#include "DiffScratch.h"
#include "FileText.h"
#include "GenerationError.h"
#include "GenerationInputs.h"
#include "GitLibrary.h"
#include "HostText.h"
#include "InputError.h"
#include "OutputFolder.h"
#include "PreviewFile.h"
#include "ProjectCommit.h"
#include "SplicedGeneration.h"
#include "StagedGeneration.h"
#include "UnifiedDiff.h"

#include <SyncScope.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <system_error>
#include <unistd.h>

namespace fs = std::filesystem;

namespace {

constexpr const char* kBanner = "Generated Code By Korvalint";

// The folder the command runs from: the installation's prefix, or the build tree.
fs::path installationFolder() {
    std::error_code error;
    // Two steps up from the executable: /opt/tool/bin/run gives /opt/tool.
    return fs::read_symlink("/proc/self/exe", error).parent_path().parent_path();
}

// A folder of the run's own, removed with what it holds at the end of the run.
class ScratchFolder {
public:
    explicit ScratchFolder(fs::path path) : path_(std::move(path)) {
        std::error_code error;
        // A run that was killed could not clean up, so its leftovers go first. create_directories
        // returns false for a folder that already exists, so a removal that failed ends in the
        // exception as well.
        fs::remove_all(path_, error);
        if (!fs::create_directories(path_, error))
            throw GenerationError(path_.string() + ": cannot create: " + error.message());
    }
    ScratchFolder(const ScratchFolder&) = delete;
    ScratchFolder& operator=(const ScratchFolder&) = delete;
    ~ScratchFolder() {
        std::error_code ignored;
        fs::remove_all(path_, ignored);
    }
    const fs::path& path() const { return path_; }

private:
    fs::path path_;
};

// The user's file at `path`: nothing when no regular file is there; throws InputError when one
// is there but cannot be read, which must not pass for an empty file.
std::optional<std::string> userText(const fs::path& path) {
    std::error_code error;
    if (!fs::is_regular_file(path, error))
        return std::nullopt;
    // This open exists for its errno, which tells the user why the file cannot be read; `fileText`
    // below reports only that it failed.
    const int fd = open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0)
        throw InputError(path.string() + ": cannot be read (" + std::strerror(errno) +
                         "); nothing was written");
    close(fd);
    std::optional<std::string> text = fileText(path);
    if (!text)
        throw InputError(path.string() + ": cannot be read; nothing was written");
    return text;
}

// The line, from 1, of the first NUL byte in `text`; 0 when there is none.
int nulLine(const std::string& text) {
    const std::size_t nul = text.find('\0');
    if (nul == std::string::npos)
        return 0;
    // Counts the line breaks before the NUL: in "a", newline, "b", NUL there is one, so the answer
    // is 2. As lines start at 1, 0 is free to mean none.
    return 1 + static_cast<int>(std::count(text.begin(), text.begin() + nul, '\n'));
}

}  // namespace

ProjectOutcome ProjectUpdate::generate(const DesignReader& document) const {
    const bool writing = !options_.diff;
    std::optional<PreviewFile> preview;
    // A diff run makes no preview, even when one is asked for.
    if (!options_.preview.empty() && writing)
        preview.emplace(options_.preview);
    std::vector<fs::path> guarded = addOns_.folders();
    guarded.push_back(installationFolder());
    OutputFolder output(
        options_.out, guarded, writing, [this](const std::string& line) { report_.report(line); });
    ProjectOutcome outcome;
    outcome.folder = output.target();
    const ProjectRecord record(output.recordFolder());
    // Appending an empty component adds the trailing slash: /home/me/app becomes /home/me/app/.
    const std::string finalFolder = (output.target() / "").string();
    const std::vector<std::string> inputs =
        GenerationInputs::of(document.design(), addOns_, finalFolder);
    // A diff run does not take this way out. The outcome counts as committed although its lists
    // stay empty.
    if (writing && upToDate(output, record, document, inputs)) {
        outcome.committed = true;
        return outcome;
    }
    // Reported after the early return, so an up-to-date run says nothing about add-ons.
    for (const auto& addOn : addOns_.addOns())
        report_.detail("loaded " + addOn->kind() + " from " + addOn->path().string());
    for (const AddOnFailure& failure : addOns_.failures())
        report_.detail("skipped " + failure.path.string() + ": " + failure.reason);

    std::optional<DiffScratch> diffScratch;
    // A diff run generates into a scratch place outside the record folder. It is declared before
    // `fresh`, so it is destroyed after it.
    if (!writing)
        diffScratch.emplace();
    ScratchFolder fresh(
        writing ? output.recordFolder() / ProjectRecord::kStagingName : diffScratch->path());
    std::optional<SplicedGeneration::Files> files;
    if (writing && maySplice(record, inputs))
        files = SplicedGeneration(document, addOns_, finalFolder, report_)
                    .from(record, fresh.path() / "part");
    // Splicing may give no result; the whole replay then stands in for it, as it does when
    // splicing was not allowed.
    if (!files)
        files = replayWhole(document, fresh.path(), finalFolder, preview ? &*preview : nullptr);
    const std::vector<std::string>& names = files->names;
    const ProjectRecord::Files& generated = files->content;
    std::fflush(stdout);

    const Plan planned = plan(output, record, names, generated);
    // Runs for a diff too, so a diff is refused in the same cases as the generation it previews.
    checkOverwrites(output, record, generated, planned);
    outcome.conflicts = planned.conflicts;
    for (const std::string& name : planned.kept)
        outcome.orphaned.push_back(output.target() / name);
    if (!writing) {
        // Planning sets up the library only when it merges something, but the diff may need it for
        // files that were merely replaced or added.
        if (!planned.changes.empty())
            setUpMerges();
        for (const Change& change : planned.changes)
            outcome.diff +=
                UnifiedDiff::between(change.yours, change.next.value_or(""), change.name);
    } else if (outcome.conflicts.empty() || options_.conflictMarkers) {
        commit(output, planned, generated, {document.text(), inputs}, preview ? &*preview : nullptr,
            outcome);
    }
    return outcome;
}

SplicedGeneration::Files ProjectUpdate::replayWhole(const DesignReader& document,
    const fs::path& fresh, const std::string& finalFolder, const PreviewFile* preview) const {
    SplicedGeneration::Files files;
    {
        // The fresh files are only read back for the merge: the framework's writers mark them
        // instead of flushing every line; the commit is what makes the project durable.
        TSyncScope once;
        files.names = StagedGeneration(document, addOns_, fresh, finalFolder, report_,
            preview
                ? std::optional<StagedGeneration::Preview>({preview->staging(), preview->target()})
                : std::nullopt)
                          .run();
        // The writers may have held bytes back until here; a failure leaves the files wrong.
        if (once.WriteHeld() != B_OK)
            throw GenerationError(fresh.string() + ": cannot write the generated files");
    }
    for (const std::string& name : files.names)
        files.content[name] = fileText(fresh / name).value_or("");
    return files;
}

void ProjectUpdate::setUpMerges() const {
    // Built on first need and kept for the object's life; further calls do nothing.
    if (!git_)
        git_.emplace();
}

bool ProjectUpdate::maySplice(
    const ProjectRecord& record, const std::vector<std::string>& inputs) const {
    // The inputs must agree in content and order. A format 1 record has none, so it leads to a
    // whole replay unless this run has none either.
    return !asksForAReplay() && record.state() == ProjectRecord::State::Intact &&
           record.inputs() == inputs;
}

bool ProjectUpdate::asksForAReplay() const {
    // A preview, a trace or the verbose report asks for what only a whole replay gives.
    return !options_.preview.empty() || !options_.trace.empty() ||
           options_.verbosity == Verbosity::verbose;
}

bool ProjectUpdate::upToDate(const OutputFolder& output, const ProjectRecord& record,
    const DesignReader& document, const std::vector<std::string>& inputs) const {
    // Builds on the conditions for splicing, so a request for a preview, a trace or the verbose
    // report always generates.
    if (!maySplice(record, inputs) || record.design() != document.text())
        return false;
    for (const auto& [name, content] : record.generated()) {
        // A file the user edited or deleted differs from its recorded text, and the run then goes
        // through the merge.
        if (fileText(output.target() / name) != content)
            return false;
    }
    return true;
}

void ProjectUpdate::commit(OutputFolder& output, const Plan& planned,
    const ProjectRecord::Files& generated, const Source& source, PreviewFile* preview,
    ProjectOutcome& outcome) const {
    // Everything is staged before `decide`. If staging or `decide` throws, neither `keep` nor
    // `handOver` runs, and the project files are untouched.
    ProjectCommit commit(output.target());
    for (const Change& change : planned.changes) {
        if (change.next)
            commit.write(change.name, *change.next, change.yours);
        else
            commit.remove(change.name, change.yours.value_or(""));
    }
    if (preview)
        commit.movePreview(preview->staging(), preview->target());
    // Records the generated texts, not the merged ones: the next merge must see the user's edits
    // as differences from them.
    commit.record(generated, source.design, source.inputs);
    commit.decide();
    // These follow the decision, which can still fail, and precede `apply`, so a move that fails
    // there cannot skip them.
    output.keep();
    if (preview)
        preview->handOver();
    const std::vector<std::string> keptByUser = commit.apply();
    outcome.committed = true;
    for (const Change& change : planned.changes) {
        const fs::path path = output.target() / change.name;
        // A file the user changed after it was planned was left alone by `apply`, and must not be
        // reported as written or removed.
        if (std::find(keptByUser.begin(), keptByUser.end(), change.name) != keptByUser.end())
            outcome.kept.push_back(path);
        else
            (change.next ? outcome.written : outcome.removed).push_back(path);
    }
    if (preview)
        outcome.written.push_back(preview->target());
}

ProjectUpdate::Plan ProjectUpdate::plan(const OutputFolder& output, const ProjectRecord& record,
    const std::vector<std::string>& names, const ProjectRecord::Files& generated) const {
    Plan plan;
    // Each of `names` must have its text in `generated`; `at` throws for one that has not.
    for (const std::string& name : names)
        mergeOne(output, record, name, generated.at(name), plan);
    // Generated last time, not now: gone unless the user changed it, which makes it theirs.
    for (const auto& [name, base] : record.generated()) {
        if (generated.count(name))
            continue;
        std::optional<std::string> yours = userText(output.target() / name);
        // Three cases: unchanged since the last generation, it is removed; changed, it is kept and
        // reported; already deleted by the user, neither happens.
        if (yours == base)
            plan.changes.push_back({name, yours, std::nullopt});
        else if (yours)
            plan.kept.push_back(name);
    }
    return plan;
}

// Chooses between the recorded base, the user's file and the new design. Without a base the design
// wins, and a differing user file is noted as overwritten. With base "a", yours "a" and design "b"
// the result is plainly "b"; with yours "c" all three go through the merge.
void ProjectUpdate::mergeOne(const OutputFolder& output, const ProjectRecord& record,
    const std::string& name, const std::string& design, Plan& plan) const {
    const fs::path path = output.target() / name;
    const std::optional<std::string> yours = userText(path);
    auto base = record.generated().find(name);
    std::string next = design;
    if (base == record.generated().end()) {
        if (yours && *yours != design)
            plan.overwritten.push_back(name);
    } else if (base->second == design) {
        return;  // the design changes nothing here: the user's file, or its absence, stays
    } else if (yours != base->second) {
        // Lines are merged: a NUL byte (UTF-16 text, a binary file) would merge into nothing.
        if (int line = yours ? nulLine(*yours) : 0)
            throw InputError(path.string() + ":" + std::to_string(line) +
                             ": holds a NUL byte, so it is not text that the merge can keep "
                             "(save it as UTF-8, or move it away, and rerun); nothing was written");
        // A file the user deleted merges as an empty one: the design's change to it conflicts.
        setUpMerges();
        try {
            TextMerge merge(base->second, yours.value_or(""), design);
            next = merge.merged();
            // Conflicts are collected rather than thrown, so one run can report those of all
            // files.
            for (const MergeConflict& conflict : merge.conflicts())
                plan.conflicts.push_back({path, conflict});
        } catch (const GenerationError& error) {
            // The merge knows only texts, so the file's path is added to its message here.
            throw GenerationError(path.string() + ": " + error.what());
        }
    }
    // A missing file differs even from an empty text, so an empty generated file is still created.
    // A user's file that already equals the result needs no change.
    if (next != yours)
        plan.changes.push_back({name, yours, next});
}

void ProjectUpdate::checkOverwrites(const OutputFolder& output, const ProjectRecord& record,
    const ProjectRecord::Files& generated, const Plan& plan) const {
    // With force neither the damaged record nor the overwritten files stop the run; conflicts are
    // still handled by `generate`.
    if (options_.force)
        return;
    const std::string overwriting =
        plan.overwritten.empty() ? "" : "overwrite " + joined(plan.overwritten);
    // Refused even when nothing would be overwritten. A damaged record gives no bases, so every
    // existing file that differs from the design counts as overwritten.
    if (record.state() == ProjectRecord::State::Damaged)
        throw InputError(output.recordFolder().string() +
                         ": the record of the last generation is damaged: " + record.damage() +
                         "; restore it from a copy, or rerun with --force" +
                         (overwriting.empty() ? "" : " to " + overwriting) +
                         " with the new design (changes made in them are lost)");
    if (record.state() == ProjectRecord::State::Intact) {
        if (!plan.overwritten.empty())
            throw InputError(output.target().string() + ": generating would overwrite " +
                             joined(plan.overwritten) +
                             ", which the last generation did not write (--force overwrites " +
                             "them)");
        return;
    }
    // Only a folder without a record gets here.
    checkForeignFolder(output, generated, plan);
}

void ProjectUpdate::checkForeignFolder(
    const OutputFolder& output, const ProjectRecord::Files& generated, const Plan& plan) const {
    const std::string folder = output.target().string();
    const std::string recordFolder = output.recordFolder().string();
    const std::string overwriting =
        plan.overwritten.empty() ? "" : "overwrite " + joined(plan.overwritten);
    // The design document kept in the folder it is generated into does not make it foreign.
    std::vector<std::string> foreign = output.userEntries();
    std::error_code error;
    std::erase_if(foreign, [&](const std::string& name) {
        return !options_.design.empty() &&
               fs::equivalent(output.target() / name, options_.design, error);
    });
    // A folder with no entries besides the design can take the project without a question.
    if (foreign.empty())
        return;
    bool generatedBefore = false;
    // Looks only at names generated now: one existing file with the banner is enough to take the
    // folder for an earlier project that lost its record.
    for (const auto& entry : generated) {
        std::optional<std::string> there = fileText(output.target() / entry.first);
        generatedBefore |= there && there->find(kBanner) != std::string::npos;
    }
    if (generatedBefore)
        throw InputError(folder + ": holds a generated project whose record " + recordFolder +
                         " is missing; restore it from a copy, or rerun with --force" +
                         (overwriting.empty() ? "" : " to " + overwriting) +
                         " with the new design (changes made in them are lost)");
    // Files without the banner are taken as the user's own. The run is refused even when no name
    // collides, and the message tells the two cases apart.
    throw InputError(folder + ": holds files but no record of a generation (" + recordFolder +
                     "); " +
                     (plan.overwritten.empty()
                             ? "nothing in it would be overwritten (--force writes the project "
                               "beside them)"
                             : "it would " + overwriting +
                                   " (--force overwrites exactly those and keeps the rest)"));
}
