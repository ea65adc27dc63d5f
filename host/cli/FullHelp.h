#ifndef KORVALINT_FULL_HELP_H
#define KORVALINT_FULL_HELP_H

// The help of a command and of every subcommand as one text, each subcommand's arguments under
// a heading of their own, as help2man lays a manual page out from it.
#include <CLI/CLI.hpp>

#include <string>

class FullHelp {
public:
    static std::string of(const CLI::App& app);

private:
    // The argument lines of a subcommand's help, its own --help left out.
    static std::string argumentLines(const CLI::App& command);
};

#endif
