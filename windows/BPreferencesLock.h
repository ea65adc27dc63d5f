#ifndef KORVALINT_B_PREFERENCES_LOCK_H
#define KORVALINT_B_PREFERENCES_LOCK_H

// Holds an exclusive lock on the folder of a preferences file while it lives, so that writers in
// this and other processes re-read and replace the file one at a time. The folder, not the
// file, is locked: replacing the file gives it a new identity, the folder keeps its own, and
// whatever stands under the file's path (a pipe, a device) is never opened.
#include <SupportDefs.h>

class BPreferencesLock {
public:
    // Waits for the lock on the folder that holds `path`.
    explicit BPreferencesLock(const char* path);
    BPreferencesLock(const BPreferencesLock&) = delete;
    BPreferencesLock& operator=(const BPreferencesLock&) = delete;
    ~BPreferencesLock();

    // B_OK while the lock is held.
    status_t InitCheck() const { return fStatus; }

private:
    int fFd = -1;  // the locked folder; closing it releases the lock
    status_t fStatus = B_NO_INIT;
};

#endif
