// korvalint: loads component add-ons and generates a working project from a design.
#include "BatchCommands.h"
#include "BuilderCommand.h"
#include "DemoDesign.h"
#include "DesignReader.h"
#include "FullHelp.h"
#include "GenerationError.h"
#include "HostText.h"
#include "InputError.h"
#include "OutputFileRule.h"
#include "TraceRedirect.h"
#include "UsageHint.h"

#include <CLI/CLI.hpp>

#include <cstdio>
#include <exception>
#include <filesystem>
#include <iostream>

namespace {

// 2 is for what the user can correct in the command line or the design, 1 for a failure on good
// input.
constexpr int kExitFailed = 1;
constexpr int kExitBadInput = 2;

// The subcommands all bind to the same options object, which works because at most one of them is
// parsed in a run. traceDefault is just a word for the help text and sets nothing.
void addCommonOptions(CLI::App& command, CommandOptions& options, const char* traceDefault) {
    command
        .add_option("--add-ons", options.addOns,
            "Folder of add-ons, searched in the order given; repeatable (default: "
            "$KORVALINT_ADDONS, folders separated by ':', else the one beside the command)")
        ->type_name("DIR")
        // One folder an occurrence, so that a design after it stays the design.
        ->allow_extra_args(false);
    command
        .add_option("--trace", options.trace,
            std::string("Where the add-ons' trace lines go: FILE, or - for standard error "
                        "(default: ") +
                traceDefault + ")")
        ->type_name("FILE");
}

// Shared by generate and demo, where --out is required; design declares an optional one of its
// own.
void addOutputOptions(CLI::App& command, CommandOptions& options) {
    command.add_option("-o,--out", options.out, "Folder to write the project into")
        ->required()
        ->type_name("DIR");
    command.add_flag("--force", options.force,
        "Overwrite files in the output folder that the last generation did not write");
    command.add_flag("--diff", options.diff, "Show what the run would change; write nothing");
    // The check below admits just the two words, so comparing with markers settles the flag and
    // report sets it to false.
    command
        .add_option_function<std::string>(
            "--conflict",
            [&options](const std::string& style) { options.conflictMarkers = style == "markers"; },
            "Where your changes and the design's overlap: report them and write nothing (report), "
            "or write both between conflict markers (markers)")
        ->check(CLI::IsMember({"report", "markers"}))
        ->type_name("STYLE");
    command
        .add_option("--preview", options.preview,
            "Write one PNG picture of the design window as the last edit and drop leave it")
        ->type_name("FILE");
}

// The last of -q and -v given wins.
void addVerbosityOptions(CLI::App& command, CommandOptions& options) {
    command.add_flag_callback(
        "-q,--quiet", [&options] { options.verbosity = Verbosity::quiet; },
        "Print nothing on success");
    command.add_flag_callback(
        "-v,--verbose", [&options] { options.verbosity = Verbosity::verbose; },
        "Also print each add-on loaded, each add-on skipped and each component's final "
        "properties");
}

// The listing needs no design and no output folder, so neither is offered. The returned pointer
// belongs to app; main asks it later whether it was parsed.
CLI::App* addAddOnsCommand(CLI::App& app, CommandOptions& options) {
    CLI::App* command =
        app.add_subcommand("add-ons", "List the add-ons found and their descriptions");
    addCommonOptions(*command, options, "off");
    return command;
}

// DESIGN has no leading dash, which makes it a positional argument; the empty type name keeps
// CLI11 from printing a type after it in the help.
CLI::App* addGenerateCommand(CLI::App& app, CommandOptions& options) {
    CLI::App* command = app.add_subcommand("generate", "Generate a project from a design document");
    command
        ->add_option("DESIGN", options.design, "The design document (JSON); - reads standard input")
        ->required()
        ->type_name("");
    addOutputOptions(*command, options);
    addVerbosityOptions(*command, options);
    addCommonOptions(*command, options, "off");
    return command;
}

// Offers no output or verbosity options: check writes no project and prints its problems whatever
// the verbosity.
CLI::App* addCheckCommand(CLI::App& app, CommandOptions& options) {
    CLI::App* command = app.add_subcommand(
        "check", "Report every problem of a design document, one FILE:LINE:COLUMN line each");
    command
        ->add_option("DESIGN", options.design, "The design document (JSON); - reads standard input")
        ->required()
        ->type_name("");
    addCommonOptions(*command, options, "off");
    return command;
}

// Takes no DESIGN, since main feeds the built-in text to the same BatchCommands::generate.
CLI::App* addDemoCommand(CLI::App& app, CommandOptions& options) {
    CLI::App* command = app.add_subcommand("demo", "Generate the built-in demo project");
    addOutputOptions(*command, options);
    addVerbosityOptions(*command, options);
    addCommonOptions(*command, options, "off");
    return command;
}

// The help does not offer standard input here, as BuilderCommand refuses - for a design it has to
// save to.
CLI::App* addDesignCommand(CLI::App& app, CommandOptions& options) {
    CLI::App* command = app.add_subcommand("design", "Open the interactive builder on a design");
    command
        ->add_option("DESIGN", options.design,
            "The design document (JSON); a missing file starts an empty design")
        ->required()
        ->type_name("");
    command->add_option("-o,--out", options.out, "Folder Ctrl+G generates into (default: asks)")
        ->type_name("DIR");
    command
        ->add_option("--screenshot", options.screenshot,
            "Write the screen with the builder's windows as a PNG picture and end")
        ->type_name("FILE");
    addCommonOptions(*command, options, "off");
    return command;
}

int usageError(const std::string& message) {
    std::fprintf(stderr, "korvalint: %s\n", message.c_str());
    return kExitBadInput;
}

// Help and version go to standard output; a failed write of them is a failure too.
int printedOut() {
    // The stream is buffered, so a failed write may show up only after the flush; testing
    // std::cout before it could miss the failure.
    std::cout.flush();
    if (!std::cout) {
        std::fprintf(stderr, "korvalint: cannot write to standard output\n");
        return kExitFailed;
    }
    return 0;
}

// app.exit prints the text that was asked for; its own status is dropped, because the result
// depends on whether the write went through.
int printed(CLI::App& app, const CLI::ParseError& request) {
    app.exit(request, std::cout, std::cerr);
    return printedOut();
}

}  // namespace

// Builds the parser, parses, then runs the chosen subcommand. The first try covers parsing alone,
// the second the work itself, and each turns what was thrown into an exit status: usage errors and
// InputError give 2, other failures 1.
int main(int argc, char** argv) {
    CLI::App app(
        "korvalint: loads component add-ons and generates a working project from a design");
    // Usage lines name the command as it was typed, not the path it was found at.
    app.name(std::filesystem::path(argv[0]).filename().string());
    app.set_version_flag("-V,--version", "korvalint " KORVALINT_VERSION);
    // What the manual page is made from.
    app.add_flag_callback(
        "--help-all", [] { throw CLI::CallForAllHelp(); },
        "Print the help of every subcommand and exit");
    // Unknown words are kept, so that they can be named with a suggestion.
    app.allow_extras();
    // Having no subcommand is let through here, so that the end of main can answer with the list
    // of choices.
    app.require_subcommand(0, 1);
    // The parser keeps references to these fields and fills them during parse, so options must
    // live at least as long as the parsing.
    CommandOptions options;
    // The subcommands are added after allow_extras because CLI11 copies that setting into a
    // subcommand when it is created; added before, they would refuse unknown words themselves.
    CLI::App* addOns = addAddOnsCommand(app, options);
    CLI::App* generate = addGenerateCommand(app, options);
    CLI::App* check = addCheckCommand(app, options);
    CLI::App* demo = addDemoCommand(app, options);

    CLI::App* design = addDesignCommand(app, options);

    // The help and version requests derive from ParseError, so they are caught ahead of it;
    // otherwise asking for help would end as a usage error.
    try {
        app.parse(argc, argv);
    } catch (const CLI::CallForHelp& request) {
        return printed(app, request);
    } catch (const CLI::CallForAllHelp&) {
        std::cout << FullHelp::of(app);
        return printedOut();
    } catch (const CLI::CallForVersion& request) {
        return printed(app, request);
    } catch (const CLI::ParseError& error) {
        // An unknown word explains more than the error it leads to: when --out is typed as --ot,
        // the parser finds --out missing, while leftOver names --ot and suggests --out.
        return usageError(UsageHint::leftOver(app).value_or(UsageHint::describe(error, app)));
    }
    // A parse that raised nothing may still have left unknown words, which are refused before any
    // work starts.
    if (std::optional<std::string> complaint = UsageHint::leftOver(app))
        return usageError(*complaint);

    try {
        OutputFileRule::check(options);
        // The run's one trace redirect, before any thread starts.
        const TraceRedirect trace(options.trace);
        // The commands write to the stream from trace.output(), so trace is a named local that
        // lasts until they return.
        if (addOns->parsed())
            return BatchCommands::listAddOns(options, trace.output());
        if (design->parsed())
            return BuilderCommand::run(options);
        if (check->parsed())
            return BatchCommands::check(DesignReader::fromFile(options.design), options);
        if (generate->parsed())
            return BatchCommands::generate(
                DesignReader::fromFile(options.design), options, trace.output());
        if (demo->parsed())
            return BatchCommands::generate(
                DesignReader::fromText(DemoDesign::text(), "built-in demo design"), options,
                trace.output());
        return usageError("a subcommand is required: " + joined(UsageHint::subcommands(app)) +
                          " (see '" + app.get_name() + " --help')");
    } catch (const InputError& error) {
        std::fprintf(stderr, "korvalint: %s\n", error.what());
        return kExitBadInput;
    } catch (const GenerationError& error) {
        std::fprintf(stderr, "korvalint: generation failed: %s\n", error.what());
        return kExitFailed;
    } catch (const std::exception& error) {
        // Whatever else fails on good input: the machine, or an add-on.
        std::fprintf(stderr, "korvalint: %s\n", error.what());
        return kExitFailed;
    }
}
