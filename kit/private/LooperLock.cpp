/*
 * Builds a recursive lock out of a mutex and two condition variables. A thread that finds the lock
 * taken sleeps on fReleased inside Lock, and giving up the last level wakes one such thread.
 * HandOver sleeps on the other condition, which Lock signals whenever a waiter stops waiting.
 * Close wakes both kinds of sleeper.
 */
#include <LooperLock.h>

#include <ConditionWait.h>

status_t LooperLock::Lock(bigtime_t timeout) {
    const thread_id caller = find_thread(nullptr);
    std::unique_lock<std::mutex> lock(fMutex);
    if (fClosed)
        return B_BAD_VALUE;
    if (fOwner == caller) {
        fCount++;
        return B_OK;
    }
    if (fCount != 0) {
        fWaiters++;
        const bool free =
            WaitWithTimeout(fReleased, lock, timeout, [this] { return fClosed || fCount == 0; });
        fWaiters--;
        // The mutex stays held from here until Lock returns, so HandOver sees the smaller waiter
        // count and any new acquisition together.
        fWaiterLeft.notify_all();
        if (!free)
            return B_TIMED_OUT;
        if (fClosed)
            return B_BAD_VALUE;
    }
    fOwner = caller;
    fCount = 1;
    fAcquisitions++;
    return B_OK;
}

void LooperLock::Unlock() {
    std::lock_guard<std::mutex> lock(fMutex);
    if (fOwner != find_thread(nullptr) || fCount == 0)
        return;
    // After two nested Locks the first Unlock takes the count from 2 to 1 and keeps the owner; the
    // second frees the lock.
    if (--fCount == 0) {
        fOwner = -1;
        fReleased.notify_one();
    }
}

void LooperLock::ReleaseAll() {
    std::lock_guard<std::mutex> lock(fMutex);
    if (fOwner == find_thread(nullptr))
        Release();
}

void LooperLock::ReleaseAllButOne() {
    // Only the owner changes the count while it holds the lock.
    if (!IsLockedByCaller() || fCount.load(std::memory_order_relaxed) == 1)
        return;
    std::lock_guard<std::mutex> lock(fMutex);
    fCount = 1;
}

void LooperLock::HandOver() {
    std::unique_lock<std::mutex> lock(fMutex);
    if (fOwner != find_thread(nullptr))
        return;
    Release();
    // Read before the mutex is let go of, so a later acquisition shows even if that thread has
    // already released again.
    const uint64 acquisitions = fAcquisitions;
    fWaiterLeft.wait(
        lock, [&] { return fClosed || fWaiters == 0 || fAcquisitions != acquisitions; });
}

void LooperLock::Release() {
    fCount = 0;
    fOwner = -1;
    fReleased.notify_one();
}

bool LooperLock::IsLockedByCaller() const {
    // The owner is reset whenever the count drops to 0.
    return fOwner.load(std::memory_order_acquire) == find_thread(nullptr);
}

thread_id LooperLock::Owner() const {
    std::lock_guard<std::mutex> lock(fMutex);
    return fOwner;
}

int32 LooperLock::Count() const {
    std::lock_guard<std::mutex> lock(fMutex);
    return fCount;
}

void LooperLock::Close() {
    std::lock_guard<std::mutex> lock(fMutex);
    fClosed = true;
    fOwner = -1;
    fCount = 0;
    fReleased.notify_all();
    fWaiterLeft.notify_all();
}
