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

int OutcomeReport::print(const ProjectOutcome& outcome, Verbosity verbosity) {
    std::fputs(outcome.diff.c_str(), stdout);
    if (verbosity != Verbosity::quiet)
        printFiles(outcome);
    if (std::fflush(stdout) != 0 || std::ferror(stdout))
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

void OutcomeReport::printFiles(const ProjectOutcome& outcome) {
    for (const auto& file : outcome.written)
        std::printf("wrote %s\n", file.c_str());
    for (const auto& file : outcome.removed)
        std::printf("removed %s, which the design no longer generates\n", file.c_str());
    for (const auto& file : outcome.kept)
        std::printf("kept %s as you have it\n", file.c_str());
    if (outcome.committed && outcome.written.empty() && outcome.removed.empty())
        std::printf("%s: up to date\n", outcome.folder.c_str());
    if (!outcome.trace.empty())
        std::printf("wrote %s\n", outcome.trace.c_str());
}

void OutcomeReport::printConflicts(const ProjectOutcome& outcome) {
    if (outcome.conflicts.empty())
        return;
    const bool marked = outcome.committed;
    std::vector<std::string> files;
    for (const FileConflict& entry : outcome.conflicts) {
        const MergeConflict& conflict = entry.conflict;
        if (std::find(files.begin(), files.end(), entry.file.string()) == files.end())
            files.push_back(entry.file.string());
        if (marked) {
            std::fprintf(stderr, "%s:%d: %s; settle it between the markers\n", entry.file.c_str(),
                conflict.markerLine, kOverlap);
            continue;
        }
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
