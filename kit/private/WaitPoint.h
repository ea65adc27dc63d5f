#ifndef KORVALINT_WAIT_POINT_H
#define KORVALINT_WAIT_POINT_H

// Kit-private: source files outside the kit should not include this header.
// Something a thread blocks on (a semaphore, a port, a thread's own record). A thread spawned by
// the kit says where it blocks, so that killing it can wake it there.
#include <OS.h>

#include <chrono>
#include <condition_variable>
#include <mutex>

// When a wait gives up: a point on the monotonic clock that system_time reads, or never.
using Deadline = std::chrono::steady_clock::time_point;
constexpr Deadline kNever = Deadline::max();

// The deadline of a wait of `timeout` microseconds from now; timeouts too long to add to the
// clock never end.
Deadline DeadlineAfter(bigtime_t timeout);
// The deadline that acquire_sem_etc's and the port calls' flags and timeout name.
Deadline DeadlineFor(uint32 flags, bigtime_t timeout);
// True when the flags and timeout ask not to wait at all (a relative timeout of 0 or less).
bool AsksNoWait(uint32 flags, bigtime_t timeout);

class WaitPoint {
public:
    virtual ~WaitPoint() = default;

    // Wakes every thread blocked here, so that each looks again at why it waits.
    void Wake() {
        std::lock_guard<std::mutex> lock(fLock);
        fChanged.notify_all();
    }

    // Guards the state of the subclass; taken by every call on it and held while waiting.
    std::mutex fLock;
    // Signalled whenever that state changes.
    std::condition_variable fChanged;
};

#endif
