#ifndef KORVALINT_COMMAND_OPTIONS_H
#define KORVALINT_COMMAND_OPTIONS_H

// What the command line asked for, shared by the subcommands.
#include <string>
#include <vector>

struct CommandOptions {
    std::vector<std::string> addOns;  // --add-ons, in order; none: the default search path
    std::string trace;    // --trace; empty: the subcommand's default, "-": standard error
    std::string design;   // generate's design document
    std::string out;      // --out
    bool force = false;   // --force: replace a non-empty output folder
    std::string preview;  // --preview; empty: no picture of the design window
};

#endif
