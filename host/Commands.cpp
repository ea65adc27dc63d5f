/*
 * Carries out the subcommands and gives back their exit status. Listing loads the add-ons itself
 * and prints them through a TraceRedirect, which is built before the loader and so outlives it.
 * Generating leaves the work to ProjectGenerator and the status to OutcomeReport.
 */
#include "Commands.h"

#include "AddOnLoader.h"
#include "DesignDocument.h"
#include "HostText.h"
#include "OutcomeReport.h"
#include "ProjectGenerator.h"
#include "TraceRedirect.h"

namespace {

void reportFailures(const AddOnLoader& loader, const TraceRedirect& report) {
    for (const AddOnFailure& failure : loader.failures())
        report.detail("skipped " + failure.path.string() + ": " + failure.reason);
}

}  // namespace

int Commands::listAddOns(const CommandOptions& options) {
    // The listing is the command's whole answer, failures included.
    TraceRedirect report(options.trace, Verbosity::verbose);
    AddOnLoader loader(AddOnLoader::chooseFolders(options.addOns));
    std::vector<std::string> folders;
    for (const auto& folder : loader.folders())
        folders.push_back(folder.string());
    report.report("add-ons in " + joined(folders) + ":");
    for (const auto& addOn : loader.addOns()) {
        report.report(addOn->path().filename().string() + " (" + addOn->path().string() + ")");
        for (std::size_t i = 0; i < addOn->texts().size(); i++) {
            std::string label = LoadedAddOn::kTextLabels[i];
            // The padding starts each text in the same column: a label of 4 characters gets 10
            // spaces. A label must not exceed 14 characters, because the subtraction is unsigned.
            report.report(
                "  " + label + ":" + std::string(14 - label.size(), ' ') + addOn->texts()[i]);
        }
    }
    if (loader.addOns().empty())
        report.report("(none)");
    reportFailures(loader, report);
    // Skipped files and an empty list do not change the status; they are part of the answer.
    return 0;
}

int Commands::generate(const DesignDocument& document, const CommandOptions& options) {
    return OutcomeReport::print(ProjectGenerator(options).generate(document), options.verbosity);
}
