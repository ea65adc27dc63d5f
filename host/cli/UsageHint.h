#ifndef KORVALINT_USAGE_HINT_H
#define KORVALINT_USAGE_HINT_H

// Turns what the command line parser refused or left over into one line for the user: the
// unknown word, the subcommand it was given to, and the nearest word that would have worked.
#include <CLI/CLI.hpp>

#include <optional>
#include <string>
#include <vector>

class UsageHint {
public:
    // The candidate closest to `word` by edit distance (a candidate that `word` begins counts
    // as closest), or empty when none is close enough to be a likely slip.
    static std::string nearest(const std::string& word, const std::vector<std::string>& candidates);

    // The complaint about the first word that no subcommand or option took, if there is one.
    static std::optional<std::string> leftOver(const CLI::App& app);
    // The complaint for an error the parser raised.
    static std::string describe(const CLI::Error& error, const CLI::App& app);
    // The names of the subcommands of `app`, in the order added.
    static std::vector<std::string> subcommands(const CLI::App& app);

private:
    static const CLI::App& deepestParsed(const CLI::App& app);
    // "korvalint generate", as the user would type it.
    static std::string commandName(const CLI::App& command);
    // "generate: " before a complaint about a subcommand's arguments; empty at the top.
    static std::string context(const CLI::App& command);
    static std::vector<std::string> optionNames(const CLI::App& command);
};

#endif
