#ifndef KORVALINT_BUILDER_COMMAND_H
#define KORVALINT_BUILDER_COMMAND_H

// korvalint design: the interactive builder on a design document.
#include "CommandOptions.h"

class BuilderCommand {
public:
    // Opens the builder and runs until it is closed; with options.screenshot, writes the screen
    // once the windows are shown and ends. InputError (2) reaches the caller as an exception.
    static int run(const CommandOptions& options);
};

#endif
