#ifndef KORVALINT_COMMANDS_H
#define KORVALINT_COMMANDS_H

// The subcommands. Each returns the exit status; InputError (2) and GenerationError (1) reach
// the caller as exceptions.
#include "CommandOptions.h"

class DesignDocument;

class Commands {
public:
    // Lists every add-on with its eight texts, and every file that failed to load with its reason.
    static int listAddOns(const CommandOptions& options);
    // Drives the add-ons through the design and merges the project into options.out.
    static int generate(const DesignDocument& document, const CommandOptions& options);
};

#endif
