/*
 * Generates a design into a staging folder, commits it and returns the final paths. The Generator
 * gets both the staging folder it writes to and the target's path, to which the empty component
 * adds a trailing separator.
 */
#include "ProjectGeneration.h"

#include "DesignDocument.h"
#include "Generator.h"
#include "OutputFolder.h"

#include "AddOnLoader.h"

std::vector<std::string> ProjectGeneration::generateInto(const DesignDocument& document,
    const AddOnLoader& addOns, const std::filesystem::path& folder, const TraceRedirect& report) {
    // Comes before the OutputFolder, whose constructor already creates folders on disk.
    document.checkKinds(addOns.kinds());
    OutputFolder output(folder, true);
    std::vector<std::string> files =
        Generator(document, addOns, output.staging(), (output.target() / "").string(), report)
            .run();
    output.commit();
    for (std::string& file : files)
        file = (output.target() / file).string();
    return files;
}
