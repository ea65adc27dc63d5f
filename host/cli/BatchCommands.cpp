/*
 * Runs the add-ons, check and generate subcommands, each with a loader of its own over the chosen
 * folders. check and generate share reportProblems as their gate: it prints the problems, and a
 * single error makes the status kExitBadInput. Past that gate generate hands the design to
 * ProjectUpdate, and OutcomeReport turns the outcome into the exit status.
 */
#include "BatchCommands.h"

#include "AddOnLoader.h"
#include "DesignChecker.h"
#include "DesignReader.h"
#include "HostText.h"
#include "OutcomeReport.h"
#include "ProjectUpdate.h"
#include "Report.h"

namespace {

void reportFailures(const AddOnLoader& loader, const Report& report) {
    for (const AddOnFailure& failure : loader.failures())
        report.detail("skipped " + failure.path.string() + ": " + failure.reason);
}

// Prints the design's problems; false when one is an error.
bool reportProblems(const DesignReader& document, const AddOnLoader& loader) {
    DesignChecker checker(document, loader);
    bool accepted = true;
    for (const DesignProblem& problem : checker.problems()) {
        std::fprintf(stderr, "korvalint: %s\n", checker.line(problem).c_str());
        // Once false, accepted stays false, so a warning after an error does not clear it; the
        // loop runs on so that the user sees all the problems at once.
        accepted = accepted && problem.warning;
    }
    return accepted;
}

}  // namespace

int BatchCommands::listAddOns(const CommandOptions& options, std::FILE* out) {
    // The listing is the command's whole answer, failures included.
    const Report report(out, Verbosity::verbose);
    AddOnLoader loader(AddOnLoader::chooseFolders(options.addOns));
    std::vector<std::string> folders;
    for (const auto& folder : loader.folders())
        folders.push_back(folder.string());
    report.report("add-ons in " + joined(folders) + ":");
    for (const auto& addOn : loader.addOns()) {
        report.report(addOn->path().filename().string() + " (" + addOn->path().string() + ")");
        for (std::size_t i = 0; i < addOn->texts().size(); i++) {
            std::string label = LoadedAddOn::kTextLabels[i];
            // Label, colon and padding fill 15 columns: a label of 7 letters gets 7 spaces. Labels
            // must stay within 14 letters, as the subtraction is unsigned.
            report.report(
                "  " + label + ":" + std::string(14 - label.size(), ' ') + addOn->texts()[i]);
        }
    }
    if (loader.addOns().empty())
        report.report("(none)");
    reportFailures(loader, report);
    // Add-ons that failed to load are part of the listing and do not change the status.
    return 0;
}

int BatchCommands::check(const DesignReader& document, const CommandOptions& options) {
    AddOnLoader loader(AddOnLoader::chooseFolders(options.addOns));
    return reportProblems(document, loader) ? 0 : kExitBadInput;
}

int BatchCommands::generate(
    const DesignReader& document, const CommandOptions& options, std::FILE* out) {
    const AddOnLoader loader(AddOnLoader::chooseFolders(options.addOns));
    // Before anything is written, so that a refused design leaves nothing behind.
    if (!reportProblems(document, loader))
        return kExitBadInput;
    return OutcomeReport::print(
        ProjectUpdate(options, loader, out).generate(document), Report(out, options.verbosity));
}
