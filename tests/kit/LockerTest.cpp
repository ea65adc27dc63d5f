/*
 * Checks that a BLocker nests in the thread that holds it, keeps other threads out and is released
 * by BAutolock at the end of a scope. Spawned threads do the competing locking and report through
 * their exit values, which the test's thread collects. The counts it reads in between show how
 * many levels are held.
 */
#include <Autolock.h>
#include <Locker.h>
#include <OS.h>

#include <gtest/gtest.h>

#include "Spawned.h"

namespace {

TEST(LockerTest, TheHolderLocksAgainAndOthersWait) {
    BLocker locker("nested");
    EXPECT_FALSE(locker.IsLocked());
    ASSERT_TRUE(locker.Lock());
    ASSERT_TRUE(locker.Lock());
    EXPECT_TRUE(locker.IsLocked());
    EXPECT_EQ(locker.CountLocks(), 2);
    EXPECT_EQ(locker.LockingThread(), find_thread(nullptr));
    thread_id timed = SpawnRunning([&] {
        status_t status = locker.LockWithTimeout(1000);
        locker.Unlock();  // not the holder: changes nothing
        return status;
    });
    resume_thread(timed);
    EXPECT_EQ(ExitValueOf(timed), B_TIMED_OUT);
    EXPECT_EQ(locker.CountLocks(), 2);
    thread_id other = SpawnRunning([&] {
        bool locked = locker.Lock() && locker.IsLocked();
        locker.Unlock();
        return locked ? B_OK : B_ERROR;
    });
    resume_thread(other);
    // The releases start only once the locker counts two requests. The first leaves one level
    // held, and only the second lets the other thread through.
    YieldUntil([&] { return locker.CountLockRequests() == 2; });
    locker.Unlock();
    EXPECT_EQ(locker.CountLocks(), 1);
    locker.Unlock();
    EXPECT_EQ(ExitValueOf(other), B_OK);
    EXPECT_EQ(locker.LockingThread(), -1);
    EXPECT_EQ(locker.CountLockRequests(), 0);
}

TEST(LockerTest, AnAutolockHoldsForItsScope) {
    BLocker locker;
    {
        BAutolock hold(locker);
        EXPECT_TRUE(hold.IsLocked());
        EXPECT_TRUE(locker.IsLocked());
        BAutolock again(&locker);
        EXPECT_EQ(locker.CountLocks(), 2);
        // Gives up only this object's level: the count falls from 2 to 1, and `hold` keeps the
        // locker until the scope ends.
        again.Unlock();
        EXPECT_FALSE(again.IsLocked());
        EXPECT_EQ(locker.CountLocks(), 1);
    }
    EXPECT_FALSE(locker.IsLocked());
    BAutolock none(static_cast<BLocker*>(nullptr));
    EXPECT_FALSE(none.IsLocked());
}

TEST(LockerTest, AnAutolockLocksALooper) {
    BLooper* looper = new BLooper("autolocked");
    {
        BAutolock hold(looper);
        EXPECT_TRUE(hold.IsLocked());
        EXPECT_TRUE(looper->IsLocked());
    }
    EXPECT_FALSE(looper->IsLocked());
    looper->Lock();
    looper->Quit();
}

}  // namespace
