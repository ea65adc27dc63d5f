#ifndef KORVALINT_AUTOLOCK_H
#define KORVALINT_AUTOLOCK_H

// Holds a locker or a looper locked for the life of a scope.
#include <Locker.h>
#include <Looper.h>

class BAutolock {
public:
    explicit BAutolock(BLocker* locker);
    explicit BAutolock(BLocker& locker);
    explicit BAutolock(BLooper* looper);
    BAutolock(const BAutolock&) = delete;
    BAutolock& operator=(const BAutolock&) = delete;
    ~BAutolock();

    // True when the lock was taken (a looper that is gone cannot be).
    bool IsLocked() const { return fLocked; }
    // Lets the lock go before the scope ends.
    void Unlock();

private:
    BLocker* fLocker = nullptr;
    BLooper* fLooper = nullptr;
    bool fLocked = false;
};

#endif
