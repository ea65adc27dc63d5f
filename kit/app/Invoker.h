#ifndef KORVALINT_INVOKER_H
#define KORVALINT_INVOKER_H

// Holds a model message and a target, and sends a copy of the message on Invoke.
#include <Messenger.h>
#include <SupportDefs.h>

#include <memory>

class BHandler;
class BLooper;
class BMessage;

class BInvoker {
public:
    BInvoker() = default;
    // Takes ownership of `message`.
    BInvoker(BMessage* message, const BHandler* handler, const BLooper* looper = nullptr);
    BInvoker(BMessage* message, BMessenger target);
    BInvoker(const BInvoker&) = delete;
    BInvoker& operator=(const BInvoker&) = delete;
    virtual ~BInvoker();

    // Takes ownership of `message` (NULL: none) and deletes the previous one.
    virtual status_t SetMessage(BMessage* message);
    // The model message, still owned by the invoker.
    BMessage* Message() const;
    uint32 Command() const;

    virtual status_t SetTarget(const BHandler* handler, const BLooper* looper = nullptr);
    virtual status_t SetTarget(BMessenger messenger);
    BHandler* Target(BLooper** looper = nullptr) const;
    BMessenger Messenger() const;
    bool IsTargetLocal() const;

    // Where replies to the invocations go; NULL: to the application. Not owned.
    virtual status_t SetHandlerForReply(BHandler* handler);
    BHandler* HandlerForReply() const;
    // How long Invoke waits for room in the target's queue.
    status_t SetTimeout(bigtime_t timeout);
    bigtime_t Timeout() const;

    // Sends a copy of `message` (NULL: of the model message) to the target, with "when" (the
    // time, B_INT64_TYPE) and "source" (this invoker, B_POINTER_TYPE) set afresh. B_BAD_VALUE
    // when there is nothing to send.
    virtual status_t Invoke(BMessage* message = nullptr);

protected:
    // Kit extension: whether SetTarget has been called (controls fall back to their window).
    bool IsTargetSet() const { return fTargetSet; }
    // Kit extension: fills `invocation` with a copy of `message` (NULL: the model) carrying
    // "when" and "source" = `source`; B_BAD_VALUE when there is nothing to copy.
    status_t MakeInvocation(BMessage* message, const void* source, BMessage* invocation) const;
    // Kit extension: sends `invocation` to `target` with the reply handler and the timeout.
    status_t SendInvocation(BMessage* invocation, const BMessenger& target) const;

private:
    std::unique_ptr<BMessage> fMessage;
    BMessenger fMessenger;
    bool fTargetSet = false;
    BHandler* fReplyTo = nullptr;
    bigtime_t fTimeout = B_INFINITE_TIMEOUT;
};

#endif
