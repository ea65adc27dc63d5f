/*
 * Turns flags and timeouts into deadlines on the steady clock: an absolute timeout is a time on
 * that clock, a relative one is added to now, and with neither flag the wait has no end.
 */
#include <WaitPoint.h>

namespace {

// Waits longer than this (some 146 years) never end; adding them to the clock would overflow.
constexpr bigtime_t kLongestWait = B_INFINITE_TIMEOUT / 2000;

Deadline At(bigtime_t systemTime) {
    return Deadline(std::chrono::microseconds(systemTime));
}

}  // namespace

Deadline DeadlineAfter(bigtime_t timeout) {
    if (timeout >= kLongestWait)
        return kNever;
    return std::chrono::steady_clock::now() + std::chrono::microseconds(timeout);
}

Deadline DeadlineFor(uint32 flags, bigtime_t timeout) {
    if ((flags & B_ABSOLUTE_TIMEOUT) != 0)
        return timeout >= kLongestWait ? kNever : At(timeout);
    if ((flags & B_RELATIVE_TIMEOUT) != 0)
        return DeadlineAfter(timeout);
    return kNever;
}

bool AsksNoWait(uint32 flags, bigtime_t timeout) {
    // As in DeadlineFor, the absolute flag wins when both are set.
    return (flags & B_ABSOLUTE_TIMEOUT) == 0 && (flags & B_RELATIVE_TIMEOUT) != 0 && timeout <= 0;
}
