#ifndef KORVALINT_PROJECT_OUTPUT_FILE_RULE_H
#define KORVALINT_PROJECT_OUTPUT_FILE_RULE_H

// The files that a command writes besides the project, named on the command line (--trace,
// --preview, --screenshot): none may be the design document or another of them, nor lie in the
// output folder or another project folder, symbolic links resolved; what already stands there
// must be a regular file of
// the file's own kind (a picture for a PNG file), never a folder, a FIFO or a device.
#include "CommandOptions.h"

class OutputFileRule {
public:
    // Throws InputError naming the option and its file when one breaks the rule; before the
    // command writes anything.
    static void check(const CommandOptions& options);
};

#endif
