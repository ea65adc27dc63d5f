#ifndef KORVALINT_STAGED_GENERATION_H
#define KORVALINT_STAGED_GENERATION_H

// Runs a design from start to end into a staging folder: writes the skeletons, places, edits
// and drags every component in a design session, then has each component generate its code
// and registers the container's source in the makefile.
#include "Report.h"

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

class AddOnLoader;
class DesignReader;
struct Design;
class ReplaySession;
class TSkeletonWriter;
class TComponent;

class StagedGeneration {
public:
    // Where the design window's picture goes: written at `staging`, named by `target` when the
    // write fails.
    struct Preview {
        std::filesystem::path staging;
        std::filesystem::path target;
    };

    // `folder` is where the files go now; `finalFolder` the path handed to each component's
    // Generate, where the project will stand; `preview`, when given, receives the design window's
    // picture once every component is placed.
    StagedGeneration(const DesignReader& document, const AddOnLoader& addOns,
        std::filesystem::path folder, std::string finalFolder, const Report& report,
        std::optional<Preview> preview = std::nullopt);

    // Throws InputError for input the session refuses (a drop point off the screen),
    // GenerationError when a step fails. Returns the names of the files written.
    std::vector<std::string> run();
    // Replays in `session` (for the same container, holding no components, and emptied again
    // at the end) instead of a session of the run's own: the windows are made once for runs
    // one after another.
    void replayIn(ReplaySession& session) { shared_ = &session; }
    // The banners credit the add-ons of `design` instead of the document's: a part of a design
    // generated alone gets the whole design's banners. `design` outlives the run.
    void creditAddOnsOf(const Design& design) { credited_ = &design; }

private:
    std::string credit() const;
    std::string author() const;
    // The text at `position` of each add-on the design uses, each once, in design order.
    std::vector<std::string> addOnTexts(std::size_t position) const;
    std::vector<TComponent*> placeAll(ReplaySession& session);
    void placeOne(ReplaySession& session, std::size_t index, TComponent* component);
    void writePreview(ReplaySession& session, const std::vector<TComponent*>& components);
    void generateAll(ReplaySession& session, TSkeletonWriter& writer,
        const std::vector<TComponent*>& components);

    const DesignReader& document_;
    const AddOnLoader& addOns_;
    std::filesystem::path folder_;
    std::string finalFolder_;
    const Report& report_;
    std::optional<Preview> preview_;
    const Design* credited_;
    ReplaySession* shared_ = nullptr;
};

#endif
