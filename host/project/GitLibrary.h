#ifndef KORVALINT_GIT_LIBRARY_H
#define KORVALINT_GIT_LIBRARY_H

// Keeps libgit2 set up while it lives. The library's first set-up is costly (its TLS backend
// reads every certificate of the system) and each last shutdown undoes it, so the record's
// hashes, merges and diffs of one run share one set-up instead of paying it each time.
class GitLibrary {
public:
    GitLibrary();
    GitLibrary(const GitLibrary&) = delete;
    GitLibrary& operator=(const GitLibrary&) = delete;
    ~GitLibrary();
};

#endif
