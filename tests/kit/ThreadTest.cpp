/*
 * Runs the thread calls against real threads and checks exit values, states, unwinding, names,
 * priorities, messages and refusals. SpawnRunning hands back a thread that is still suspended, so
 * a test can inspect or change it before resume_thread, and ExitValueOf then waits for it and
 * collects its value, after which the id is no longer valid. Tests that need a thread in a certain
 * state poll for it with YieldUntil before they act. Thread bodies capture locals, semaphores and
 * ports of the test, so these must last until the exit value has been collected.
 */
#include <OS.h>

#include <gtest/gtest.h>

#include <atomic>
#include <string>
#include <sys/resource.h>
#include <unistd.h>

#include "Spawned.h"

namespace {

TEST(ThreadTest, AThreadsResultIsItsExitValue) {
    // A result may be zero, positive, negative or equal to an error code; the wait must hand each
    // back unchanged and not take it for its own failure.
    for (int32 result : {0, 42, -7, static_cast<int32>(B_ERROR)}) {
        SCOPED_TRACE(result);
        thread_id thread = SpawnRunning([result] { return result; });
        ASSERT_GT(thread, 0);
        EXPECT_EQ(resume_thread(thread), B_OK);
        EXPECT_EQ(ExitValueOf(thread), result);
        // Its exit value is collected once.
        EXPECT_EQ(wait_for_thread(thread, nullptr), B_BAD_THREAD_ID);
    }
}

TEST(ThreadTest, ASpawnedThreadWaitsToBeStarted) {
    // Atomic because the new thread writes it while the test's thread reads it.
    std::atomic<bool> ran = false;
    thread_id thread = SpawnRunning([&] {
        ran = true;
        return 5;
    });
    thread_info info;
    ASSERT_EQ(get_thread_info(thread, &info), B_OK);
    EXPECT_EQ(info.state, B_THREAD_SUSPENDED);
    EXPECT_FALSE(ran);
    // Waiting for a thread that was never resumed starts it.
    EXPECT_EQ(ExitValueOf(thread), 5);
    EXPECT_TRUE(ran);
}

TEST(ThreadTest, ExitThreadEndsWithItsValueAndUnwinds) {
    std::atomic<bool> unwound = false;
    thread_id thread = SpawnRunning([&]() -> int32 {
        // The destructor runs only if exit_thread unwinds the stack. A thread that stopped on the
        // spot could still report 77 but would leave the flag false.
        struct Mark {
            std::atomic<bool>& unwound;
            ~Mark() { unwound = true; }
        } mark{unwound};
        exit_thread(77);
        return 0;
    });
    resume_thread(thread);
    EXPECT_EQ(ExitValueOf(thread), 77);
    EXPECT_TRUE(unwound);
}

TEST(ThreadTest, KillEndsAThreadWhereverTheKitHoldsIt) {
    struct Case {
        const char* where;
        // When false the body never runs, and the thread is killed in the state it was spawned in.
        bool resume;
        thread_state blocked;
        std::function<int32()> body;
    };
    // Nothing ever releases this semaphore or writes to the port below, so a thread that waits on
    // either can leave only by being killed.
    sem_id never = create_sem(0, "never");
    port_id empty = create_port(1, "empty");
    Case cases[] = {
        {"not started", false, B_THREAD_SUSPENDED, [] { return 1; }},
        {"in a semaphore", true, B_THREAD_WAITING, [&] { return acquire_sem(never); }},
        {"reading a port", true, B_THREAD_WAITING,
            [&] {
                int32 code;
                return static_cast<int32>(read_port(empty, &code, nullptr, 0));
            }},
        {"asleep", true, B_THREAD_ASLEEP, [] { return snooze(B_INFINITE_TIMEOUT / 4); }},
        {"suspended", true, B_THREAD_SUSPENDED,
            [] { return suspend_thread(find_thread(nullptr)); }},
        {"receiving", true, B_THREAD_RECEIVING,
            [] { return receive_data(nullptr, nullptr, 0); }},
    };
    for (Case& test : cases) {
        SCOPED_TRACE(test.where);
        std::atomic<bool> unwound = false;
        thread_id thread = SpawnRunning([&] {
            // Built before the body runs, so it is on the stack when the kill interrupts the
            // blocking call.
            struct Mark {
                std::atomic<bool>& unwound;
                ~Mark() { unwound = true; }
            } mark{unwound};
            return test.body();
        });
        if (test.resume)
            resume_thread(thread);
        // Without this wait the kill could arrive before the thread has blocked, and the case
        // would not test the call it names.
        YieldUntil([&] {
            thread_info info;
            return get_thread_info(thread, &info) == B_OK && info.state == test.blocked;
        });
        EXPECT_EQ(kill_thread(thread), B_OK);
        EXPECT_EQ(ExitValueOf(thread), B_INTERRUPTED);
        // A thread that was never resumed has built no Mark, so its flag stays false; the others
        // must have unwound.
        EXPECT_EQ(unwound, test.resume);
        EXPECT_EQ(kill_thread(thread), B_BAD_THREAD_ID);
    }
    delete_sem(never);
    delete_port(empty);
}

TEST(ThreadTest, NamesAreFoundAndReported) {
    sem_id hold = create_sem(0, "hold");
    // The thread stays suspended through all the name checks, so it cannot end and lose its id
    // halfway.
    thread_id thread = SpawnRunning([&] { return acquire_sem(hold); }, "first name", B_LOW_PRIORITY);
    EXPECT_EQ(find_thread("first name"), thread);
    EXPECT_EQ(rename_thread(thread, "second name"), B_OK);
    EXPECT_EQ(find_thread("first name"), B_NAME_NOT_FOUND);
    EXPECT_EQ(find_thread("second name"), thread);
    thread_info info;
    ASSERT_EQ(get_thread_info(thread, &info), B_OK);
    EXPECT_EQ(info.thread, thread);
    EXPECT_EQ(info.team, getpid());
    EXPECT_STREQ(info.name, "second name");
    EXPECT_EQ(info.priority, B_LOW_PRIORITY);
    // A name longer than the platform keeps is cut to B_OS_NAME_LENGTH - 1 bytes.
    std::string longName(40, 'n');
    // The 40-byte name is accepted with B_OK: cutting it is not an error.
    EXPECT_EQ(rename_thread(thread, longName.c_str()), B_OK);
    ASSERT_EQ(get_thread_info(thread, &info), B_OK);
    EXPECT_EQ(std::string(info.name), longName.substr(0, B_OS_NAME_LENGTH - 1));
    resume_thread(thread);
    // It does not matter whether the thread has reached acquire_sem yet: a release that comes
    // first leaves a count for it to take.
    release_sem(hold);
    EXPECT_EQ(ExitValueOf(thread), B_OK);
    EXPECT_EQ(get_thread_info(thread, &info), B_BAD_THREAD_ID);
    delete_sem(hold);
}

TEST(ThreadTest, LowerPrioritiesRunAtHigherNiceValues) {
    struct Case {
        int32 priority;
        int nice;
    } cases[] = {{B_LOW_PRIORITY, 10}, {B_LOWEST_ACTIVE_PRIORITY, 18}, {B_IDLE_PRIORITY, 19}};
    for (const Case& test : cases) {
        SCOPED_TRACE(test.priority);
        // The thread reads its own nice value. On Linux PRIO_PROCESS accepts a thread's id, so the
        // value belongs to this thread and not to the whole process.
        thread_id thread = SpawnRunning(
            [] { return getpriority(PRIO_PROCESS, static_cast<id_t>(find_thread(nullptr))); },
            "nice", test.priority);
        resume_thread(thread);
        EXPECT_EQ(ExitValueOf(thread), test.nice);
    }
    sem_id hold = create_sem(0, "hold");
    thread_id thread = SpawnRunning([&] { return acquire_sem(hold); });
    // Success returns the priority the thread had before, not B_OK. The nice value changes at
    // once, even though the thread has not been started.
    EXPECT_EQ(set_thread_priority(thread, B_LOW_PRIORITY), B_NORMAL_PRIORITY);
    EXPECT_EQ(getpriority(PRIO_PROCESS, static_cast<id_t>(thread)), 10);
    // Only the returned old priority is checked here. On Linux, lowering a nice value takes a
    // privilege that an ordinary process may lack.
    EXPECT_EQ(set_thread_priority(thread, B_NORMAL_PRIORITY + 1), B_LOW_PRIORITY);
    resume_thread(thread);
    release_sem(hold);
    EXPECT_EQ(ExitValueOf(thread), B_OK);
    delete_sem(hold);
}

TEST(ThreadTest, DataReachesAThreadOneMessageAtATime) {
    thread_id receiver = SpawnRunning([] {
        thread_id sender;
        char text[8] = "";
        // The return value is the sender's code, 40 here; the second call takes only the code 2,
        // so the thread ends with 42. A wrong text or sender gives -1 instead.
        int32 first = receive_data(&sender, text, sizeof(text));
        int32 second = receive_data(nullptr, nullptr, 0);
        bool fromMain = sender > 0 && std::string(text) == "hello";
        return fromMain ? first + second : -1;
    });
    EXPECT_FALSE(has_data(receiver));
    // Six bytes include the terminating null, which the receiver relies on when it builds a string
    // from the buffer. The call returns although the receiver has not started.
    EXPECT_EQ(send_data(receiver, 40, "hello", 6), B_OK);
    EXPECT_TRUE(has_data(receiver));
    // Has to come before the second send, which would otherwise block for good on a receiver that
    // is not running to take the first message.
    resume_thread(receiver);
    // The second waits until the thread has taken the first.
    EXPECT_EQ(send_data(receiver, 2, nullptr, 0), B_OK);
    EXPECT_EQ(ExitValueOf(receiver), 42);
}

TEST(ThreadTest, BadRequestsAreRefused) {
    // Suspending itself keeps this thread alive with a valid id, so the requests below fail for
    // the reason under test and not for an unknown thread.
    thread_id running = SpawnRunning([] { return suspend_thread(find_thread(nullptr)); });
    resume_thread(running);
    // If the resume at the end came before the thread had suspended itself, it would be refused,
    // and the thread would then sleep with nobody to wake it.
    YieldUntil([&] {
        thread_info info;
        return get_thread_info(running, &info) == B_OK && info.state == B_THREAD_SUSPENDED;
    });
    // The requests are made while the array is being filled, in order; the loop afterwards only
    // compares the recorded results.
    struct Case {
        const char* what;
        status_t status;
        status_t expected;
    } cases[] = {
        {"spawn without a function",
            spawn_thread(nullptr, "none", B_NORMAL_PRIORITY, nullptr), B_BAD_VALUE},
        {"resume an unknown thread", resume_thread(-5), B_BAD_THREAD_ID},
        {"resume a running thread", resume_thread(find_thread(nullptr)), B_BAD_THREAD_STATE},
        {"kill an unknown thread", kill_thread(-5), B_BAD_THREAD_ID},
        {"wait for an unknown thread", wait_for_thread(-5, nullptr), B_BAD_THREAD_ID},
        {"wait for oneself", wait_for_thread(find_thread(nullptr), nullptr), B_DONT_DO_THAT},
        {"suspend another thread", suspend_thread(running), B_NOT_ALLOWED},
        {"kill a thread the kit did not spawn", kill_thread(find_thread(nullptr)),
            B_NOT_ALLOWED},
        {"rename without a name", rename_thread(running, nullptr), B_BAD_VALUE},
        {"info without a place", get_thread_info(running, nullptr), B_BAD_VALUE},
    };
    for (const Case& test : cases)
        EXPECT_EQ(test.status, test.expected) << test.what;
    EXPECT_EQ(resume_thread(running), B_OK);
    // Once resumed, suspend_thread returns B_OK inside the thread, and that becomes its exit
    // value.
    EXPECT_EQ(ExitValueOf(running), B_OK);
}

}  // namespace
