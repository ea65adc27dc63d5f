/*
 * Provides sleeping and clocks in microseconds on top of the POSIX clocks. snooze first ends a
 * killed thread, then blocks threads the kit knows through their ThreadRecord and lets others use
 * nanosleep. snooze_until turns its target into a span and calls snooze.
 */
#include <OS.h>

#include <ThreadRecord.h>

#include <cerrno>
#include <ctime>

namespace {

bigtime_t Microseconds(const timespec& time) {
    return static_cast<bigtime_t>(time.tv_sec) * 1000000 + time.tv_nsec / 1000;
}

// Sleeps a thread the kit knows until `deadline`, so that killing it ends the sleep.
status_t SleepUntil(ThreadRecord& self, Deadline deadline) {
    std::unique_lock<std::mutex> lock(self.fLock);
    if (BlockOn(self.shared_from_this(), lock, deadline, B_THREAD_ASLEEP, [] { return false; })
        == B_INTERRUPTED) {
        // Releases fLock first, so that ExitCurrent does not run with it held.
        lock.unlock();
        ThreadRecord::ExitCurrent(B_INTERRUPTED);
    }
    return B_OK;
}

}  // namespace

status_t snooze(bigtime_t microseconds) {
    ThreadRecord::EndIfKilled();
    if (microseconds <= 0)
        return B_OK;
    if (ThreadRecord* self = ThreadRecord::Current())
        return SleepUntil(*self, DeadlineAfter(microseconds));
    timespec remaining;
    // Splits into seconds and nanoseconds: 2500000 becomes 2 s and 500000000 ns.
    remaining.tv_sec = microseconds / 1000000;
    remaining.tv_nsec = (microseconds % 1000000) * 1000;
    // A signal cuts the sleep short; sleep on for what is left.
    while (nanosleep(&remaining, &remaining) != 0) {
        if (errno != EINTR)
            return B_ERROR;
    }
    return B_OK;
}

status_t snooze_until(bigtime_t time, int timeBase) {
    if (timeBase != B_SYSTEM_TIMEBASE)
        return B_BAD_VALUE;
    // A time already past gives a negative span, for which snooze returns B_OK at once.
    return snooze(time - system_time());
}

bigtime_t system_time() {
    timespec now;
    clock_gettime(CLOCK_MONOTONIC, &now);
    return Microseconds(now);
}

uint32 real_time_clock() {
    return static_cast<uint32>(time(nullptr));
}

bigtime_t real_time_clock_usecs() {
    timespec now;
    clock_gettime(CLOCK_REALTIME, &now);
    return Microseconds(now);
}
