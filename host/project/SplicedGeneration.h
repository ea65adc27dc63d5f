#ifndef KORVALINT_SPLICED_GENERATION_H
#define KORVALINT_SPLICED_GENERATION_H

// Regenerates a design from the record of the last generation when only some of its
// components changed: those components are generated alone, as they were and as they are, and
// each run of lines that changed between the two replaces the one place where the recorded
// files hold it. That equals a whole run only where every component's code is lines of its own
// (its kind's property table declares it) placed at the skeletons' marker lines, so it is
// tried only when the container, the program and the window stayed, every component is placed
// in the container without a drag, the components kept their kinds, names and order, and at
// most half of them changed; a changed run found in no place or in two, or lines added where
// none stood, gives nothing either, and the caller then runs the whole design.
#include "DesignReader.h"
#include "ProjectRecord.h"
#include "Report.h"

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

class AddOnLoader;
class ReplaySession;

class SplicedGeneration {
public:
    struct Files {
        std::vector<std::string> names;  // in the order a whole run gives them
        ProjectRecord::Files content;
    };

    // `finalFolder` is handed to each component's Generate, as a whole run does.
    SplicedGeneration(const DesignReader& document, const AddOnLoader& addOns,
        std::string finalFolder, const Report& report);

    // The files a whole run of the document would generate, from `record` (intact, made with the
    // run's own inputs) and the changed components generated in `scratch`, an empty folder;
    // nothing when they cannot be shown equal.
    std::optional<Files> from(const ProjectRecord& record, const std::filesystem::path& scratch);

private:
    // The indices of the components of the document `now` that differ from those of `before`;
    // nothing when anything else differs, or a component is dragged or holds others.
    static std::optional<std::vector<std::size_t>> changed(
        const DesignReader::Json& before, const DesignReader::Json& now);
    bool ownCodeOnly() const;
    // Generates the components `part` of `document` alone into `folder`, replayed in `session`;
    // the files' names.
    std::vector<std::string> generatePart(const DesignReader::Json& document,
        const std::vector<std::size_t>& part, const std::filesystem::path& folder,
        ReplaySession& session);

    const DesignReader& document_;
    const AddOnLoader& addOns_;
    std::string finalFolder_;
    const Report& report_;
};

#endif
