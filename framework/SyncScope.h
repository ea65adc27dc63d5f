#ifndef KORVALINT_SYNC_SCOPE_H
#define KORVALINT_SYNC_SCOPE_H

// Durability paid once per file: while a scope is open on a thread, the framework's file writers
// on that thread mark the file they would flush instead of flushing it, and the scope's end
// flushes each marked file once, then each folder that holds one. An insertion inside a scope
// may also hold the moved bytes back in memory (see TFileRW); they are written at the latest
// when the scope ends, before the flushes. Without a scope every flush happens at once, as
// before.
#include <SupportDefs.h>

#include <set>
#include <string>

class TFileRW;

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
    // A file that holds bytes back until the scope's end, or until Release.
    void Hold(TFileRW* file);
    // The file wrote what it held, with this status.
    void Release(TFileRW* file, status_t status);
    // Writes what every held file still holds; B_OK, or the first failure of a held write since
    // the last WriteHeld or Commit, those made by the files themselves included.
    status_t WriteHeld();
    // WriteHeld, then flushes every marked file once, then every folder holding one, and
    // forgets them; B_OK, or the first failure (every file and folder is still tried).
    status_t Commit();
    int32 CountMarked() const { return static_cast<int32>(fMarked.size()); }
    int32 CountHeld() const { return static_cast<int32>(fHeld.size()); }

private:
    TSyncScope* fOuter;
    std::set<std::string> fMarked;
    std::set<TFileRW*> fHeld;
    status_t fHeldFailure = B_OK;
};

#endif
