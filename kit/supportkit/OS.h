#ifndef KORVALINT_OS_H
#define KORVALINT_OS_H

// Threads, semaphores, ports and time, as the platform offers them, within one process.
#include <StorageDefs.h>
#include <SupportDefs.h>

#define B_OS_NAME_LENGTH 32
#define B_INFINITE_TIMEOUT (9223372036854775807LL)

typedef int32 sem_id;
typedef int32 port_id;
typedef int32 team_id;
typedef int32 area_id;
typedef int32 image_id;

// Flags of acquire_sem_etc, release_sem_etc and the _etc port calls.
enum {
    B_CAN_INTERRUPT = 0x01,
    B_CHECK_PERMISSION = 0x04,
    B_KILL_CAN_INTERRUPT = 0x20,
    B_DO_NOT_RESCHEDULE = 0x02,
    B_RELATIVE_TIMEOUT = 0x08,
    B_TIMEOUT = B_RELATIVE_TIMEOUT,
    B_ABSOLUTE_TIMEOUT = 0x10,
};

// Time.

// Suspends the calling thread for the given number of microseconds.
status_t snooze(bigtime_t microseconds);
// Suspends the calling thread until system_time() reaches `time` (timebase B_SYSTEM_TIMEBASE).
#define B_SYSTEM_TIMEBASE 0
status_t snooze_until(bigtime_t time, int timeBase);
// Microseconds since an arbitrary, monotonic origin.
bigtime_t system_time();
// Seconds and microseconds since 1970-01-01 00:00 UTC, by the wall clock.
uint32 real_time_clock();
bigtime_t real_time_clock_usecs();

// Threads: POSIX threads. A spawned thread waits until resume_thread (or wait_for_thread)
// starts it; its function's result is its exit value.

typedef int32 (*thread_func)(void* data);
#define THREAD_FUNC int32

enum {
    B_IDLE_PRIORITY = 0,
    B_LOWEST_ACTIVE_PRIORITY = 1,
    B_LOW_PRIORITY = 5,
    B_NORMAL_PRIORITY = 10,
    B_DISPLAY_PRIORITY = 15,
    B_URGENT_DISPLAY_PRIORITY = 20,
    B_REAL_TIME_DISPLAY_PRIORITY = 100,
    B_URGENT_PRIORITY = 110,
    B_REAL_TIME_PRIORITY = 120,
};
#define B_FIRST_REAL_TIME_PRIORITY B_REAL_TIME_DISPLAY_PRIORITY

typedef enum {
    B_THREAD_RUNNING = 1,
    B_THREAD_READY,
    B_THREAD_RECEIVING,
    B_THREAD_ASLEEP,
    B_THREAD_SUSPENDED,
    B_THREAD_WAITING,
} thread_state;

typedef struct {
    thread_id thread;
    team_id team;
    char name[B_OS_NAME_LENGTH];
    thread_state state;
    int32 priority;
    sem_id sem;
    bigtime_t user_time;
    bigtime_t kernel_time;
    void* stack_base;
    void* stack_end;
} thread_info;

// A new thread, not yet running; B_BAD_VALUE without a function, B_NO_MORE_THREADS when the
// system refuses one.
thread_id spawn_thread(thread_func function, const char* name, int32 priority, void* data);
// Starts a spawned thread or wakes a suspended one; B_BAD_THREAD_STATE when it runs already.
status_t resume_thread(thread_id thread);
// Blocks the calling thread until resume_thread; only a thread's own suspension is possible.
status_t suspend_thread(thread_id thread);
// Waits for the thread's end (starting it if it has not been) and gives its exit value.
status_t wait_for_thread(thread_id thread, status_t* exitValue);
// Ends a spawned thread: at once when it has not started or is suspended or blocked in one of
// these calls (its exit value is then B_INTERRUPTED), else at its next such call.
status_t kill_thread(thread_id thread);
// Ends the calling thread with the given exit value; does not return.
void exit_thread(status_t exitValue);
status_t rename_thread(thread_id thread, const char* newName);
// Sets the priority (mapped onto the thread's nice value); the previous one, or an error.
status_t set_thread_priority(thread_id thread, int32 newPriority);
// The calling thread's id with NULL, else the spawned thread of that name.
thread_id find_thread(const char* name);
status_t get_thread_info(thread_id thread, thread_info* info);

// A single message to a spawned thread: send_data waits until the previous one is received,
// receive_data until one arrives.
status_t send_data(thread_id thread, int32 code, const void* buffer, size_t bufferSize);
int32 receive_data(thread_id* sender, void* buffer, size_t bufferSize);
bool has_data(thread_id thread);

// Semaphores.

typedef struct {
    sem_id sem;
    team_id team;
    char name[B_OS_NAME_LENGTH];
    int32 count;
    thread_id latest_holder;
} sem_info;

sem_id create_sem(int32 count, const char* name);
// Wakes every waiter with B_BAD_SEM_ID; later calls on the id fail the same way.
status_t delete_sem(sem_id sem);
status_t acquire_sem(sem_id sem);
// Takes `count` at once, waiting in turn; B_WOULD_BLOCK for a zero relative timeout that cannot
// be met at once, B_TIMED_OUT when the timeout passes.
status_t acquire_sem_etc(sem_id sem, int32 count, uint32 flags, bigtime_t timeout);
status_t release_sem(sem_id sem);
status_t release_sem_etc(sem_id sem, int32 count, uint32 flags);
// The count, less what waiting threads ask for when they wait.
status_t get_sem_count(sem_id sem, int32* count);
status_t get_sem_info(sem_id sem, sem_info* info);

// Ports: queues of at most `capacity` messages, each a code and some bytes.

typedef struct {
    port_id port;
    team_id team;
    char name[B_OS_NAME_LENGTH];
    int32 capacity;
    int32 queue_count;
    int32 total_count;
} port_info;

// B_BAD_VALUE for a capacity below 1 or above 4096.
port_id create_port(int32 capacity, const char* name);
port_id find_port(const char* name);
// Waits while the port is full; B_BAD_PORT_ID once it is closed or deleted.
status_t write_port(port_id port, int32 code, const void* buffer, size_t bufferSize);
status_t write_port_etc(port_id port, int32 code, const void* buffer, size_t bufferSize,
    uint32 flags, bigtime_t timeout);
// Takes the oldest message, copying at most bufferSize bytes of it; the bytes copied.
ssize_t read_port(port_id port, int32* code, void* buffer, size_t bufferSize);
ssize_t read_port_etc(port_id port, int32* code, void* buffer, size_t bufferSize, uint32 flags,
    bigtime_t timeout);
// The size of the oldest message, waiting for one.
ssize_t port_buffer_size(port_id port);
ssize_t port_buffer_size_etc(port_id port, uint32 flags, bigtime_t timeout);
ssize_t port_count(port_id port);
// Refuses further writes; what is queued may still be read.
status_t close_port(port_id port);
// Drops what is queued and wakes every waiter with B_BAD_PORT_ID.
status_t delete_port(port_id port);
status_t get_port_info(port_id port, port_info* info);

#endif
