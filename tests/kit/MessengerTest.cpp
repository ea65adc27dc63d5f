/*
 * Exercises BMessenger against loopers that are running, not yet started, locked or gone, and
 * checks the status each call returns. Probe loopers and handlers record the codes they handle,
 * and a gate holds a loop inside one message so that the order of events is fixed. What a loop
 * thread recorded is read only after a wait on the messenger has returned, which keeps the two
 * threads from racing. Quit deletes the looper, and a test that has run one locks it before
 * quitting it from the test's own thread.
 */
#include <Looper.h>
#include <Message.h>
#include <Messenger.h>

#include <gtest/gtest.h>

#include <atomic>

#include "LooperProbes.h"

#include <memory>
#include <thread>

namespace {

TEST(MessengerTargetTest, ConstructionFindsTheHandlersLooper) {
    TwoLoopers t;
    BLooper* looper = t.looper;
    BHandler& member = t.member;
    struct Case {
        const char* name;
        const BHandler* handler;
        const BLooper* looper;
        status_t status;
        bool valid;
    };
    const Case cases[] = {
        {"handler", &member, nullptr, B_OK, true},
        {"handler and its looper", &member, looper, B_OK, true},
        {"looper alone", nullptr, looper, B_OK, true},
        {"handler without a looper", &t.loose, nullptr, B_BAD_HANDLER, false},
        {"handler with another looper", &member, t.other, B_MISMATCHED_VALUES, false},
        {"nothing", nullptr, nullptr, B_BAD_VALUE, false},
    };
    for (const Case& c : cases) {
        // None of the cases expects B_ERROR, so the constructor must have written the status.
        status_t status = B_ERROR;
        BMessenger messenger(c.handler, c.looper, &status);
        EXPECT_EQ(status, c.status) << c.name;
        EXPECT_EQ(messenger.IsValid(), c.valid) << c.name;
    }
    EXPECT_FALSE(BMessenger().IsValid());

    BLooper* found = nullptr;
    EXPECT_EQ(BMessenger(&member).Target(&found), &member);
    EXPECT_EQ(found, looper);
    // A messenger to a looper alone has no handler to return, so a null result does not mean that
    // it is invalid; the looper handed back tells the two apart.
    EXPECT_EQ(BMessenger(nullptr, looper).Target(&found), nullptr);
    EXPECT_EQ(found, looper);
    EXPECT_EQ(BMessenger(&member), BMessenger(&member, looper));
    // Both deliver through the same looper, but the handler is part of the comparison.
    EXPECT_NE(BMessenger(&member), BMessenger(nullptr, looper));
}

TEST(MessengerTargetTest, MessengerToAQuitLooperIsInvalidAndItsCallsFail) {
    auto* looper = new RecordingLooper;
    CountingHandler handler;
    looper->AddHandler(&handler);
    looper->Run();
    BMessenger toLooper(looper);
    BMessenger toHandler(&handler);
    ASSERT_TRUE(toLooper.IsValid());
    ASSERT_TRUE(toHandler.IsValid());
    looper->Lock();
    // The looper is deleted here. The handler lives on the stack and outlasts it.
    looper->Quit();

    for (const BMessenger* messenger : {&toLooper, &toHandler}) {
        EXPECT_FALSE(messenger->IsValid());
        EXPECT_EQ(messenger->SendMessage(kNote), B_BAD_PORT_ID);
        BMessage message(kNote);
        EXPECT_EQ(messenger->SendMessage(&message, static_cast<BHandler*>(nullptr), 1000), B_BAD_PORT_ID);
        EXPECT_EQ(messenger->WaitUntilHandled(), B_BAD_PORT_ID);
        EXPECT_FALSE(messenger->LockTarget());
        // The old pointer is only a non-null start value and is not followed, so the null checked
        // below must come from Target.
        BLooper* found = looper;
        EXPECT_EQ(messenger->Target(&found), nullptr);
        EXPECT_EQ(found, nullptr);
    }
    // Quitting detached the handler, so it does not keep a pointer to the deleted looper.
    EXPECT_EQ(handler.Looper(), nullptr);
}

TEST(MessengerTargetTest, MessengerToADeletedHandlerFailsWithBadHandler) {
    auto* looper = new RecordingLooper;
    auto handler = std::make_unique<CountingHandler>();
    looper->AddHandler(handler.get());
    looper->Run();
    BMessenger toHandler(handler.get());
    // A message that arrives first shows that the later failures come from deleting the handler.
    ASSERT_EQ(toHandler.SendMessage(kNote), B_OK);
    ASSERT_EQ(toHandler.WaitUntilHandled(), B_OK);
    EXPECT_EQ(handler->codes, std::vector<uint32>{kNote});

    // The lock keeps the loop from dispatching to the handler while it is being destroyed.
    looper->Lock();
    handler.reset();
    looper->Unlock();
    EXPECT_FALSE(toHandler.IsValid());
    // The looper still runs, so the error names the handler and not the port, unlike after a quit.
    EXPECT_EQ(toHandler.SendMessage(kNote), B_BAD_HANDLER);
    EXPECT_FALSE(toHandler.LockTarget());
    EXPECT_TRUE(BMessenger(looper).IsValid());
    looper->Lock();
    looper->Quit();
}

TEST(MessengerTargetTest, LockTargetLocksTheTargetsLooper) {
    BLooper* looper = new BLooper("lockable");
    BHandler member("member");
    looper->AddHandler(&member);
    // The messenger is a temporary and is gone after this line, but the lock stays with the looper
    // until the Unlock below.
    ASSERT_TRUE(BMessenger(&member).LockTarget());
    EXPECT_TRUE(looper->IsLocked());
    looper->Unlock();
    looper->Quit();
}

TEST(MessengerSendTest, SendQueuesACopyForTheTargetHandler) {
    auto* looper = new RecordingLooper;
    CountingHandler handler;
    looper->AddHandler(&handler);
    looper->Run();
    BMessage message('hand');
    message.AddInt32("value", 1);
    BMessenger toHandler(&handler);
    ASSERT_EQ(toHandler.SendMessage(&message), B_OK);
    message.ReplaceInt32("value", 2);
    ASSERT_EQ(BMessenger(looper).SendMessage(kNote), B_OK);
    // The note to the looper was queued before this wait began, so one wait through the handler's
    // messenger covers both messages.
    ASSERT_EQ(toHandler.WaitUntilHandled(), B_OK);

    EXPECT_EQ(handler.codes, std::vector<uint32>{'hand'});
    EXPECT_EQ(looper->codes, std::vector<uint32>{kNote});
    // The message was handled in the looper's thread, not in the sender's.
    EXPECT_NE(looper->threads.at(0), find_thread(nullptr));
    looper->Lock();
    looper->Quit();
}

TEST(MessengerSendTest, FullQueueTimesOut) {
    // Room for two messages. The looper is not run yet, so nothing leaves the queue while the test
    // fills it.
    auto* looper = new RecordingLooper(2);
    BMessenger messenger(looper);
    BMessage message(kNote);
    ASSERT_EQ(messenger.SendMessage(&message), B_OK);
    ASSERT_EQ(messenger.SendMessage(&message, static_cast<BHandler*>(nullptr), 0), B_OK);
    // Two sends have filled the queue. The third gives up after 1000 microseconds and the fourth
    // at once, and neither adds to the count of 2.
    EXPECT_EQ(messenger.SendMessage(&message, static_cast<BHandler*>(nullptr), 1000), B_TIMED_OUT);
    EXPECT_EQ(messenger.SendMessage(&message, static_cast<BHandler*>(nullptr), 0), B_TIMED_OUT);
    EXPECT_EQ(looper->CountQueuedMessages(), 2);

    // Holding the lock, waiting for room could never end.
    looper->Lock();
    EXPECT_EQ(messenger.SendMessage(&message), B_WOULD_BLOCK);
    EXPECT_EQ(looper->PostMessage(&message), B_WOULD_BLOCK);
    looper->Unlock();

    looper->Run();
    ASSERT_EQ(messenger.WaitUntilHandled(), B_OK);
    EXPECT_EQ(looper->codes.size(), 2u);
    looper->Lock();
    looper->Quit();
}

TEST(MessengerSendTest, SenderWaitingForRoomFailsWhenTheLooperQuits) {
    auto* looper = new RecordingLooper(1);
    BMessenger messenger(looper);
    // Takes the only place in the queue, so the send from the other thread finds no room.
    ASSERT_EQ(messenger.SendMessage(kNote), B_OK);
    status_t status = B_OK;
    std::thread sender([&] { status = messenger.SendMessage(kNote); });
    // Whether the sender is already waiting or comes later, the send must fail.
    looper->Quit();
    // The join makes the status readable here and keeps the thread from outliving the locals it
    // refers to.
    sender.join();
    EXPECT_EQ(status, B_BAD_PORT_ID);
}

TEST(MessengerWaitTest, WaitUntilHandledReturnsAfterEarlierMessages) {
    auto* looper = new RecordingLooper;
    Gate gate;
    looper->onMessage = [&gate](BMessage* message) {
        if (message->what == kGate)
            gate.Pass();
    };
    looper->Run();
    BMessenger messenger(looper);
    ASSERT_EQ(messenger.SendMessage(kGate), B_OK);
    // From here on the loop is known to be inside the gate message, and the notes pile up behind
    // it.
    gate.WaitUntilEntered();
    for (int i = 0; i < 50; i++)
        ASSERT_EQ(messenger.SendMessage(kNote), B_OK);
    // The loop is held inside the gate's handler, so nothing after it can be handled yet.
    EXPECT_EQ(messenger.WaitUntilHandled(1000), B_TIMED_OUT);
    gate.Open();
    ASSERT_EQ(messenger.WaitUntilHandled(), B_OK);
    // The gate message and the 50 notes.
    EXPECT_EQ(looper->codes.size(), 51u);
    looper->Lock();
    looper->Quit();
}

// Each note posts the next to its own looper until none are left: a settled wait returns only
// once the whole chain is handled, and a chain without end keeps it waiting until its timeout.
TEST(MessengerWaitTest, WaitUntilSettledWaitsForWhatTheLooperPostsToItself) {
    auto* looper = new RecordingLooper;
    // Atomic because the test's thread changes it while the looper's thread reads it.
    std::atomic<bool> endless = false;
    looper->onMessage = [looper, &endless](BMessage* message) {
        // Stays 0 when the field is absent, as in the plain note sent further down, so that note
        // starts a chain only while endless is set.
        int32 left = 0;
        message->FindInt32("left", &left);
        if (left > 0 || endless) {
            BMessage next(kNote);
            next.AddInt32("left", left - 1);
            looper->PostMessage(&next);
        }
    };
    looper->Run();
    BMessenger messenger(looper);
    BMessage first(kNote);
    first.AddInt32("left", 20);
    ASSERT_EQ(messenger.SendMessage(&first), B_OK);
    ASSERT_EQ(messenger.WaitUntilSettled(), B_OK);
    // The count runs from 20 down to 0, which makes 21 messages.
    EXPECT_EQ(looper->codes.size(), 21u);

    endless = true;
    ASSERT_EQ(messenger.SendMessage(kNote), B_OK);
    EXPECT_EQ(messenger.WaitUntilSettled(20000), B_TIMED_OUT);
    // The chain must end before the quit. Its count is at or below 0 by then, so the next message
    // handled posts nothing.
    endless = false;
    ASSERT_EQ(messenger.WaitUntilSettled(), B_OK);
    looper->Lock();
    looper->Quit();
}

TEST(MessengerWaitTest, WaitUntilHandledFailsWhenTheLooperQuitsFirst) {
    std::promise<thread_id> destroyedIn;
    auto* looper = new RecordingLooper(B_LOOPER_PORT_DEFAULT_CAPACITY, &destroyedIn);
    Gate gate;
    looper->onMessage = [&gate, looper](BMessage* message) {
        if (message->what == kGate) {
            gate.Pass();
            looper->Quit();
        }
    };
    looper->Run();
    BMessenger messenger(looper);
    ASSERT_EQ(messenger.SendMessage(kGate), B_OK);
    gate.WaitUntilEntered();
    // The waiter's sync point lands behind the gate, whose handler then quits the looper.
    status_t waited = B_OK;
    std::thread waiter([&] { waited = messenger.WaitUntilHandled(); });
    gate.Open();
    waiter.join();
    // The result is the same if the waiter only gets going after the quit, since waiting on a
    // looper that is gone also returns B_BAD_PORT_ID.
    EXPECT_EQ(waited, B_BAD_PORT_ID);
    // The looper goes away in its own thread, so the test waits for that before the locals its
    // handler refers to are destroyed.
    destroyedIn.get_future().wait();
    EXPECT_FALSE(messenger.IsValid());
}

TEST(MessengerWaitTest, WaitingOnTheOwnLooperWouldBlock) {
    auto* looper = new RecordingLooper;
    // Written in the looper's thread and read after the wait below. A loop that waited for itself
    // could never get to the message it waits for.
    status_t fromItsThread = B_OK;
    looper->onMessage = [&fromItsThread, looper](
                            BMessage*) { fromItsThread = BMessenger(looper).WaitUntilHandled(); };
    looper->Run();
    BMessenger messenger(looper);
    ASSERT_EQ(messenger.SendMessage(kNote), B_OK);
    ASSERT_EQ(messenger.WaitUntilHandled(), B_OK);
    EXPECT_EQ(fromItsThread, B_WOULD_BLOCK);
    looper->Lock();
    // Holding the lock has the same effect from outside: the loop could not handle anything while
    // this thread waited.
    EXPECT_EQ(messenger.WaitUntilHandled(), B_WOULD_BLOCK);
    looper->Quit();
}

}  // namespace
