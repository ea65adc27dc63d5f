#ifndef KORVALINT_CONDITION_WAIT_H
#define KORVALINT_CONDITION_WAIT_H

// Kit-private: source files outside the kit should not include this header.
// Waits on a condition variable for at most a platform timeout (microseconds, B_INFINITE_TIMEOUT).
#include <OS.h>

#include <chrono>
#include <condition_variable>
#include <mutex>

// True when `done` holds; false when the timeout passed first. Timeouts too long to add to the
// clock count as infinite.
template <typename Predicate>
bool WaitWithTimeout(std::condition_variable& condition, std::unique_lock<std::mutex>& lock,
    bigtime_t timeout, Predicate done) {
    constexpr bigtime_t kForever = B_INFINITE_TIMEOUT / 2000;
    if (timeout >= kForever) {
        condition.wait(lock, done);
        return true;
    }
    if (timeout <= 0)
        return done();
    return condition.wait_for(lock, std::chrono::microseconds(timeout), done);
}

#endif
