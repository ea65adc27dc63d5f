/*
 * Checks what a message sent by an invoker or a control contains and where a reply to it goes. The
 * test's thread invokes, and a looper with its own thread records what arrives. Results are
 * therefore read only after waiting for that looper to handle what was sent.
 */
#include <Control.h>
#include <Invoker.h>
#include <Message.h>
#include <Messenger.h>
#include <OS.h>

#include <gtest/gtest.h>

#include "LooperProbes.h"

#include <vector>

namespace {

constexpr uint32 kInvoked = 'invk';

// A control of no particular kind, invoked by the test itself.
class PlainControl : public BControl {
public:
    PlainControl()
        : BControl(BRect(0, 0, 50, 20), "plain", "Plain", new BMessage(kInvoked),
              B_FOLLOW_NONE, B_WILL_DRAW) {}
};

class InvocationTest : public testing::Test {
protected:
    void SetUp() override { fLooper->Run(); }
    // Quit needs the looper locked and also deletes it, which is why the fixture never deletes
    // fLooper itself.
    void TearDown() override {
        fLooper->Lock();
        fLooper->Quit();
    }
    // The messages the looper got, once it has handled all sent so far.
    std::vector<BMessage> Received() {
        // EXPECT is used because ASSERT returns without a value and works only in void functions.
        EXPECT_EQ(fTarget.WaitUntilHandled(), B_OK);
        return fLooper->messages;
    }

    RecordingLooper* fLooper = new RecordingLooper;
    // Built from fLooper, so it must stay declared after it: members are initialized in order of
    // declaration.
    BMessenger fTarget{fLooper};
};

TEST_F(InvocationTest, AnInvocationCarriesWhenAndSourceWithTheirTypes) {
    BInvoker invoker(new BMessage(kInvoked), fTarget);
    const bigtime_t before = system_time();
    ASSERT_EQ(invoker.Invoke(), B_OK);
    const bigtime_t after = system_time();
    const std::vector<BMessage> received = Received();
    ASSERT_EQ(received.size(), 1u);
    int64 when = 0;
    ASSERT_EQ(received[0].FindInt64("when", &when), B_OK);
    // The time must lie between two readings of the same clock taken around the call.
    EXPECT_GE(when, before);
    EXPECT_LE(when, after);
    void* source = nullptr;
    ASSERT_EQ(received[0].FindPointer("source", &source), B_OK);
    EXPECT_EQ(source, &invoker);
    // The fields go into the message that is sent; the invoker's own one stays unchanged for the
    // next use.
    EXPECT_FALSE(invoker.Message()->HasInt64("when"));
}

TEST_F(InvocationTest, AControlsInvocationCarriesItsValueWhenInvoked) {
    PlainControl control;
    control.SetTarget(fTarget);
    control.SetValue(4);
    ASSERT_EQ(control.Invoke(), B_OK);
    // The handler may run after the value has moved on: the message keeps the one it had.
    control.SetValue(9);
    ASSERT_EQ(control.Invoke(), B_OK);
    const std::vector<BMessage> received = Received();
    ASSERT_EQ(received.size(), 2u);
    for (size_t i = 0; i < 2; i++) {
        int32 value = -1;
        type_code type = 0;
        // The type is checked apart from the value, since receivers may look a field up by its
        // type.
        ASSERT_EQ(received[i].GetInfo("be:value", &type), B_OK);
        EXPECT_EQ(type, static_cast<type_code>(B_INT32_TYPE));
        ASSERT_EQ(received[i].FindInt32("be:value", &value), B_OK);
        EXPECT_EQ(value, i == 0 ? 4 : 9);
        ASSERT_EQ(received[i].GetInfo("when", &type), B_OK);
        EXPECT_EQ(type, static_cast<type_code>(B_INT64_TYPE));
    }
}

TEST_F(InvocationTest, RepliesToAnInvocationGoToTheHandlerForReply) {
    auto* replies = new RecordingLooper;
    replies->Run();
    // Set before Invoke, so that it is in place when the message arrives.
    fLooper->onMessage = [](BMessage* message) { message->SendReply('rply'); };
    BInvoker invoker(new BMessage(kInvoked), fTarget);
    ASSERT_EQ(invoker.SetHandlerForReply(replies), B_OK);
    EXPECT_EQ(invoker.HandlerForReply(), replies);
    ASSERT_EQ(invoker.Invoke(), B_OK);
    // The order of the waits matters: the reply is sent while the target handles the invocation,
    // so only after that is there a reply for the second looper to handle.
    ASSERT_EQ(fTarget.WaitUntilHandled(), B_OK);
    ASSERT_EQ(BMessenger(replies).WaitUntilHandled(), B_OK);
    EXPECT_EQ(replies->codes, std::vector<uint32>{'rply'});
    replies->Lock();
    replies->Quit();
}

}  // namespace
