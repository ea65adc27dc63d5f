/*
 * Takes the lock on construction and gives it back once, at Unlock or at the end of the scope,
 * whichever comes first.
 */
#include <Autolock.h>

BAutolock::BAutolock(BLocker* locker) : fLocker(locker) {
    fLocked = fLocker != nullptr && fLocker->Lock();
}

BAutolock::BAutolock(BLocker& locker) : BAutolock(&locker) {}

BAutolock::BAutolock(BLooper* looper) : fLooper(looper) {
    fLocked = fLooper != nullptr && fLooper->Lock();
}

BAutolock::~BAutolock() {
    Unlock();
}

void BAutolock::Unlock() {
    if (!fLocked)
        return;
    // Cleared so that the destructor does not unlock again.
    fLocked = false;
    if (fLocker != nullptr)
        fLocker->Unlock();
    else
        fLooper->Unlock();
}
