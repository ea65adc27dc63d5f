// korvalint: loads component add-ons and generates a working project from a design.
#include "Commands.h"
#include "DemoDesign.h"
#include "DesignDocument.h"
#include "InputError.h"

#include <CLI/CLI.hpp>

#include <cstdio>
#include <exception>

namespace {

constexpr int kExitFailed = 1;
constexpr int kExitBadInput = 2;

// traceDefault only words the help text: options.trace is set by the option alone, so what happens
// without --trace is decided where the value is read.
void addCommonOptions(CLI::App& command, CommandOptions& options, const char* traceDefault) {
    command
        .add_option("--add-ons", options.addOns,
            "Folder of add-ons, searched in the order given; repeatable (default: "
            "$KORVALINT_ADDONS, folders separated by ':', else the one beside the command)")
        // One folder an occurrence, so that a design after it stays the design.
        ->allow_extra_args(false);
    command.add_option("--trace", options.trace,
        std::string(
            "Where the add-ons' trace lines go: a file, or - for standard error (default: ") +
            traceDefault + ")");
}

// Called for generate and demo only, so add-ons runs without the --out that is required here.
void addOutputOptions(CLI::App& command, CommandOptions& options) {
    command.add_option("--out", options.out, "Folder to write the project into")->required();
    command.add_flag("--force", options.force, "Replace the output folder if it is not empty");
    command.add_option("--preview", options.preview,
        "Write the design window, after every edit and drop, as a PNG file (FILE.png)");
}

}  // namespace

int main(int argc, char** argv) {
    CLI::App app(
        "korvalint: loads component add-ons and generates a working project from a design");
    app.set_version_flag("--version", "korvalint " KORVALINT_VERSION);
    // Exactly one subcommand must be given, so after a successful parse one of the three below is
    // set and the last return can stand for demo untested.
    app.require_subcommand(1);
    // All three subcommands bind their options to this one object, which works because a run
    // parses just one of them; CLI11 keeps references to it, so it must outlive the parse.
    CommandOptions options;

    CLI::App* addOns =
        app.add_subcommand("add-ons", "List the add-ons found and their descriptions");
    addCommonOptions(*addOns, options, "discarded");

    CLI::App* generate =
        app.add_subcommand("generate", "Generate a project from a design document");
    generate->add_option("design", options.design, "The design document (JSON)")->required();
    addOutputOptions(*generate, options);
    addCommonOptions(*generate, options, "a trace file in the output folder");

    CLI::App* demo = app.add_subcommand("demo", "Generate the built-in demo project");
    addOutputOptions(*demo, options);
    addCommonOptions(*demo, options, "a trace file in the output folder");

    try {
        app.parse(argc, argv);
    } catch (const CLI::ParseError& error) {
        // --help and --version arrive here as well: exit() prints their text and returns 0, while
        // for a real error it prints the message and returns one of CLI11's own codes, which
        // becomes 2.
        int status = app.exit(error);
        return status == 0 ? 0 : kExitBadInput;
    }

    try {
        if (addOns->parsed())
            return Commands::listAddOns(options);
        if (generate->parsed())
            return Commands::generate(DesignDocument::fromFile(options.design), options);
        return Commands::generate(
            DesignDocument::fromText(DemoDesign::text(), "built-in demo design"), options);
    } catch (const InputError& error) {
        // Caught ahead of std::exception so that refused input ends with 2 and not with 1.
        std::fprintf(stderr, "korvalint: %s\n", error.what());
        return kExitBadInput;
    } catch (const std::exception& error) {
        // GenerationError, and whatever else fails on good input.
        std::fprintf(stderr, "korvalint: generation failed: %s\n", error.what());
        return kExitFailed;
    }
}
