#ifndef KORVALINT_PROJECT_GENERATION_H
#define KORVALINT_PROJECT_GENERATION_H

// The builder's one road into a project folder, the one generate takes.
#include <filesystem>
#include <string>
#include <vector>

class AddOnLoader;
class DesignDocument;
class TraceRedirect;

class ProjectGeneration {
public:
    // Generates `document` into `folder`, replacing what stood there as --force does; returns
    // the paths of the files written. Throws InputError or GenerationError as generate does.
    static std::vector<std::string> generateInto(const DesignDocument& document,
        const AddOnLoader& addOns, const std::filesystem::path& folder,
        const TraceRedirect& report);
};

#endif
