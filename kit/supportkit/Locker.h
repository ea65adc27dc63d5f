#ifndef KORVALINT_LOCKER_H
#define KORVALINT_LOCKER_H

// A lock that its holder may take again: each Lock needs its Unlock. Unlocks by a thread that
// does not hold it change nothing.
#include <OS.h>
#include <SupportDefs.h>

#include <memory>

class LooperLock;

class BLocker {
public:
    BLocker();
    explicit BLocker(const char* name);
    // The platform's benaphore is a faster semaphore; here both kinds are the same lock.
    explicit BLocker(bool benaphoreStyle);
    BLocker(const char* name, bool benaphoreStyle);
    BLocker(const BLocker&) = delete;
    BLocker& operator=(const BLocker&) = delete;
    virtual ~BLocker();

    status_t InitCheck() const { return B_OK; }

    bool Lock();
    // B_TIMED_OUT when another thread held the lock throughout.
    status_t LockWithTimeout(bigtime_t timeout);
    void Unlock();

    // The holder, or -1.
    thread_id LockingThread() const;
    // True when the calling thread holds the lock.
    bool IsLocked() const;
    // How often the holder has taken the lock.
    int32 CountLocks() const;
    // The holder and the threads waiting for the lock.
    int32 CountLockRequests() const;

private:
    std::unique_ptr<LooperLock> fLock;
};

#endif
