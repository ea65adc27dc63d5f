#ifndef KORVALINT_SYNC_SCOPE_H
#define KORVALINT_SYNC_SCOPE_H

// Durability paid once per file: while a scope is open on a thread, the framework's file writers
// on that thread mark the file they would flush instead of flushing it, and the scope's end
// flushes each marked file once, then each folder that holds one. Without a scope every flush
// happens at once, as before.
#include <SupportDefs.h>

#include <set>
#include <string>

class TSyncScope {
public:
    // Becomes the thread's open scope until it ends; an outer scope resumes then.
    TSyncScope();
    TSyncScope(const TSyncScope&) = delete;
    TSyncScope& operator=(const TSyncScope&) = delete;
    // Flushes what is still marked; a caller that wants the status calls Commit first.
    ~TSyncScope();

    // The thread's open scope, or NULL.
    static TSyncScope* Current();
    // Remembers that the file at path has bytes to flush.
    void Mark(const std::string& path);
    // Flushes every marked file once, then every folder holding one, and forgets them; B_OK, or
    // the first failure (every file and folder is still tried).
    status_t Commit();
    int32 CountMarked() const { return static_cast<int32>(fMarked.size()); }

private:
    TSyncScope* fOuter;
    std::set<std::string> fMarked;
};

#endif
