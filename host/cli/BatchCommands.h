#ifndef KORVALINT_BATCH_COMMANDS_H
#define KORVALINT_BATCH_COMMANDS_H

// The subcommands that run to their end without a window. Each returns the exit status;
// InputError (2) and GenerationError (1) reach the caller as exceptions. `out` is the command's
// own standard output, kept apart from the trace.
#include "CommandOptions.h"

#include <cstdio>

class DesignReader;

class BatchCommands {
public:
    static constexpr int kExitBadInput = 2;

    // Lists every add-on with its eight texts, and every file that failed to load with its reason.
    static int listAddOns(const CommandOptions& options, std::FILE* out);
    // Prints every problem of the design, one line each on standard error; kExitBadInput when
    // one is an error, 0 when there are none or only warnings.
    static int check(const DesignReader& document, const CommandOptions& options);
    // Checks the design as check does, then drives the add-ons through it and merges the
    // project into options.out; writes nothing when the check finds an error.
    static int generate(
        const DesignReader& document, const CommandOptions& options, std::FILE* out);
};

#endif
