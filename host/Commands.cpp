#include "Commands.h"

#include "AddOnLoader.h"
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
        report.report("skipped " + failure.path.string() + ": " + failure.reason);
}

}  // namespace

int Commands::listAddOns(const CommandOptions& options) {
    TraceRedirect report(options.trace);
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

int Commands::generate(const DesignDocument& document, const CommandOptions& options) {
    std::optional<PreviewFile> preview;
    if (!options.preview.empty())
        preview.emplace(options.preview, options.out);
    OutputFolder output(options.out, options.force);
    std::string traceFile =
        options.trace.empty() ? (output.staging() / kTraceFileName).string() : options.trace;
    TraceRedirect report(traceFile);
    AddOnLoader loader(AddOnLoader::chooseFolders(options.addOns));
    for (const auto& addOn : loader.addOns())
        report.report("loaded " + addOn->kind() + " from " + addOn->path().string());
    reportFailures(loader, report);
    document.checkKinds(loader.kinds());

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
        report.report("trace in " + (output.target() / kTraceFileName).string());
    return 0;
}
