#ifndef KORVALINT_OS_H
#define KORVALINT_OS_H

// Time and thread services of the platform.
#include <SupportDefs.h>

#define B_INFINITE_TIMEOUT (9223372036854775807LL)

// Suspends the calling thread for the given number of microseconds.
status_t snooze(bigtime_t microseconds);

// Microseconds since an arbitrary, monotonic origin.
bigtime_t system_time();

// The calling thread's id (a kernel thread id).
thread_id find_thread(const char* name);

#endif
