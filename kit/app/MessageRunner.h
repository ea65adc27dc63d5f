#ifndef KORVALINT_MESSAGE_RUNNER_H
#define KORVALINT_MESSAGE_RUNNER_H

// Sends a copy of a message to a target at a fixed interval, a given number of times, from a
// thread of its own.
#include <Messenger.h>
#include <OS.h>
#include <SupportDefs.h>

#include <memory>

class BMessage;

class BMessageRunner {
public:
    // The first copy goes one interval after construction; a negative count sends until the
    // runner is deleted. Replies go to `replyTo` (by default, to the application). A NULL
    // message, an interval not above 0 or a count of 0 make no runner (InitCheck says so).
    BMessageRunner(
        BMessenger target, const BMessage* message, bigtime_t interval, int32 count = -1);
    BMessageRunner(BMessenger target, const BMessage* message, bigtime_t interval, int32 count,
        BMessenger replyTo);
    BMessageRunner(
        BMessenger target, const BMessage& message, bigtime_t interval, int32 count = -1);
    BMessageRunner(BMessenger target, const BMessage& message, bigtime_t interval, int32 count,
        BMessenger replyTo);
    BMessageRunner(const BMessageRunner&) = delete;
    BMessageRunner& operator=(const BMessageRunner&) = delete;
    // Stops sending; returns once no copy is on its way any more.
    virtual ~BMessageRunner();

    status_t InitCheck() const;
    // The next copy goes one new interval from now.
    status_t SetInterval(bigtime_t interval);
    // The copies still to send from now; negative: without end.
    status_t SetCount(int32 count);
    // B_BAD_VALUE once the runner has sent its last copy.
    status_t GetInfo(bigtime_t* interval, int32* count) const;

    // Sends `count` (at least 1) copies without a runner object to keep.
    static status_t StartSending(
        BMessenger target, const BMessage* message, bigtime_t interval, int32 count);
    static status_t StartSending(BMessenger target, const BMessage* message, bigtime_t interval,
        int32 count, BMessenger replyTo);

private:
    class Sender;  // the thread and what it shares with the runner

    std::shared_ptr<Sender> fSender;  // NULL when InitCheck fails
};

#endif
