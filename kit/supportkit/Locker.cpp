/*
 * Passes each call on to a LooperLock, which does the waiting and counting; names and styles given
 * to the constructors are ignored.
 */
#include <Locker.h>

#include <LooperLock.h>

BLocker::BLocker() : fLock(std::make_unique<LooperLock>()) {}

BLocker::BLocker(const char*) : BLocker() {}

BLocker::BLocker(bool) : BLocker() {}

BLocker::BLocker(const char*, bool) : BLocker() {}

// Defined here because unique_ptr needs the complete LooperLock to delete it.
BLocker::~BLocker() = default;

bool BLocker::Lock() {
    return fLock->Lock() == B_OK;
}

status_t BLocker::LockWithTimeout(bigtime_t timeout) {
    return fLock->Lock(timeout);
}

void BLocker::Unlock() {
    fLock->Unlock();
}

thread_id BLocker::LockingThread() const {
    return fLock->Owner();
}

bool BLocker::IsLocked() const {
    return fLock->IsLockedByCaller();
}

int32 BLocker::CountLocks() const {
    return fLock->Count();
}

int32 BLocker::CountLockRequests() const {
    // A holder counts once however often it locked: three nested locks and two waiters give 3.
    return (fLock->Count() > 0 ? 1 : 0) + fLock->CountWaiters();
}
