#include "GitLibrary.h"

#include <GenerationError.h>

#include <dlfcn.h>
#include <git2.h>
#include <string>

namespace {

std::string LoadFailure() {
    const char* reason = dlerror();
    return std::string("cannot load the merge library ") + KORVALINT_LIBGIT2_SONAME + ": " +
           (reason != nullptr ? reason : "unknown reason");
}

// The library's handle, opened once for the whole process and never closed: its functions stay
// callable until the end.
void* Library() {
    static void* const handle = dlopen(KORVALINT_LIBGIT2_SONAME, RTLD_NOW | RTLD_LOCAL);
    return handle;
}

}  // namespace

GitLibrary::GitLibrary() {
    git_libgit2_init();
}

GitLibrary::~GitLibrary() {
    git_libgit2_shutdown();
}

void* GitLibrary::Symbol(const char* name) {
    void* library = Library();
    if (library == nullptr)
        throw GenerationError(LoadFailure());
    void* function = dlsym(library, name);
    if (function == nullptr)
        throw GenerationError(LoadFailure());
    return function;
}
