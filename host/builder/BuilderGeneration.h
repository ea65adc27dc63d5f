#ifndef KORVALINT_BUILDER_GENERATION_H
#define KORVALINT_BUILDER_GENERATION_H

// The builder's one road into a project folder, the one generate takes: the design merged
// into what the user has made of the project since the last generation.
#include "CommandOptions.h"

#include <string>

class AddOnLoader;
class DesignReader;

class BuilderGeneration {
public:
    // Generates `document` into options.out with the builder's `addOns` and options' conflict
    // handling; what
    // happened, as the builder's alert tells it: the files written, kept and removed, or the
    // conflicts that stopped it. Throws InputError (the design's errors, as check finds them)
    // or GenerationError as generate does.
    static std::string generateInto(
        const DesignReader& document, const AddOnLoader& addOns, CommandOptions options);
};

#endif
