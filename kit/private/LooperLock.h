#ifndef KORVALINT_LOOPER_LOCK_H
#define KORVALINT_LOOPER_LOCK_H

// Kit-private: source files outside the kit should not include this header.
// A looper's lock: recursive in its owning thread, exclusive between threads, and closed for good
// when the looper is deleted (waiters wake and fail).
#include <OS.h>
#include <SupportDefs.h>

#include <atomic>
#include <condition_variable>
#include <mutex>

class LooperLock {
public:
    // B_OK once held; B_TIMED_OUT; B_BAD_VALUE when the lock is (or gets) closed.
    status_t Lock(bigtime_t timeout = B_INFINITE_TIMEOUT);
    // Drops one level held by the calling thread; other threads' calls are ignored.
    void Unlock();
    // Drops every level the calling thread holds.
    void ReleaseAll();
    // Drops every level but one that the calling thread holds.
    void ReleaseAllButOne();
    // Drops every level the calling thread holds and returns once a thread that waited for the
    // lock has had it, or none waits any more: the caller cannot take it straight back.
    void HandOver();
    // Another thread waits for the lock.
    bool HasWaiters() const { return CountWaiters() > 0; }
    int32 CountWaiters() const { return fWaiters.load(std::memory_order_acquire); }
    bool IsLockedByCaller() const;
    thread_id Owner() const;  // -1 when free
    int32 Count() const;
    // Frees the lock and fails every waiter and every later Lock.
    void Close();

private:
    void Release();

    mutable std::mutex fMutex;            // guards the fields below; taken briefly by every call
    std::condition_variable fReleased;    // signalled when the lock comes free or closes
    std::condition_variable fWaiterLeft;  // a waiter got the lock or gave up, or the lock closed
    // Written under fMutex, read without it by IsLockedByCaller: only the caller itself can make
    // it equal to the caller's id, so that question needs no lock.
    std::atomic<thread_id> fOwner = -1;
    // Written under fMutex; read without it by the owner, the only one that changes it then.
    std::atomic<int32> fCount = 0;
    // Threads waiting in Lock for another thread's levels to go; written under fMutex.
    std::atomic<int32> fWaiters = 0;
    uint64 fAcquisitions = 0;  // times a thread took the free lock
    bool fClosed = false;
};

#endif
