#ifndef KORVALINT_COMMAND_OPTIONS_H
#define KORVALINT_COMMAND_OPTIONS_H

// What the command line asked for, shared by the subcommands.
#include "Verbosity.h"

#include <string>
#include <vector>

struct CommandOptions {
    std::vector<std::string> addOns;  // --add-ons, in order; none: the default search path
    std::string trace;    // --trace; empty: the subcommand's default, "-": standard error
    std::string design;   // generate's or design's design document; "-": standard input
    std::string out;      // --out
    bool force = false;   // --force: overwrite files the last generation did not write
    bool diff = false;    // --diff: show the change, write nothing
    bool conflictMarkers = false;  // --conflict=markers: write conflicts between markers
    std::string preview;  // --preview; empty: no picture of the design window
    Verbosity verbosity = Verbosity::normal;  // --quiet, --verbose
    std::string screenshot;  // design's --screenshot; empty: run until closed
};

#endif
