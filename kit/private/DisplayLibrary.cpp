/*
 * Opens two shared libraries with dlopen on first use and looks up functions in them by name. Load
 * and Symbol share one process-wide result, so whichever is called first does the opening, and a
 * failure is remembered, not retried.
 */
#include <DisplayLibrary.h>

#include <dlfcn.h>

#include <cstdio>
#include <cstdlib>

namespace {

const char* const kLibraries[] = {KORVALINT_SDL2_SONAME, KORVALINT_X11_SONAME};

// Opened once and never closed: the functions stay callable until the end of the process.
struct Handles {
    void* libraries[2] = {nullptr, nullptr};
    std::string failure;
};

const Handles& Opened() {
    // A static local is initialized once even when several threads arrive together; the later ones
    // wait for the result.
    static const Handles handles = [] {
        Handles opened;
        // A failure ends the loop, so a library after the failed one is not tried and its handle
        // stays null.
        for (int i = 0; i < 2 && opened.failure.empty(); i++) {
            opened.libraries[i] = dlopen(kLibraries[i], RTLD_NOW | RTLD_LOCAL);
            if (opened.libraries[i] == nullptr) {
                const char* reason = dlerror();
                opened.failure = std::string("cannot load ") + kLibraries[i] + ": " +
                                 (reason != nullptr ? reason : "unknown reason");
            }
        }
        return opened;
    }();
    return handles;
}

}  // namespace

bool DisplayLibrary::Load(std::string* reason) {
    const Handles& handles = Opened();
    if (!handles.failure.empty())
        *reason = handles.failure;
    return handles.failure.empty();
}

void* DisplayLibrary::Symbol(const char* name) {
    // Libraries are searched in array order, so a name both provide comes from the first.
    for (void* library : Opened().libraries) {
        void* function = library != nullptr ? dlsym(library, name) : nullptr;
        if (function != nullptr)
            return function;
    }
    std::fprintf(stderr, "korvalint kit: the display libraries lack %s\n", name);
    std::abort();
}
