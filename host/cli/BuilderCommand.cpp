/*
 * Opens the add-ons and the design file, then the application, then a session that either runs the
 * message loop or writes one screenshot. run returns 1 when the screenshot cannot be written, else
 * 0.
 */
#include "BuilderCommand.h"

#include "AddOnLoader.h"
#include "BuilderFile.h"
#include "BuilderSession.h"
#include "InputError.h"

#include <Application.h>

#include <cstdio>

namespace {

// What the builder's generations take of the command line.
CommandOptions generationOptions(const CommandOptions& options) {
    // The output folder and the add-on folders carry over; the other options keep the defaults of
    // CommandOptions.
    CommandOptions generation;
    generation.out = options.out;
    generation.addOns = options.addOns;
    return generation;
}

}  // namespace

int BuilderCommand::run(const CommandOptions& options) {
    if (options.design == "-")
        throw InputError(
            "design: the builder saves to its design file; - (standard input) is none");
    AddOnLoader loader(AddOnLoader::chooseFolders(options.addOns));
    BuilderFile document = BuilderFile::open(options.design, loader);
    BApplication application("application/x-vnd.Korvalint-builder");
    status_t status = B_OK;
    {
        // Made after the BApplication, which has to exist before any window does. The block ends
        // the session while the application and the loader still exist.
        BuilderSession session(std::move(document), loader, generationOptions(options));
        if (options.screenshot.empty())
            application.Run();
        else
            status = session.writeScreenshot(options.screenshot);
    }
    if (status != B_OK) {
        std::fprintf(stderr, "korvalint: %s: cannot write the screenshot (status %d)\n",
            options.screenshot.c_str(), static_cast<int>(status));
        return 1;
    }
    return 0;
}
