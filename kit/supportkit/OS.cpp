#include <OS.h>

#include <cerrno>
#include <ctime>
#include <pthread.h>
#include <unistd.h>

status_t snooze(bigtime_t microseconds) {
    if (microseconds <= 0)
        return B_OK;
    timespec remaining;
    remaining.tv_sec = microseconds / 1000000;
    remaining.tv_nsec = (microseconds % 1000000) * 1000;
    // A signal cuts the sleep short; sleep on for what is left.
    while (nanosleep(&remaining, &remaining) != 0) {
        if (errno != EINTR)
            return B_ERROR;
    }
    return B_OK;
}

bigtime_t system_time() {
    timespec now;
    clock_gettime(CLOCK_MONOTONIC, &now);
    return static_cast<bigtime_t>(now.tv_sec) * 1000000 + now.tv_nsec / 1000;
}

namespace {

// The calling thread's id, asked of the system once per thread: every lock, unlock and post
// asks for it. 0 until asked; a forked child forgets its parent's.
thread_local thread_id sSelf = 0;

void ForgetSelf() {
    sSelf = 0;
}

const bool sForgetsAtFork = pthread_atfork(nullptr, nullptr, ForgetSelf) == 0;

}  // namespace

// Threads carry no names here, so only the caller's own id can be found.
thread_id find_thread(const char* name) {
    if (name != nullptr)
        return B_NAME_NOT_FOUND;
    if (sSelf == 0 || !sForgetsAtFork)
        sSelf = static_cast<thread_id>(gettid());
    return sSelf;
}
