/*
 * Checks which messages filters let through to handlers, and where a looper sends messages that
 * name no handler. The fixture runs a looper with two handlers. Each test sets up filters or a
 * preferred handler, sends commands, then compares the codes the handlers recorded and the names
 * the filters noted. Changes to the filters of the running looper are made with it locked, and
 * records are read only after the queue has been handled.
 */
#include <Looper.h>
#include <Message.h>
#include <MessageFilter.h>
#include <Messenger.h>

#include <gtest/gtest.h>

#include "LooperProbes.h"

#include <functional>
#include <string>
#include <vector>

namespace {

enum : uint32 {
    kKeep = 'keep',
    kSkip = 'skip',
    kMove = 'move',
};

// Notes each message it sees, then skips kSkip and sends kMove on to `moveTo`.
class NotingFilter : public BMessageFilter {
public:
    NotingFilter(std::string name, std::vector<std::string>* seen, BHandler* moveTo = nullptr)
        : BMessageFilter(B_ANY_DELIVERY, B_ANY_SOURCE), fName(std::move(name)), fSeen(seen),
          fMoveTo(moveTo) {}

    // The name is noted before anything is decided, so fSeen also shows the filters that skipped a
    // message. Without a `moveTo`, kMove goes on to its first target.
    filter_result Filter(BMessage* message, BHandler** target) override {
        fSeen->push_back(fName);
        if (message->what == kMove && fMoveTo != nullptr)
            *target = fMoveTo;
        return message->what == kSkip ? B_SKIP_MESSAGE : B_DISPATCH_MESSAGE;
    }

private:
    std::string fName;
    std::vector<std::string>* fSeen;
    BHandler* fMoveTo;
};

filter_result SkipAll(BMessage*, BHandler**, BMessageFilter*) {
    return B_SKIP_MESSAGE;
}

class LooperFilterTest : public testing::Test {
protected:
    void SetUp() override {
        fLooper->AddHandler(&fFirst);
        fLooper->AddHandler(&fSecond);
        fLooper->Run();
    }
    // The handlers are members of the fixture while Quit deletes the looper, so they are taken out
    // first, under the same lock that Quit is called with.
    void TearDown() override {
        fLooper->Lock();
        fLooper->RemoveHandler(&fFirst);
        fLooper->RemoveHandler(&fSecond);
        fLooper->Quit();
    }
    // Waits until the message is handled, so the caller can read fSeen and the codes without a
    // lock.
    void Send(uint32 command, BHandler* handler) {
        ASSERT_EQ(BMessenger(handler).SendMessage(command), B_OK);
        ASSERT_EQ(BMessenger(fLooper).WaitUntilHandled(), B_OK);
    }

    RecordingLooper* fLooper = new RecordingLooper;
    CountingHandler fFirst;
    CountingHandler fSecond;
    std::vector<std::string> fSeen;
};

TEST_F(LooperFilterTest, CommonFiltersRunBeforeTheTargetsAndMaySkipOrRedirect) {
    ASSERT_TRUE(fLooper->Lock());
    fLooper->AddCommonFilter(new NotingFilter("common", &fSeen));
    fFirst.AddFilter(new NotingFilter("first", &fSeen, &fSecond));
    fSecond.AddFilter(new NotingFilter("second", &fSeen));
    fLooper->Unlock();

    Send(kKeep, &fFirst);
    EXPECT_EQ(fSeen, (std::vector<std::string>{"common", "first"}));
    fSeen.clear();
    // The common filter skips the message, so neither the target's own filter nor the handler sees
    // it.
    Send(kSkip, &fFirst);
    EXPECT_EQ(fSeen, (std::vector<std::string>{"common"}));
    fSeen.clear();
    // A redirected message meets its new target's filters too.
    Send(kMove, &fFirst);
    EXPECT_EQ(fSeen, (std::vector<std::string>{"common", "first", "second"}));

    EXPECT_EQ(fFirst.codes, std::vector<uint32>{kKeep});
    EXPECT_EQ(fSecond.codes, std::vector<uint32>{kMove});
}

TEST_F(LooperFilterTest, AFilterAppliesToItsCommandAndDeliveryOnly) {
    ASSERT_TRUE(fLooper->Lock());
    auto* skipKeep = new BMessageFilter(kKeep, SkipAll);
    fFirst.AddFilter(skipKeep);
    // These two ask for a dropped delivery and a remote source. The test's messages are neither,
    // so kMove gets past both although SkipAll would refuse it.
    fFirst.AddFilter(new BMessageFilter(B_DROPPED_DELIVERY, B_ANY_SOURCE, SkipAll));
    fFirst.AddFilter(new BMessageFilter(B_ANY_DELIVERY, B_REMOTE_SOURCE, SkipAll));
    EXPECT_EQ(skipKeep->Looper(), fLooper);
    EXPECT_FALSE(skipKeep->FiltersAnyCommand());
    EXPECT_EQ(skipKeep->Command(), static_cast<uint32>(kKeep));
    fLooper->Unlock();

    Send(kKeep, &fFirst);
    Send(kMove, &fFirst);
    EXPECT_EQ(fFirst.codes, std::vector<uint32>{kMove});

    ASSERT_TRUE(fLooper->Lock());
    EXPECT_TRUE(fFirst.RemoveFilter(skipKeep));
    EXPECT_FALSE(fFirst.RemoveFilter(skipKeep));
    EXPECT_EQ(skipKeep->Looper(), nullptr);
    fLooper->Unlock();
    // A removed filter belongs to the caller again, who has to delete it.
    delete skipKeep;
    Send(kKeep, &fFirst);
    EXPECT_EQ(fFirst.codes, (std::vector<uint32>{kMove, kKeep}));
}

TEST_F(LooperFilterTest, MessagesToNoHandlerGoToThePreferredOne) {
    EXPECT_EQ(fLooper->PreferredHandler(), nullptr);
    fLooper->SetPreferredHandler(&fSecond);
    EXPECT_EQ(fLooper->PreferredHandler(), &fSecond);
    // This send and the post after it both name no handler, by two different routes, and both end
    // at fSecond.
    ASSERT_EQ(BMessenger(nullptr, fLooper).SendMessage(kKeep), B_OK);
    ASSERT_EQ(fLooper->PostMessage(kMove, nullptr), B_OK);
    // Addressed to the looper itself, a message stays with the looper.
    ASSERT_EQ(fLooper->PostMessage(kSkip), B_OK);
    ASSERT_EQ(BMessenger(fLooper).WaitUntilHandled(), B_OK);
    EXPECT_EQ(fSecond.codes, (std::vector<uint32>{kKeep, kMove}));
    EXPECT_EQ(fLooper->codes, std::vector<uint32>{kSkip});

    // A handler that leaves is preferred no more.
    ASSERT_TRUE(fLooper->Lock());
    fLooper->RemoveHandler(&fSecond);
    fLooper->Unlock();
    EXPECT_EQ(fLooper->PreferredHandler(), nullptr);
    // With no preferred handler left, the same kind of message falls back to the looper.
    ASSERT_EQ(BMessenger(nullptr, fLooper).SendMessage(kKeep), B_OK);
    ASSERT_EQ(BMessenger(fLooper).WaitUntilHandled(), B_OK);
    EXPECT_EQ(fLooper->codes, (std::vector<uint32>{kSkip, kKeep}));
}

}  // namespace
