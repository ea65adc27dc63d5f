/*
 * Checks how replies travel between loopers, both when the sender waits for one and when it
 * arrives later as a message. The fixture runs one looper whose handling each test supplies
 * through answer; the test's thread sends to it and, where results are noted in the handler, waits
 * for the handling to end before it reads them. A synchronous send ends with a reply, with
 * B_NO_REPLY or with a timeout. An asynchronous reply goes to the handler named in the send or,
 * without one, to the application.
 */
#include <AppDefs.h>
#include <Application.h>
#include <Looper.h>
#include <Message.h>
#include <Messenger.h>

#include <gtest/gtest.h>

#include "LooperProbes.h"

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace {

enum : uint32 {
    kAsk = 'ask!',
    kAnswer = 'answ',
    kBack = 'back',
};

// Notes the code of each message, then does `onMessage` with it, which may take the message.
class AnsweringLooper : public BLooper {
public:
    void MessageReceived(BMessage* message) override {
        // The code is noted first because onMessage may detach and delete the message.
        codes.push_back(message->what);
        // Calling an empty std::function would throw, so a looper without one just collects the
        // codes.
        if (onMessage)
            onMessage(message);
    }

    std::function<void(BMessage*)> onMessage;
    std::vector<uint32> codes;
};

// A running looper that answers as `answer` says; quit when the fixture goes.
class ReplyTest : public testing::Test {
protected:
    void SetUp() override {
        // The looper gets a lambda that looks up answer at each message, so a test can set its own
        // after the looper has started.
        fAnswerer->onMessage = [this](BMessage* message) { answer(message); };
        fAnswerer->Run();
    }
    void TearDown() override {
        // Quit needs the looper locked and also deletes it, which is why the looper is held by a
        // bare pointer.
        fAnswerer->Lock();
        fAnswerer->Quit();
    }

    std::function<void(BMessage*)> answer = [](BMessage*) {};
    AnsweringLooper* fAnswerer = new AnsweringLooper;
    // Declared after fAnswerer because members are initialised in that order and this one needs
    // the looper to exist.
    BMessenger fMessenger{fAnswerer};
};

struct SynchronousCase {
    const char* name;
    std::function<void(BLooper*, BMessage*)> answer;
    // The code the sender ends up with; B_NO_REPLY stands for a message that was dropped without
    // an answer.
    uint32 replyWhat;
};

TEST_F(ReplyTest, ASynchronousSendGetsTheReplyOrNoReply) {
    const std::vector<SynchronousCase> cases = {
        {"answered", [](BLooper*, BMessage* m) { EXPECT_EQ(m->SendReply(kAnswer), B_OK); },
            kAnswer},
        {"answered twice",
            [](BLooper*, BMessage* m) {
                EXPECT_EQ(m->SendReply(kAnswer), B_OK);
                // A message takes one reply. The second is refused, and the sender keeps the
                // first.
                EXPECT_EQ(m->SendReply(kBack), B_DUPLICATE_REPLY);
            },
            kAnswer},
        {"left unanswered", [](BLooper*, BMessage*) {}, B_NO_REPLY},
        {"taken and deleted unanswered",
            [](BLooper* looper, BMessage*) { delete looper->DetachCurrentMessage(); }, B_NO_REPLY},
        {"taken and answered after the handler",
            [](BLooper* looper, BMessage*) {
                // Detaching hands the message to the caller, so the looper has no current message
                // afterwards, but the sender still waits for an answer to it.
                std::unique_ptr<BMessage> taken(looper->DetachCurrentMessage());
                EXPECT_EQ(looper->CurrentMessage(), nullptr);
                EXPECT_EQ(taken->SendReply(kAnswer), B_OK);
            },
            kAnswer},
    };
    for (const SynchronousCase& test : cases) {
        SCOPED_TRACE(test.name);
        answer = [&](BMessage* message) {
            EXPECT_TRUE(message->WasDelivered());
            EXPECT_TRUE(message->IsSourceWaiting());
            EXPECT_FALSE(message->IsReply());
            test.answer(fAnswerer, message);
        };
        BMessage ask(kAsk);
        ask.AddInt32("n", 7);
        // The reply starts with a code and a field of its own, to show that the send replaces its
        // whole content.
        BMessage reply('old!');
        reply.AddInt32("stale", 1);
        // The send succeeds even if nobody answers; that shows in the code of the reply, not in
        // the status.
        ASSERT_EQ(fMessenger.SendMessage(&ask, &reply), B_OK);
        EXPECT_EQ(reply.what, test.replyWhat);
        EXPECT_FALSE(reply.HasInt32("stale"));
        EXPECT_TRUE(reply.IsReply());
        if (test.replyWhat == kAnswer) {
            ASSERT_NE(reply.Previous(), nullptr);
            // The reply carries the message it answers, fields included.
            EXPECT_EQ(reply.Previous()->what, static_cast<uint32>(kAsk));
            EXPECT_TRUE(reply.Previous()->HasInt32("n"));
        }
    }
}

TEST_F(ReplyTest, ASynchronousSendTimesOutAndALateReplyFindsNoSender) {
    std::unique_ptr<BMessage> kept;
    // Keeping the message leaves it unanswered without deleting it, so the sender gets no
    // B_NO_REPLY and waits until its time is up.
    answer = [&](BMessage*) { kept.reset(fAnswerer->DetachCurrentMessage()); };
    BMessage ask(kAsk);
    BMessage reply;
    // The first timeout is for delivery, the second for the reply: 20000 microseconds, or 20
    // milliseconds.
    EXPECT_EQ(fMessenger.SendMessage(&ask, &reply, B_INFINITE_TIMEOUT, 20000), B_TIMED_OUT);
    // The sender may have given up at any point of the handling, so kept is read after the handler
    // has returned.
    ASSERT_EQ(fMessenger.WaitUntilHandled(), B_OK);
    ASSERT_NE(kept, nullptr);
    EXPECT_FALSE(kept->IsSourceWaiting());
    EXPECT_EQ(kept->SendReply(kAnswer), B_BAD_PORT_ID);
}

TEST_F(ReplyTest, ASynchronousSendInTheTargetsOwnThreadWouldBlock) {
    status_t status = B_OK;
    answer = [&](BMessage*) {
        BMessage reply;
        // The looper would be waiting for an answer that only its own thread could give, so the
        // send returns an error instead of hanging.
        status = fMessenger.SendMessage(kBack, &reply);
    };
    // This send asks for no reply, so the test's thread is not held while the handler tries its
    // own.
    ASSERT_EQ(fMessenger.SendMessage(kAsk), B_OK);
    ASSERT_EQ(fMessenger.WaitUntilHandled(), B_OK);
    EXPECT_EQ(status, B_WOULD_BLOCK);
}

TEST_F(ReplyTest, AReplyCanWaitForTheReplyToIt) {
    uint32 backWhat = 0;
    answer = [&](BMessage* message) {
        BMessage back;
        // The answering thread stays in this call until the test answers the reply with kBack.
        EXPECT_EQ(message->SendReply(kAnswer, &back), B_OK);
        backWhat = back.what;
    };
    BMessage ask(kAsk);
    BMessage reply;
    ASSERT_EQ(fMessenger.SendMessage(&ask, &reply), B_OK);
    ASSERT_EQ(reply.what, static_cast<uint32>(kAnswer));
    // The roles have changed: now the looper is the one that waits.
    EXPECT_TRUE(reply.IsSourceWaiting());
    ASSERT_EQ(reply.SendReply(kBack), B_OK);
    // backWhat is set after SendReply returns in the other thread, so the handler has to finish
    // first.
    ASSERT_EQ(fMessenger.WaitUntilHandled(), B_OK);
    EXPECT_EQ(backWhat, static_cast<uint32>(kBack));
}

// A handler that does `onMessage` with each message.
class CallingHandler : public BHandler {
public:
    void MessageReceived(BMessage* message) override {
        codes.push_back(message->what);
        // There is no check for an empty function here, so onMessage must be set before a message
        // arrives.
        onMessage(message);
    }

    std::function<void(BMessage*)> onMessage;
    std::vector<uint32> codes;
};

// The reply is made in one looper and handled by a handler of another.
TEST_F(ReplyTest, AnAsynchronousReplyReachesTheReplyHandlerInItsLooper) {
    auto* asker = new AnsweringLooper;
    CallingHandler replyHandler;
    // The handler has to belong to a looper before it can be named as the target of a reply.
    asker->AddHandler(&replyHandler);
    BMessenger returnAddress;
    answer = [&](BMessage* message) {
        returnAddress = message->ReturnAddress();
        EXPECT_FALSE(message->IsSourceWaiting());
        BMessage reply(kAnswer);
        // The second argument names who receives an answer to this reply, which makes the asker
        // its return address.
        EXPECT_EQ(message->SendReply(&reply, asker), B_OK);
    };
    bool wasReply = false;
    uint32 previous = 0;
    replyHandler.onMessage = [&](BMessage* message) {
        wasReply = message->IsReply();
        // 0 stands for a reply without a previous message, so the check below fails instead of
        // reading through null.
        previous = message->Previous() != nullptr ? message->Previous()->what : 0;
        EXPECT_EQ(message->ReturnAddress(), BMessenger(asker));
        EXPECT_EQ(message->SendReply(kBack), B_OK);
    };
    asker->Run();

    BMessage ask(kAsk);
    // With a handler as second argument the send does not wait; the reply comes to that handler as
    // a message.
    ASSERT_EQ(fMessenger.SendMessage(&ask, &replyHandler), B_OK);
    // The order of the two waits matters: the answerer has to finish before its reply is sure to
    // be with the asker, and then the asker can be waited for.
    ASSERT_EQ(fMessenger.WaitUntilHandled(), B_OK);
    // The reply to the reply is posted by the asker to itself.
    ASSERT_EQ(BMessenger(asker).WaitUntilSettled(), B_OK);

    EXPECT_EQ(returnAddress, BMessenger(&replyHandler));
    EXPECT_EQ(replyHandler.codes, std::vector<uint32>{kAnswer});
    // The reply to the reply went back where the reply said: to the asker itself.
    EXPECT_EQ(asker->codes, std::vector<uint32>{kBack});
    EXPECT_TRUE(wasReply);
    EXPECT_EQ(previous, static_cast<uint32>(kAsk));
    // The answerer saw the question alone; the answer to its reply did not come back to it.
    EXPECT_EQ(fAnswerer->codes, (std::vector<uint32>{kAsk}));
    asker->Lock();
    asker->Quit();
}

TEST_F(ReplyTest, AReplyToASenderThatQuitFindsNoLooper) {
    auto* asker = new BLooper("asker");
    std::unique_ptr<BMessage> kept;
    answer = [&](BMessage*) { kept.reset(fAnswerer->DetachCurrentMessage()); };
    BMessage ask(kAsk);
    ASSERT_EQ(fMessenger.SendMessage(&ask, asker), B_OK);
    ASSERT_EQ(fMessenger.WaitUntilHandled(), B_OK);
    // This looper was not run. Quitting it takes away the place the kept message would be answered
    // to.
    asker->Quit();
    ASSERT_NE(kept, nullptr);
    EXPECT_EQ(kept->SendReply(kAnswer), B_BAD_PORT_ID);
}

TEST(ReplyAddressTest, WithoutAReplyHandlerTheReplyGoesToTheApplication) {
    BApplication app("application/x-vnd.korvalint-reply");
    auto* answerer = new AnsweringLooper;
    status_t status = B_ERROR;
    BMessenger returnAddress;
    answerer->onMessage = [&](BMessage* message) {
        returnAddress = message->ReturnAddress();
        status = message->SendReply(kAnswer);
    };
    answerer->Run();
    ASSERT_EQ(BMessenger(answerer).SendMessage(kAsk), B_OK);
    ASSERT_EQ(BMessenger(answerer).WaitUntilHandled(), B_OK);
    EXPECT_EQ(status, B_OK);
    // A send that names no handler for the reply uses the application as its return address.
    EXPECT_EQ(returnAddress, be_app_messenger);
    // The application does not run: the reply waits in its queue.
    EXPECT_EQ(app.CountQueuedMessages(), 1);
    answerer->Lock();
    answerer->Quit();
}

TEST(ReplyAddressTest, AMessageNoLooperDeliveredCannotBeAnswered) {
    BMessage message(kAsk);
    EXPECT_FALSE(message.WasDelivered());
    EXPECT_FALSE(message.IsSourceWaiting());
    EXPECT_FALSE(message.IsReply());
    EXPECT_EQ(message.Previous(), nullptr);
    // Without a delivery there is no return address, so it equals an empty messenger.
    EXPECT_EQ(message.ReturnAddress(), BMessenger());
    EXPECT_EQ(message.SendReply(kAnswer), B_BAD_REPLY);
    BMessage reply;
    // The form that waits for an answer is refused in the same way, so it does not block.
    EXPECT_EQ(message.SendReply(kAnswer, &reply), B_BAD_REPLY);
}

}  // namespace
