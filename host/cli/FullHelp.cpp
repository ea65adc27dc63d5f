/*
 * Appends to the app's own help one section for each direct subcommand, made of the argument lines
 * filtered out of that subcommand's help.
 */
#include "FullHelp.h"

#include <sstream>

std::string FullHelp::of(const CLI::App& app) {
    std::string text = app.help();
    // Without a filter get_subcommands gives just the parsed subcommands, so one that accepts
    // everything is passed.
    for (const CLI::App* command : app.get_subcommands([](const CLI::App*) { return true; })) {
        // help2man makes a section of a line that ends with a colon.
        text += "\nSubcommand " + command->get_name() + ":\n  " + command->get_description() +
                ".\n\n" + argumentLines(*command);
    }
    return text;
}

std::string FullHelp::argumentLines(const CLI::App& command) {
    std::istringstream lines(command.help());
    std::string line;
    std::string text;
    while (std::getline(lines, line)) {
        // Argument lines are told by their two-space indent; headings at column 0 and blank lines
        // fail the test.
        bool argument = line.rfind("  ", 0) == 0;
        if (argument && line.find("--help") == std::string::npos)
            text += line + "\n";
    }
    return text;
}
