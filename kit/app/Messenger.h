#ifndef KORVALINT_MESSENGER_H
#define KORVALINT_MESSENGER_H

// An address of a handler in a looper, found through the process-wide registry by token, so a
// messenger never touches a looper or handler that is gone.
#include <OS.h>
#include <SupportDefs.h>

#include <memory>

class BHandler;
class BLooper;
class BMessage;
class ReplySlot;

class BMessenger {
public:
    BMessenger() = default;
    // A handler without a looper gives an invalid messenger (B_BAD_HANDLER in `result`); a looper
    // that does not run yet is a valid target whose messages wait for Run. `looper` alone targets
    // the looper itself.
    BMessenger(
        const BHandler* handler, const BLooper* looper = nullptr, status_t* result = nullptr);
    BMessenger(const BMessenger& other) = default;
    BMessenger& operator=(const BMessenger& other) = default;
    ~BMessenger() = default;

    bool IsValid() const;
    // The target handler (NULL for the looper's preferred one) and, in `looper`, its looper;
    // NULL for both when the target is gone. The pointers may dangle as soon as they are returned
    // if the looper quits meanwhile; LockTarget is the safe way to use them.
    BHandler* Target(BLooper** looper) const;
    bool LockTarget() const;
    status_t LockTargetWithTimeout(bigtime_t timeout) const;
    // Every looper is in this process: true for a valid messenger.
    bool IsTargetLocal() const { return IsValid(); }

    // Queues a copy; waits up to `timeout` while the queue is full (then B_TIMED_OUT).
    // B_BAD_PORT_ID when the looper is gone, B_BAD_HANDLER when the handler is. Replies to it
    // go to `replyTo` (NULL: to the application).
    status_t SendMessage(uint32 command, BHandler* replyTo = nullptr) const;
    status_t SendMessage(BMessage* message, BHandler* replyTo = nullptr,
        bigtime_t timeout = B_INFINITE_TIMEOUT) const;
    status_t SendMessage(
        BMessage* message, BMessenger replyTo, bigtime_t timeout = B_INFINITE_TIMEOUT) const;
    // Synchronous: queues a copy (waiting up to `deliveryTimeout` for room), then waits up to
    // `replyTimeout` for the reply, which replaces `*reply`; B_TIMED_OUT when none came in time.
    // A message deleted unanswered gives a reply of B_NO_REPLY. B_WOULD_BLOCK from the target's
    // own thread or with its lock held, where the reply could never come.
    status_t SendMessage(uint32 command, BMessage* reply) const;
    status_t SendMessage(BMessage* message, BMessage* reply,
        bigtime_t deliveryTimeout = B_INFINITE_TIMEOUT,
        bigtime_t replyTimeout = B_INFINITE_TIMEOUT) const;

    // Kit extension: blocks until the target's looper has handled every message queued before
    // this call. B_BAD_PORT_ID when the looper is gone or goes before getting there.
    status_t WaitUntilHandled(bigtime_t timeout = B_INFINITE_TIMEOUT) const;
    // Kit extension: the same, and also every message that the looper posted to itself while
    // handling them (a view's frame events, say), in one wait. A looper that keeps posting to
    // itself keeps the caller waiting.
    status_t WaitUntilSettled(bigtime_t timeout = B_INFINITE_TIMEOUT) const;

    bool operator==(const BMessenger& other) const;
    bool operator!=(const BMessenger& other) const { return !(*this == other); }

private:
    // Flattens and unflattens messengers by their tokens.
    friend class BMessage;

    // Queues a copy of the message, or a message of the command alone, at the target.
    template <typename Source> status_t Send(const Source& message, bigtime_t timeout) const;
    // Queues `message` itself, addressed for its reply already.
    status_t SendPrepared(std::unique_ptr<BMessage> message, bigtime_t timeout) const;
    // Waits for the reply in `slot` and gives it to `reply` with what it knows of its sender.
    static status_t TakeReply(ReplySlot& slot, bigtime_t timeout, BMessage* reply);
    status_t WaitForSync(bigtime_t timeout, bool settle) const;

    int32 fLooperToken = -1;
    int32 fHandlerToken = -1;  // -1: the looper itself
};

#endif
