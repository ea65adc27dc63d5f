#ifndef KORVALINT_B_PREFERENCES_LOCK_H
#define KORVALINT_B_PREFERENCES_LOCK_H

// Holds an exclusive lock on a preferences file while it lives, so that writers in this and
// other processes re-read and replace the file one at a time. The lock is taken on the file that
// stands under the path once locked: a writer that replaced it meanwhile is waited for again.
#include <SupportDefs.h>

class BPreferencesLock {
public:
    // Waits for the lock; the file is created empty when missing. Anything but a regular file
    // under the path fails with B_FILE_ERROR.
    explicit BPreferencesLock(const char* path);
    BPreferencesLock(const BPreferencesLock&) = delete;
    BPreferencesLock& operator=(const BPreferencesLock&) = delete;
    ~BPreferencesLock();

    // B_OK while the lock is held.
    status_t InitCheck() const { return fStatus; }

private:
    int fFd = -1;  // the locked file; closing it releases the lock
    status_t fStatus = B_NO_INIT;
};

#endif
