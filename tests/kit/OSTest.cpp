#include <OS.h>

#include <gtest/gtest.h>

#include <thread>

namespace {

TEST(OSTest, FindThreadNamesTheCallingThread) {
    thread_id self = find_thread(nullptr);
    EXPECT_GT(self, 0);
    EXPECT_EQ(find_thread(nullptr), self);
    thread_id other = 0;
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
    EXPECT_EQ(snooze(-5), B_OK);
}

}  // namespace
