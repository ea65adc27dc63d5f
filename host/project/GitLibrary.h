#ifndef KORVALINT_GIT_LIBRARY_H
#define KORVALINT_GIT_LIBRARY_H

// Keeps libgit2 set up while it lives. The library's first set-up is costly (its TLS backend
// reads every certificate of the system) and each last shutdown undoes it, so the merges and
// diffs of one run share one set-up instead of paying it each time.
//
// The library and the dozens it needs are loaded on first use, not at start-up, so a command
// that merges nothing does not pay for them; the host calls libgit2's functions as declared in
// its headers, through forwarders that look each up once (GitFunctions.cpp).
class GitLibrary {
public:
    // Throws GenerationError naming the library when it cannot be loaded.
    GitLibrary();
    GitLibrary(const GitLibrary&) = delete;
    GitLibrary& operator=(const GitLibrary&) = delete;
    ~GitLibrary();

    // The address of libgit2's function `name`, loading the library on the first call; throws
    // GenerationError when the library or the function is missing.
    static void* Symbol(const char* name);
};

#endif
