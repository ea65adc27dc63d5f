/*
 * Drives loopers through locking, queueing, dispatch, escaped exceptions and quitting, and checks
 * what their own thread and other threads see of it. Most tests set a RecordingLooper's
 * `onMessage` before Run, post messages and wait with WaitUntilHandled, after which the records
 * and captured locals can be read in the test's thread. Loopers are made with new and deleted
 * through quitting, so their pointers are dead after that. The tests of quitting therefore watch
 * the end from outside, through a promise, plain variables or a messenger.
 */
#include <AppDefs.h>
#include <Looper.h>
#include <Message.h>
#include <Messenger.h>

#include <gtest/gtest.h>

#include "LooperProbes.h"

#include <atomic>
#include <stdexcept>
#include <string>
#include <thread>

namespace {

TEST(LooperLockTest, LocksNestInTheOwnerAndExcludeOtherThreads) {
    BLooper* looper = new BLooper("locks");
    ASSERT_TRUE(looper->Lock());
    ASSERT_TRUE(looper->Lock());
    EXPECT_EQ(looper->CountLocks(), 2);
    EXPECT_EQ(looper->LockingThread(), find_thread(nullptr));
    looper->Unlock();
    EXPECT_TRUE(looper->IsLocked());

    status_t whileHeld = B_OK;
    // Starts as true, so the check below fails unless the other thread really wrote its answer.
    bool lockedThere = true;
    std::thread([&] {
        whileHeld = looper->LockWithTimeout(1000);
        lockedThere = looper->IsLocked();
    }).join();
    EXPECT_EQ(whileHeld, B_TIMED_OUT);
    EXPECT_FALSE(lockedThere);

    int32 levelsThere = 0;
    // It doesn't matter whether this thread reaches Lock before or after the Unlock below: it gets
    // in only once the last level is gone. Its own count then starts at 1, as levels are not
    // carried from one holder to the next.
    std::thread waiter([&] {
        if (looper->Lock()) {
            levelsThere = looper->CountLocks();
            looper->Unlock();
        }
    });
    looper->Unlock();
    waiter.join();
    EXPECT_EQ(levelsThere, 1);
    EXPECT_FALSE(looper->IsLocked());
    looper->Quit();
}

TEST(LooperLockTest, MessagesAreHandledWithTheLooperLockedAndLocksNestThere) {
    auto* looper = new RecordingLooper;
    bool lockedInHandler = false;
    int32 levelsInHandler = 0;
    // The loop already holds one level while it dispatches, so the Lock in here makes two. It must
    // be undone before returning to leave the loop's own level as it was.
    looper->onMessage = [&](BMessage*) {
        lockedInHandler = looper->IsLocked();
        looper->Lock();
        levelsInHandler = looper->CountLocks();
        looper->Unlock();
    };
    looper->Run();
    looper->PostMessage(kNote);
    ASSERT_EQ(BMessenger(looper).WaitUntilHandled(), B_OK);
    EXPECT_TRUE(lockedInHandler);
    EXPECT_EQ(levelsInHandler, 2);
    looper->Lock();
    looper->Quit();
}

TEST(LooperLockTest, HandlerLocksItsLooperOnlyWhileItBelongsToOne) {
    BLooper* looper = new BLooper("owner");
    BHandler handler("member");
    EXPECT_FALSE(handler.LockLooper());
    looper->AddHandler(&handler);
    ASSERT_TRUE(handler.LockLooper());
    EXPECT_TRUE(looper->IsLocked());
    handler.UnlockLooper();
    EXPECT_FALSE(looper->IsLocked());
    looper->Quit();
    // Quit deleted the looper, but the handler lives on the stack and goes on, so it must have
    // been detached and not left pointing at its old looper.
    EXPECT_EQ(handler.Looper(), nullptr);
    EXPECT_FALSE(handler.LockLooper());
}

// Collects what the loop reports of escaped exceptions.
class LooperExceptionTest : public testing::Test {
protected:
    void TearDown() override { sReported.clear(); }
    // Rethrowing is the way to get at the type and text of an exception_ptr. A thrown int is no
    // std::exception and ends up as "?". The hook is a plain function without an object, which is
    // why the reports are static and TearDown has to clear them for the next test.
    static void Collect(std::exception_ptr error) {
        try {
            std::rethrow_exception(error);
        } catch (const std::exception& exception) {
            sReported.push_back(exception.what());
        } catch (...) {
            sReported.push_back("?");
        }
    }

    static std::vector<std::string> sReported;  // written in the looper's thread, read after a sync
    ScopedExceptionHook fHook{Collect};
};

std::vector<std::string> LooperExceptionTest::sReported;

TEST_F(LooperExceptionTest, ThrowingHandlerLeavesTheLooperRunningAndUnlocked) {
    auto* looper = new RecordingLooper;
    looper->onMessage = [looper](BMessage* message) {
        if (message->what == 'thrw') {
            looper->Lock();  // a level the handler never gets to release
            throw std::runtime_error("handler failed");
        }
        if (message->what == 'unkn')
            throw 42;
    };
    looper->Run();
    looper->PostMessage('thrw');
    looper->PostMessage('unkn');
    looper->PostMessage(kNote);
    BMessenger messenger(looper);
    ASSERT_EQ(messenger.WaitUntilHandled(), B_OK);

    EXPECT_EQ(sReported, (std::vector<std::string>{"handler failed", "?"}));
    // `onMessage` threw before the looper could record the first two messages, so only the third
    // has a code.
    EXPECT_EQ(looper->codes, std::vector<uint32>{kNote});
    EXPECT_TRUE(messenger.IsValid());
    ASSERT_EQ(looper->LockWithTimeout(B_INFINITE_TIMEOUT), B_OK);
    // One level, the one just taken: the level that the throwing handler left behind was dropped
    // by the loop. Had it stayed, no other thread could have locked the looper again.
    EXPECT_EQ(looper->CountLocks(), 1);
    looper->Quit();
}

TEST(LooperExceptionHookTest, DefaultHookWritesTheTextToStandardError) {
    // A null hook selects the default one for this test, and the previous hook comes back when the
    // scope ends.
    ScopedExceptionHook defaultHook(nullptr);
    auto* looper = new RecordingLooper;
    looper->onMessage = [](BMessage* message) {
        if (message->what == 'thrw')
            throw std::logic_error("bad thing");
        throw 42;
    };
    looper->Run();
    // Capturing starts before the first post, as the looper's thread may write at once. It is read
    // only after both messages were handled, so both lines are in it.
    testing::internal::CaptureStderr();
    looper->PostMessage('thrw');
    looper->PostMessage('unkn');
    ASSERT_EQ(BMessenger(looper).WaitUntilHandled(), B_OK);
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "bad thing\nunknown exception\n");
    looper->Lock();
    looper->Quit();
}

// A looper kept busy by messages that never run out (each posts the next) still lets a thread
// that locks it in, between two messages.
TEST(LooperLockTest, AThreadThatLocksGetsInBetweenTheMessagesOfAStream) {
    auto* looper = new RecordingLooper;
    std::atomic<bool> lockedIn = false;
    // Until `lockedIn` is set, each handled message puts one back, so the 50 posted below never
    // run out and waiting for an empty queue would not end.
    looper->onMessage = [looper, &lockedIn](BMessage*) {
        if (!lockedIn)
            looper->PostMessage(kNote);
    };
    looper->Run();
    for (int i = 0; i < 50; i++)
        ASSERT_EQ(looper->PostMessage(kNote), B_OK);
    ASSERT_TRUE(looper->Lock());
    // No current message and a single level show that the lock was won between two messages and
    // not inside a handler.
    EXPECT_EQ(looper->CurrentMessage(), nullptr);
    EXPECT_EQ(looper->CountLocks(), 1);
    // Set while the loop is held off. The messages still queued then post no successor, so the
    // stream dries up and the looper can settle.
    lockedIn = true;
    looper->Unlock();
    ASSERT_EQ(BMessenger(looper).WaitUntilSettled(), B_OK);
    EXPECT_GE(looper->codes.size(), 50u);
    looper->Lock();
    looper->Quit();
}

// Four senders post 300 numbered messages each, 1200 in all, through a queue with room for 8. Only
// the order within one sender is checked; how the senders mix is left open.
TEST(LooperQueueTest, MessagesKeepTheirOrderPerSender) {
    constexpr int32 kSenders = 4;
    constexpr int32 kEach = 300;
    auto* looper = new RecordingLooper(8);  // small, so senders wait for room
    looper->Run();
    std::vector<std::thread> senders;
    for (int32 sender = 0; sender < kSenders; sender++) {
        senders.emplace_back([looper, sender] {
            BMessenger messenger(looper);
            for (int32 sequence = 0; sequence < kEach; sequence++) {
                BMessage message(kNote);
                message.AddInt32("sender", sender);
                message.AddInt32("sequence", sequence);
                // Half the senders post directly, half go through a messenger.
                status_t status = sender % 2 == 0 ? looper->PostMessage(&message)
                                                  : messenger.SendMessage(&message);
                EXPECT_EQ(status, B_OK);
            }
        });
    }
    // Sync points land between the messages all along, so runs of them are cut there.
    std::atomic<bool> sending = true;
    std::thread waiter([looper, &sending] {
        BMessenger messenger(looper);
        while (sending)
            EXPECT_EQ(messenger.WaitUntilHandled(), B_OK);
    });
    for (std::thread& sender : senders)
        sender.join();
    // Cleared only after all senders are done, so sync points keep arriving for as long as
    // messages do. The waiter is joined before the looper quits, since it still uses it.
    sending = false;
    waiter.join();
    ASSERT_EQ(BMessenger(looper).WaitUntilHandled(), B_OK);

    ASSERT_EQ(looper->messages.size(), size_t(kSenders * kEach));
    // Holds the sequence number due next from each sender. With sender 0 at 2, a message 0/3
    // fails, while any number of messages from sender 1 may come in between.
    std::vector<int32> next(kSenders, 0);
    for (const BMessage& message : looper->messages) {
        int32 sender = -1;
        int32 sequence = -1;
        ASSERT_EQ(message.FindInt32("sender", &sender), B_OK);
        ASSERT_EQ(message.FindInt32("sequence", &sequence), B_OK);
        ASSERT_EQ(sequence, next[sender]) << "sender " << sender;
        next[sender]++;
    }
    looper->Lock();
    looper->Quit();
}

TEST(LooperQueueTest, PostedMessageIsACopy) {
    auto* looper = new RecordingLooper;
    BMessage message(kNote);
    message.AddString("text", "before");
    ASSERT_EQ(looper->PostMessage(&message), B_OK);
    // The looper doesn't run yet, so the message is surely still queued when the original changes.
    message.ReplaceString("text", "after");
    looper->Run();
    ASSERT_EQ(BMessenger(looper).WaitUntilHandled(), B_OK);
    ASSERT_EQ(looper->messages.size(), 1u);
    const char* text = nullptr;
    ASSERT_EQ(looper->messages[0].FindString("text", &text), B_OK);
    EXPECT_STREQ(text, "before");
    looper->Lock();
    looper->Quit();
}

TEST(LooperQueueTest, PostMessageChecksTheTargetHandler) {
    TwoLoopers t;
    struct Case {
        BHandler* handler;
        status_t expected;
    };
    for (Case c : {Case{nullptr, B_OK}, Case{&t.member, B_OK}, Case{t.looper, B_OK},
             Case{&t.loose, B_BAD_HANDLER}, Case{&t.elsewhere, B_MISMATCHED_VALUES}}) {
        EXPECT_EQ(t.looper->PostMessage(kNote, c.handler), c.expected)
            << (c.handler != nullptr ? c.handler->Name() : "none");
    }
    EXPECT_EQ(t.looper->PostMessage(static_cast<BMessage*>(nullptr)), B_BAD_VALUE);
    // Neither looper runs, so nothing leaves the queue: the three accepted posts are still there,
    // and the refused ones added nothing.
    EXPECT_EQ(t.looper->CountQueuedMessages(), 3);
}

TEST(LooperQueueTest, MessageForAHandlerThatLeftIsDropped) {
    auto* looper = new RecordingLooper;
    CountingHandler handler;
    looper->AddHandler(&handler);
    looper->PostMessage('left', &handler);
    looper->PostMessage('stay', &handler);
    // Both messages are already queued for the handler when it leaves. They are dropped at
    // dispatch and not handed to the looper instead, whose only code is the later kNote.
    ASSERT_TRUE(looper->RemoveHandler(&handler));
    looper->PostMessage(kNote);
    looper->Run();
    ASSERT_EQ(BMessenger(looper).WaitUntilHandled(), B_OK);
    EXPECT_TRUE(handler.codes.empty());
    EXPECT_EQ(looper->codes, std::vector<uint32>{kNote});
    looper->Lock();
    looper->Quit();
}

TEST(LooperHandlerTest, HandlersJoinAndLeaveTheirLooper) {
    BLooper* looper = new BLooper("members");
    EXPECT_EQ(looper->CountHandlers(), 1);
    EXPECT_EQ(looper->HandlerAt(0), looper);
    EXPECT_EQ(looper->Looper(), looper);
    {
        BHandler handler("member");
        looper->AddHandler(&handler);
        EXPECT_EQ(handler.Looper(), looper);
        EXPECT_EQ(looper->CountHandlers(), 2);
        EXPECT_EQ(looper->HandlerAt(1), &handler);
        EXPECT_EQ(looper->HandlerAt(2), nullptr);
        // A looper is its own first handler and can't be taken out of itself.
        EXPECT_FALSE(looper->RemoveHandler(looper));
    }
    // The handler's destructor took it out of its looper.
    EXPECT_EQ(looper->CountHandlers(), 1);
    BHandler stranger("stranger");
    EXPECT_FALSE(looper->RemoveHandler(&stranger));
    looper->Quit();
}

TEST(LooperDispatchTest, CurrentMessageIsTheOneBeingHandled) {
    auto* looper = new RecordingLooper;
    uint32 current = 0;
    looper->onMessage = [&](BMessage* message) {
        // Compares addresses, so an equal copy would not do; 0 stands for a mismatch.
        current = looper->CurrentMessage() == message ? message->what : 0;
    };
    looper->Run();
    looper->PostMessage(kNote);
    ASSERT_EQ(BMessenger(looper).WaitUntilHandled(), B_OK);
    EXPECT_EQ(current, kNote);
    looper->Lock();
    EXPECT_EQ(looper->CurrentMessage(), nullptr);
    looper->Quit();
}

// A looper whose QuitRequested refuses `refusals` times.
class ReluctantLooper : public RecordingLooper {
public:
    ReluctantLooper(int32 refusals, std::promise<thread_id>* destroyedIn)
        : RecordingLooper(B_LOOPER_PORT_DEFAULT_CAPACITY, destroyedIn), fRefusals(refusals) {}
    bool QuitRequested() override {
        asked++;
        // Compares first, then counts down. With one refusal the first call tests 1 <= 0 and
        // refuses, the second tests 0 <= 0 and agrees.
        return fRefusals-- <= 0;
    }
    int32 asked = 0;

private:
    int32 fRefusals;
};

TEST(LooperQuitTest, QuitRequestedRunsTheDestructorInTheLoopersThread) {
    std::promise<thread_id> destroyedIn;
    auto* looper = new ReluctantLooper(1, &destroyedIn);
    const thread_id looperThread = looper->Run();
    EXPECT_EQ(looper->Thread(), looperThread);
    BMessenger messenger(looper);
    ASSERT_EQ(messenger.SendMessage(B_QUIT_REQUESTED), B_OK);
    ASSERT_EQ(messenger.WaitUntilHandled(), B_OK);
    EXPECT_EQ(looper->asked, 1);  // refused: still running
    ASSERT_EQ(messenger.SendMessage(B_QUIT_REQUESTED), B_OK);

    // Waits for the destructor to run. From here on the looper may be gone, so the test asks the
    // messenger and no longer touches the pointer.
    EXPECT_EQ(destroyedIn.get_future().get(), looperThread);
    EXPECT_NE(looperThread, find_thread(nullptr));
    EXPECT_FALSE(messenger.IsValid());
}

TEST(LooperQuitTest, QuitInAHandlerFinishesItAndDropsTheRest) {
    std::promise<thread_id> destroyedIn;
    auto* looper = new RecordingLooper(B_LOOPER_PORT_DEFAULT_CAPACITY, &destroyedIn);
    std::vector<uint32> seen;  // outlives the looper
    bool finished = false;
    // Quit returns here, and the looper stays alive until the handler is done, which is why it can
    // still be asked to post and answers that its port is gone. Both messages were queued before
    // Run, so 'late' was waiting when 'quit' was handled.
    looper->onMessage = [&seen, &finished, looper](BMessage* message) {
        seen.push_back(message->what);
        if (message->what == 'quit') {
            looper->Quit();
            finished = looper->PostMessage(kNote) == B_BAD_PORT_ID;
        }
    };
    looper->PostMessage('quit');
    looper->PostMessage('late');
    const thread_id looperThread = looper->Run();
    EXPECT_EQ(destroyedIn.get_future().get(), looperThread);
    EXPECT_TRUE(finished);
    EXPECT_EQ(seen, std::vector<uint32>{'quit'});
}

// Notes its destruction, and the thread it ran in, in plain variables.
class NotingLooper : public BLooper {
public:
    NotingLooper(bool* destroyed, thread_id* destroyedIn)
        : BLooper("noting"), fDestroyed(destroyed), fDestroyedIn(destroyedIn) {}
    ~NotingLooper() override {
        *fDestroyed = true;
        *fDestroyedIn = find_thread(nullptr);
    }

private:
    // Point at locals of the test, so the looper has to be destroyed before the test returns.
    bool* fDestroyed;
    thread_id* fDestroyedIn;
};

TEST(LooperQuitTest, QuitFromAnotherThreadWaitsForTheDestructor) {
    bool destroyed = false;
    thread_id destroyedIn = -1;
    auto* looper = new NotingLooper(&destroyed, &destroyedIn);
    const thread_id looperThread = looper->Run();
    looper->PostMessage(kNote);
    ASSERT_TRUE(looper->Lock());
    // A second level, so that Quit has to let go of both: the looper's thread can't finish while
    // this one holds the lock. The variables are read right after it with no other wait, which
    // holds only because Quit returns after the destructor.
    looper->Lock();
    looper->Quit();
    EXPECT_TRUE(destroyed);
    EXPECT_EQ(destroyedIn, looperThread);
}

TEST(LooperQuitTest, LooperThatNeverRanIsDeletedAtOnce) {
    bool destroyed = false;
    thread_id destroyedIn = -1;
    auto* looper = new NotingLooper(&destroyed, &destroyedIn);
    looper->PostMessage(kNote);
    // Without a loop there is no thread to wait for, so the destructor runs in the caller's, and
    // the message still queued doesn't hold it up.
    looper->Quit();
    EXPECT_TRUE(destroyed);
    EXPECT_EQ(destroyedIn, find_thread(nullptr));
}

TEST(LooperQuitTest, QuitAllLoopersSparesTheExceptionAndWaitsForTheRest) {
    bool destroyed[2] = {false, false};
    thread_id destroyedIn[2] = {-1, -1};
    auto* first = new NotingLooper(&destroyed[0], &destroyedIn[0]);
    auto* second = new NotingLooper(&destroyed[1], &destroyedIn[1]);
    auto* spared = new RecordingLooper;
    // The thread ids are kept here because the loopers can't be asked once they are deleted.
    const thread_id threads[2] = {first->Run(), second->Run()};
    spared->Run();
    first->PostMessage(kNote);  // handled or dropped, either way the looper goes
    BLooper::QuitAllLoopers(spared);
    for (int i = 0; i < 2; i++) {
        EXPECT_TRUE(destroyed[i]);
        EXPECT_EQ(destroyedIn[i], threads[i]);
    }
    // A messenger outlives its looper, so it can tell first that the spared one still runs and
    // then that it is gone.
    BMessenger messenger(spared);
    EXPECT_TRUE(messenger.IsValid());
    spared->Lock();
    spared->Quit();
    EXPECT_FALSE(messenger.IsValid());
}

}  // namespace
