/*
 * Turns a ProjectOutcome into messages and an exit status. The diff and the file lines go to the
 * report's stream, which is flushed and checked before the orphan warnings and the conflicts go to
 * standard error. Conflicts take one of two forms, depending on whether the outcome was committed:
 * a pointer to the markers in the file, or both sides printed in full.
 */
#include "OutcomeReport.h"

#include "HostText.h"

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <stdexcept>
#include <string>

namespace {

constexpr const char* kOverlap = "conflict: your lines and the design's change overlap";

std::string counted(std::size_t count, const char* word) {
    return std::to_string(count) + " " + word + (count == 1 ? "" : "s");
}

}  // namespace

int OutcomeReport::print(const ProjectOutcome& outcome, const Report& report) {
    std::fputs(outcome.diff.c_str(), report.out());
    printFiles(outcome, report);
    // Output is buffered, so a full disk may show up only at the flush, while ferror remembers an
    // earlier write that failed. Throwing here skips the warnings and conflicts below.
    if (std::fflush(report.out()) != 0 || std::ferror(report.out()))
        throw std::runtime_error(
            std::string("cannot write the report to standard output: ") + std::strerror(errno));
    // Said whatever the verbosity: the user's code there is no longer built.
    for (const auto& file : outcome.orphaned)
        std::fprintf(stderr,
            "korvalint: warning: kept %s as you have it, but the design no longer generates it: "
            "the generated makefile no longer lists it, so its code is not compiled unless you "
            "list it yourself\n",
            file.c_str());
    printConflicts(outcome);
    return outcome.conflicts.empty() ? 0 : 1;
}

void OutcomeReport::printFiles(const ProjectOutcome& outcome, const Report& report) {
    for (const auto& file : outcome.written)
        report.report("wrote " + file.string());
    for (const auto& file : outcome.removed)
        report.report("removed " + file.string() + ", which the design no longer generates");
    for (const auto& file : outcome.kept)
        report.report("kept " + file.string() + " as you have it");
    // Without the committed test, a run that held its changes back because of conflicts would be
    // called up to date.
    if (outcome.committed && outcome.written.empty() && outcome.removed.empty())
        report.report(outcome.folder.string() + ": up to date");
}

void OutcomeReport::printConflicts(const ProjectOutcome& outcome) {
    if (outcome.conflicts.empty())
        return;
    const bool marked = outcome.committed;
    std::vector<std::string> files;
    for (const FileConflict& entry : outcome.conflicts) {
        const MergeConflict& conflict = entry.conflict;
        // A file with several conflicts is named once in the closing line, while the count is of
        // conflicts: two in one file and one in another read as 3 conflicts and two names.
        if (std::find(files.begin(), files.end(), entry.file.string()) == files.end())
            files.push_back(entry.file.string());
        if (marked) {
            std::fprintf(stderr, "%s:%d: %s; settle it between the markers\n", entry.file.c_str(),
                conflict.markerLine, kOverlap);
            continue;
        }
        // Nothing was written in this case, so the position is yoursLine rather than markerLine.
        // No line break is added after either side: a non-empty text must end with its own for the
        // next marker to start a line.
        std::fprintf(stderr, "%s:%d: %s\n", entry.file.c_str(), conflict.yoursLine, kOverlap);
        std::fprintf(stderr, "<<<<<<< %s\n%s=======\n%s>>>>>>> %s\n", TextMerge::kYoursLabel,
            conflict.yours.c_str(), conflict.design.c_str(), TextMerge::kDesignLabel);
    }
    const std::string names = joined(files);
    const std::string count = counted(outcome.conflicts.size(), "conflict");
    if (marked)
        std::fprintf(stderr,
            "korvalint: %s written between markers into %s; settle them, then "
            "generate again\n",
            count.c_str(), names.c_str());
    else
        std::fprintf(stderr,
            "korvalint: %s in %s; nothing was written (--conflict=markers "
            "writes them into the files, --diff shows the whole change)\n",
            count.c_str(), names.c_str());
}
