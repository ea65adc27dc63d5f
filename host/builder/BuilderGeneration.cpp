/*
 * Generates a project from a checked design and puts the outcome into one sentence for the user.
 * Errors in the design throw before ProjectUpdate runs; after that, conflicts and a finished
 * generation each get their own wording.
 */
#include "BuilderGeneration.h"

#include "AddOnLoader.h"
#include "DesignChecker.h"
#include "HostText.h"
#include "InputError.h"
#include "ProjectUpdate.h"

#include <filesystem>
#include <vector>

namespace {

// Only the file names are listed, without their folders.
std::string namesOf(const std::vector<std::filesystem::path>& files) {
    std::vector<std::string> names;
    for (const std::filesystem::path& file : files)
        names.push_back(file.filename().string());
    return joined(names);
}

}  // namespace

std::string BuilderGeneration::generateInto(
    const DesignReader& document, const AddOnLoader& addOns, CommandOptions options) {
    {
        // Before anything is written, as generate checks.
        DesignChecker checker(document, addOns);
        // Gathers every error so that the user sees them together, unlike BuilderFile::firstError,
        // which stops at one. Warnings do not hold up generation.
        std::vector<std::string> errors;
        for (const DesignProblem& problem : checker.problems()) {
            if (!problem.warning)
                errors.push_back(checker.line(problem));
        }
        if (!errors.empty())
            throw InputError(joined(errors));
    }
    // The outcome is the alert's; a quiet report writes nothing.
    options.verbosity = Verbosity::quiet;
    const ProjectOutcome outcome = ProjectUpdate(options, addOns, stdout).generate(document);
    // Appended piece by piece: GCC 12 at -O3 warns falsely on a literal + a temporary.
    std::string text;
    // Conflicts end the report early, so the lists of files below are told only for a run without
    // them. A place reads like "Main.cpp:42", with the line number in the user's own text.
    if (!outcome.conflicts.empty()) {
        std::vector<std::string> places;
        for (const FileConflict& conflict : outcome.conflicts) {
            std::string place = conflict.file.filename().string();
            place += ":";
            place += std::to_string(conflict.conflict.yoursLine);
            places.push_back(std::move(place));
        }
        text = "The design's changes meet yours in ";
        text += joined(places);
        text += outcome.committed ? "; they stand between conflict markers there."
                                  : "; nothing was written.";
        return text;
    }
    text = "Generated ";
    text += outcome.folder.string();
    text += ": wrote ";
    text += namesOf(outcome.written);
    // Each optional part brings its own leading semicolon, so any of them can be left out and the
    // sentence still ends in a single full stop.
    if (!outcome.kept.empty()) {
        text += "; kept your ";
        text += namesOf(outcome.kept);
    }
    if (!outcome.removed.empty()) {
        text += "; removed ";
        text += namesOf(outcome.removed);
    }
    if (!outcome.orphaned.empty()) {
        text += "; kept your ";
        text += namesOf(outcome.orphaned);
        text += ", which the design no longer generates: the makefile no longer builds it";
    }
    return text + ".";
}
