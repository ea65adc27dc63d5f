/*
 * Checks thread ids, the system clock, snoozing and the real-time clock against what the C++
 * library reports or against earlier readings of the same clock.
 */
#include <OS.h>

#include <gtest/gtest.h>

#include <chrono>
#include <ctime>
#include <thread>

namespace {

TEST(OSTest, FindThreadNamesTheCallingThread) {
    thread_id self = find_thread(nullptr);
    EXPECT_GT(self, 0);
    EXPECT_EQ(find_thread(nullptr), self);
    thread_id other = 0;
    // The thread is joined in the same statement, so its id can be read right after it.
    std::thread([&] { other = find_thread(nullptr); }).join();
    EXPECT_GT(other, 0);
    EXPECT_NE(other, self);
    EXPECT_EQ(find_thread("named"), B_NAME_NOT_FOUND);
}

TEST(OSTest, SystemTimeNeverGoesBack) {
    bigtime_t previous = system_time();
    for (int i = 0; i < 1000; i++) {
        bigtime_t now = system_time();
        ASSERT_GE(now, previous);
        previous = now;
    }
}

TEST(OSTest, SnoozeOfNoTimeReturnsAtOnce) {
    EXPECT_EQ(snooze(0), B_OK);
    // A negative time counts as no time and is not an error.
    EXPECT_EQ(snooze(-5), B_OK);
}

TEST(OSTest, SnoozeUntilWaitsForTheSystemTime) {
    bigtime_t until = system_time() + 2000;
    EXPECT_EQ(snooze_until(until, B_SYSTEM_TIMEBASE), B_OK);
    EXPECT_GE(system_time(), until);
    // A time that has already passed is success, whereas an unknown timebase is refused.
    EXPECT_EQ(snooze_until(0, B_SYSTEM_TIMEBASE), B_OK);
    EXPECT_EQ(snooze_until(until, 1), B_BAD_VALUE);
}

TEST(OSTest, TheRealTimeClockIsTheWallClock) {
    // The two readings are bracketed by a time before and a time after. Dividing the microseconds
    // by 1000000 drops the fraction, so all of them compare in whole seconds.
    time_t before = time(nullptr);
    uint32 seconds = real_time_clock();
    bigtime_t microseconds = real_time_clock_usecs();
    // time() may read a coarse clock a tick behind the precise one, so the bound after is read
    // precisely.
    const time_t after = std::chrono::system_clock::to_time_t(std::chrono::system_clock::now());
    EXPECT_GE(static_cast<time_t>(seconds), before);
    EXPECT_LE(static_cast<time_t>(seconds), after);
    EXPECT_GE(microseconds / 1000000, before);
    EXPECT_LE(microseconds / 1000000, after);
}

}  // namespace
