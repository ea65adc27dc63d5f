#include "Commands.h"

#include "AddOnLoader.h"
#include "DesignChecker.h"
#include "DesignDocument.h"
#include "Generator.h"
#include "HostText.h"
#include "OutputFolder.h"
#include "PreviewFile.h"
#include "TraceRedirect.h"

#include <cstdio>
#include <optional>

namespace {

void reportFailures(const AddOnLoader& loader, const TraceRedirect& report) {
    for (const AddOnFailure& failure : loader.failures())
        report.detail("skipped " + failure.path.string() + ": " + failure.reason);
}

// Prints the design's problems; false when one is an error. The components the check makes
// trace to `trace`, as the command's own components do.
bool reportProblems(
    const DesignDocument& document, const AddOnLoader& loader, const std::string& trace) {
    TraceRedirect redirect(trace);
    DesignChecker checker(document, loader);
    bool accepted = true;
    for (const DesignProblem& problem : checker.problems()) {
        std::fprintf(stderr, "korvalint: %s\n", checker.line(problem).c_str());
        accepted = accepted && problem.warning;
    }
    return accepted;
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
            report.report(
                "  " + label + ":" + std::string(14 - label.size(), ' ') + addOn->texts()[i]);
        }
    }
    if (loader.addOns().empty())
        report.report("(none)");
    reportFailures(loader, report);
    return 0;
}

int Commands::check(const DesignDocument& document, const CommandOptions& options) {
    AddOnLoader loader(AddOnLoader::chooseFolders(options.addOns));
    return reportProblems(document, loader, options.trace) ? 0 : kExitBadInput;
}

int Commands::generate(const DesignDocument& document, const CommandOptions& options) {
    AddOnLoader loader(AddOnLoader::chooseFolders(options.addOns));
    // Before the output folder exists, so that a refused design leaves nothing behind.
    if (!reportProblems(document, loader, options.trace == "-" ? "-" : ""))
        return kExitBadInput;
    std::optional<PreviewFile> preview;
    if (!options.preview.empty())
        preview.emplace(options.preview, options.out);
    OutputFolder output(options.out, options.force);
    std::string traceFile =
        options.trace.empty() ? (output.staging() / kTraceFileName).string() : options.trace;
    TraceRedirect report(traceFile, options.verbosity);
    for (const auto& addOn : loader.addOns())
        report.detail("loaded " + addOn->kind() + " from " + addOn->path().string());
    reportFailures(loader, report);

    std::vector<std::string> files = Generator(document, loader, output.staging(),
        (output.target() / "").string(), report, preview ? &*preview : nullptr)
                                         .run();
    std::fflush(stdout);
    output.commit();
    if (preview)
        preview->commit();
    for (const std::string& file : files)
        report.report("wrote " + (output.target() / file).string());
    if (preview)
        report.report("wrote " + preview->target().string());
    if (options.trace.empty())
        report.report("wrote " + (output.target() / kTraceFileName).string());
    return 0;
}
