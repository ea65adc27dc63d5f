/*
 * Words the complaints main prints about a command line it cannot use. leftOver takes the first
 * word the parser kept as unknown, and describe rewords an error it raised; both first find the
 * deepest parsed subcommand, so that the complaint says where the mistake was made. Suggestions
 * come from nearest, and when that returns an empty string withHint adds nothing.
 */
#include "UsageHint.h"

#include <algorithm>
#include <cctype>

namespace {

// Levenshtein distance in a single row: before pass i, row[j] holds the cost of turning the first
// i - 1 letters of a into the first j of b. diagonal keeps the value a cell had before it was
// overwritten, which the next column needs. "chek" and "check" give 1.
std::size_t editDistance(const std::string& a, const std::string& b) {
    std::vector<std::size_t> row(b.size() + 1);
    for (std::size_t j = 0; j <= b.size(); j++)
        row[j] = j;
    for (std::size_t i = 1; i <= a.size(); i++) {
        std::size_t diagonal = row[0];
        row[0] = i;
        for (std::size_t j = 1; j <= b.size(); j++) {
            std::size_t above = row[j];
            row[j] = std::min({row[j] + 1, row[j - 1] + 1, diagonal + (a[i - 1] != b[j - 1])});
            diagonal = above;
        }
    }
    return row[b.size()];
}

std::string quoted(const std::string& word) {
    return "\"" + word + "\"";
}

std::string withHint(std::string message, const std::string& suggestion) {
    if (!suggestion.empty())
        message += "; did you mean " + quoted(suggestion) + "?";
    return message;
}

}  // namespace

std::string UsageHint::nearest(
    const std::string& word, const std::vector<std::string>& candidates) {
    std::string best;
    // A slip of about a third of the word, at least one letter, still reads as meant.
    std::size_t bestDistance = std::max<std::size_t>(1, (word.size() + 2) / 3) + 1;
    for (const std::string& candidate : candidates) {
        std::size_t distance = editDistance(word, candidate);
        // A beginning of two letters or more beats any edit distance, and the first such candidate
        // wins: "de" offers demo, which main adds before design.
        bool begins = word.size() >= 2 && candidate.rfind(word, 0) == 0;
        if (begins)
            distance = 0;
        // bestDistance starts one above the largest slip allowed, so that the strict comparison
        // admits that slip: 5 letters allow (5 + 2) / 3 = 2 and start at 3. On a tie the earlier
        // candidate stays.
        if (distance < bestDistance) {
            best = candidate;
            bestDistance = distance;
        }
    }
    return best;
}

std::optional<std::string> UsageHint::leftOver(const CLI::App& app) {
    const CLI::App& command = deepestParsed(app);
    std::vector<std::string> words = command.remaining();
    if (words.empty())
        return std::nullopt;
    const std::string& word = words.front();
    // A lone - is no option and falls through to the complaints about arguments.
    if (word.size() > 1 && word[0] == '-')
        return withHint(context(command) + "unknown option " + quoted(word),
            nearest(word, optionNames(command)));
    // Below the top a stray word is surplus input, not a mistyped subcommand, so it gets no
    // suggestion.
    if (&command != &app)
        return context(command) + "unexpected argument " + quoted(word);
    // At the top, `help` and `version` are options, so they are offered with the subcommands.
    std::vector<std::string> known = subcommands(app);
    for (const std::string& option : optionNames(app)) {
        if (option.rfind("--", 0) == 0)
            known.push_back(option);
    }
    return withHint("unknown subcommand " + quoted(word), nearest(word, known));
}

std::string UsageHint::describe(const CLI::Error& error, const CLI::App& app) {
    const CLI::App& command = deepestParsed(app);
    std::string message = error.what();
    // "Option --out is required" reads on after a colon in lower case; "DESIGN" stays.
    if (message.size() > 1 && std::islower(static_cast<unsigned char>(message[1])))
        message[0] = static_cast<char>(std::tolower(static_cast<unsigned char>(message[0])));
    return context(command) + message + " (see '" + commandName(command) + " --help')";
}

const CLI::App& UsageHint::deepestParsed(const CLI::App& app) {
    // Ends at the first app without a parsed child, which is app itself when no subcommand was
    // given.
    for (const CLI::App* command : app.get_subcommands([](const CLI::App*) { return true; })) {
        if (command->parsed())
            return deepestParsed(*command);
    }
    return app;
}

std::string UsageHint::commandName(const CLI::App& command) {
    if (command.get_parent() == nullptr)
        return command.get_name();
    return commandName(*command.get_parent()) + " " + command.get_name();
}

std::string UsageHint::context(const CLI::App& command) {
    if (command.get_parent() == nullptr)
        return "";
    return context(*command.get_parent()) + command.get_name() + ": ";
}

std::vector<std::string> UsageHint::optionNames(const CLI::App& command) {
    std::vector<std::string> names;
    // CLI11 keeps the names without their dashes; they are put back to compare with the word as
    // typed.
    for (const CLI::Option* option : command.get_options()) {
        for (const std::string& name : option->get_lnames())
            names.push_back("--" + name);
        for (const std::string& name : option->get_snames())
            names.push_back("-" + name);
    }
    return names;
}

std::vector<std::string> UsageHint::subcommands(const CLI::App& app) {
    std::vector<std::string> names;
    for (const CLI::App* command : app.get_subcommands([](const CLI::App*) { return true; }))
        names.push_back(command->get_name());
    return names;
}
