/*
 * Checks counting semaphores: what an acquire takes, how a timeout ends a wait, the order in which
 * waiters are served, what deleting does to waiters and to the id, and which arguments are
 * refused. Tests that need blocked threads start them and then hold in UntilWaiting until the
 * count shows them queued, because a release or delete before that would not meet a waiter. Each
 * spawned thread returns the status of its own acquire, so its exit value tells how the wait
 * ended.
 */
#include <OS.h>

#include <gtest/gtest.h>

#include <vector>

#include "Spawned.h"

namespace {

// Yields until the semaphore's waiters ask for `waiting` more than it holds.
void UntilWaiting(sem_id sem, int32 waiting) {
    YieldUntil([&] {
        int32 count = 0;
        // The count falls by the units asked for, not by the number of threads: one waiter for 2
        // and one for 1 read as -3.
        return get_sem_count(sem, &count) == B_OK && count == -waiting;
    });
}

TEST(SemaphoreTest, AcquiringTakesWhatTheCountHolds) {
    struct Case {
        int32 initial;
        int32 take;
        status_t expected;
        int32 left;
    } cases[] = {
        {1, 1, B_OK, 0},
        {3, 2, B_OK, 1},
        {1, 2, B_WOULD_BLOCK, 1},
        {0, 1, B_WOULD_BLOCK, 0},
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(testing::Message() << test.initial << " take " << test.take);
        sem_id sem = create_sem(test.initial, "count");
        // A relative timeout of 0 never blocks, so a short count gives B_WOULD_BLOCK. Nothing is
        // taken in part: asking 2 of 1 leaves 1.
        EXPECT_EQ(acquire_sem_etc(sem, test.take, B_RELATIVE_TIMEOUT, 0), test.expected);
        int32 count = -1;
        EXPECT_EQ(get_sem_count(sem, &count), B_OK);
        EXPECT_EQ(count, test.left);
        delete_sem(sem);
    }
}

TEST(SemaphoreTest, ATimeoutEndsTheWaitAfterItsTime) {
    sem_id sem = create_sem(0, "timeout");
    bigtime_t start = system_time();
    EXPECT_EQ(acquire_sem_etc(sem, 1, B_RELATIVE_TIMEOUT, 2000), B_TIMED_OUT);
    // Only the lower bound is checked, since a loaded machine may wake the thread later.
    EXPECT_GE(system_time() - start, 2000);
    EXPECT_EQ(acquire_sem_etc(sem, 1, B_ABSOLUTE_TIMEOUT, system_time() + 2000), B_TIMED_OUT);
    // A moment long past still counts as a timeout, unlike the relative 0 that gives
    // B_WOULD_BLOCK.
    EXPECT_EQ(acquire_sem_etc(sem, 1, B_ABSOLUTE_TIMEOUT, 0), B_TIMED_OUT);
    // A timed-out waiter asks for nothing any more.
    int32 count = -1;
    get_sem_count(sem, &count);
    EXPECT_EQ(count, 0);
    delete_sem(sem);
}

TEST(SemaphoreTest, WaitersAreServedInTheOrderTheyCame) {
    sem_id sem = create_sem(0, "order");
    thread_id wantsTwo = SpawnRunning([&] { return acquire_sem_etc(sem, 2, 0, 0); });
    resume_thread(wantsTwo);
    // The first thread must be queued before the second starts, or their order would be left to
    // the scheduler.
    UntilWaiting(sem, 2);
    thread_id wantsOne = SpawnRunning([&] { return acquire_sem(sem); });
    resume_thread(wantsOne);
    UntilWaiting(sem, 3);
    // One unit goes to nobody: the first in line wants two.
    release_sem(sem);
    // The count rises from -3 to -2, while the thread that wants one unit stays blocked behind the
    // first.
    UntilWaiting(sem, 2);
    release_sem(sem);
    EXPECT_EQ(ExitValueOf(wantsTwo), B_OK);
    UntilWaiting(sem, 1);
    release_sem_etc(sem, 1, B_DO_NOT_RESCHEDULE);
    EXPECT_EQ(ExitValueOf(wantsOne), B_OK);
    sem_info info;
    ASSERT_EQ(get_sem_info(sem, &info), B_OK);
    EXPECT_EQ(info.latest_holder, wantsOne);
    EXPECT_STREQ(info.name, "order");
    EXPECT_EQ(info.count, 0);
    delete_sem(sem);
}

TEST(SemaphoreTest, DeleteWakesEveryWaiterAndEndsTheId) {
    sem_id sem = create_sem(0, "deleted");
    std::vector<thread_id> waiters;
    for (int i = 0; i < 3; i++) {
        waiters.push_back(SpawnRunning([&] { return acquire_sem(sem); }));
        resume_thread(waiters.back());
    }
    UntilWaiting(sem, 3);
    EXPECT_EQ(delete_sem(sem), B_OK);
    for (thread_id waiter : waiters)
        EXPECT_EQ(ExitValueOf(waiter), B_BAD_SEM_ID);
    int32 count;
    sem_info info;
    EXPECT_EQ(acquire_sem(sem), B_BAD_SEM_ID);
    EXPECT_EQ(acquire_sem_etc(sem, 1, B_RELATIVE_TIMEOUT, 0), B_BAD_SEM_ID);
    EXPECT_EQ(release_sem(sem), B_BAD_SEM_ID);
    EXPECT_EQ(get_sem_count(sem, &count), B_BAD_SEM_ID);
    EXPECT_EQ(get_sem_info(sem, &info), B_BAD_SEM_ID);
    EXPECT_EQ(delete_sem(sem), B_BAD_SEM_ID);
}

TEST(SemaphoreTest, BadArgumentsAreRefused) {
    sem_id sem = create_sem(1, "arguments");
    EXPECT_EQ(create_sem(-1, "negative"), B_BAD_VALUE);
    EXPECT_EQ(acquire_sem_etc(sem, 0, 0, 0), B_BAD_VALUE);
    EXPECT_EQ(release_sem_etc(sem, 0, 0), B_BAD_VALUE);
    EXPECT_EQ(get_sem_count(sem, nullptr), B_BAD_VALUE);
    // Ids are not given twice.
    sem_id next = create_sem(0, "next");
    delete_sem(sem);
    // The old id is already deleted here, so only a rule against reuse keeps the new one
    // different.
    EXPECT_NE(create_sem(0, "again"), sem);
    delete_sem(next);
}

}  // namespace
