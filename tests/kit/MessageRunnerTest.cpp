/*
 * Runners send copies of a tick message to a looper, which stamps each arrival under a lock that
 * the test thread shares. The tests either wait for a number of arrivals or wait until the runner
 * reports that it is finished and the looper has worked through its queue; only then is the number
 * of ticks final. Arguments that cannot make a runner are tried against a looper that is never
 * run.
 */
#include <Looper.h>
#include <Message.h>
#include <MessageRunner.h>
#include <Messenger.h>
#include <OS.h>

#include <gtest/gtest.h>

#include <condition_variable>
#include <mutex>
#include <thread>
#include <vector>

namespace {

constexpr uint32 kTick = 'tick';

// Notes when each tick arrives; a test waits for a number of them.
class TickLooper : public BLooper {
public:
    void MessageReceived(BMessage* message) override {
        if (message->what != kTick)
            return;
        // This runs in the looper's thread while the test reads from its own.
        std::lock_guard<std::mutex> lock(fLock);
        arrivals.push_back(system_time());
        fArrived.notify_all();
    }

    // False when fewer than `count` ticks came within the time given.
    bool WaitForTicks(size_t count, bigtime_t within = 10000000) {
        std::unique_lock<std::mutex> lock(fLock);
        // The condition is tested before sleeping, so ticks that came earlier count too. The time
        // is in microseconds, ten seconds by default.
        return fArrived.wait_for(lock, std::chrono::microseconds(within),
            [&] { return arrivals.size() >= count; });
    }

    size_t Count() {
        std::lock_guard<std::mutex> lock(fLock);
        return arrivals.size();
    }

    std::vector<bigtime_t> arrivals;  // guarded by fLock

private:
    std::mutex fLock;
    std::condition_variable fArrived;
};

class MessageRunnerTest : public testing::Test {
protected:
    void SetUp() override { fLooper->Run(); }
    void TearDown() override {
        // Quit() must be called with the looper locked. It also deletes the looper, so there is no
        // Unlock() and no delete.
        fLooper->Lock();
        fLooper->Quit();
    }

    // Waits until the runner has sent its last copy and the looper has handled it; the number
    // of ticks that came.
    size_t TicksOnceDone(const BMessageRunner& runner) {
        const bigtime_t deadline = system_time() + 10000000;
        // GetInfo() fails once the last copy has been sent. The order matters: asking the looper
        // first would miss ticks sent afterwards. The deadline turns a runner that never ends into
        // a failure instead of a hang.
        while (runner.GetInfo(nullptr, nullptr) == B_OK && system_time() < deadline)
            std::this_thread::yield();
        EXPECT_EQ(runner.GetInfo(nullptr, nullptr), B_BAD_VALUE);
        EXPECT_EQ(fTarget.WaitUntilHandled(), B_OK);
        return fLooper->Count();
    }

    TickLooper* fLooper = new TickLooper;
    // Built from fLooper, so it has to be declared after it.
    BMessenger fTarget{fLooper};
};

TEST_F(MessageRunnerTest, ARunnerSendsItsCountOneIntervalApart) {
    constexpr bigtime_t kInterval = 20000;
    // Taken before the runner exists, so its schedule cannot begin earlier. The ticks are then due
    // no sooner than 20000, 40000 and 60000 after this.
    const bigtime_t start = system_time();
    BMessage tick(kTick);
    BMessageRunner runner(fTarget, &tick, kInterval, 3);
    ASSERT_EQ(runner.InitCheck(), B_OK);
    // No tick is still to come after this, so the loop below can read arrivals without the lock.
    EXPECT_EQ(TicksOnceDone(runner), 3u);
    // Each copy goes on the schedule, so the k-th comes no sooner than k intervals after.
    for (size_t k = 0; k < 3; k++)
        EXPECT_GE(fLooper->arrivals[k] - start, static_cast<bigtime_t>(k + 1) * kInterval);
}

TEST_F(MessageRunnerTest, CountAndIntervalCanChangeWhileItRuns) {
    BMessage tick(kTick);
    // Without a count the runner has no end, which GetInfo() reports as -1.
    BMessageRunner runner(fTarget, tick, 10000000);
    bigtime_t interval = 0;
    int32 count = 0;
    ASSERT_EQ(runner.GetInfo(&interval, &count), B_OK);
    EXPECT_EQ(interval, 10000000);
    EXPECT_EQ(count, -1);
    // The count goes first, since at the short interval ticks could go out before it was set. Two
    // ticks at the old interval would take twenty seconds, longer than TicksOnceDone() waits.
    ASSERT_EQ(runner.SetCount(2), B_OK);
    ASSERT_EQ(runner.SetInterval(1000), B_OK);
    EXPECT_EQ(TicksOnceDone(runner), 2u);
}

TEST_F(MessageRunnerTest, DeletingARunnerStopsItAndStartSendingNeedsNoObject) {
    BMessage tick(kTick);
    {
        BMessageRunner endless(fTarget, &tick, 1000);
        ASSERT_TRUE(fLooper->WaitForTicks(2));
    }
    // A tick sent just before the runner was deleted may still be queued; it has to be handled
    // before the count is taken as a base.
    ASSERT_EQ(fTarget.WaitUntilHandled(), B_OK);
    const size_t sent = fLooper->Count();
    ASSERT_EQ(BMessageRunner::StartSending(fTarget, &tick, 1000, 2), B_OK);
    EXPECT_TRUE(fLooper->WaitForTicks(sent + 2));
}

TEST(MessageRunnerInitTest, ANullMessageNoIntervalOrNoCountMakeNoRunner) {
    BLooper* looper = new BLooper("target");
    const BMessenger target(looper);
    BMessage tick(kTick);
    EXPECT_EQ(BMessageRunner(target, nullptr, 1000).InitCheck(), B_BAD_VALUE);
    EXPECT_EQ(BMessageRunner(target, &tick, 0).InitCheck(), B_BAD_VALUE);
    EXPECT_EQ(BMessageRunner(target, &tick, 1000, 0).InitCheck(), B_BAD_VALUE);
    // An endless count is refused here, though a runner object accepts it: there would be no
    // object to delete to stop the sending.
    EXPECT_EQ(BMessageRunner::StartSending(target, &tick, 1000, -1), B_BAD_VALUE);
    looper->Quit();
}

}  // namespace
