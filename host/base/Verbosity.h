#ifndef KORVALINT_VERBOSITY_H
#define KORVALINT_VERBOSITY_H

// How much of its report a command prints: nothing, a line per file written, or also every
// add-on loaded and every component's final properties.
enum class Verbosity { quiet, normal, verbose };

#endif
