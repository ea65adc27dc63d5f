/*
 * Addresses a looper or one of its handlers by token and delivers messages to the looper's port.
 * The tokens are looked up in the registry whenever the target is needed, so a target that is gone
 * shows up as an error status. A send pushes a plain copy, a copy carrying a return address or,
 * when the caller wants the reply at once, a copy tied to a ReplySlot on which the caller then
 * waits.
 */
#include <Messenger.h>

#include <Handler.h>
#include <Looper.h>
#include <LooperLock.h>
#include <LooperRegistry.h>
#include <Message.h>
#include <MessageQueue.h>
#include <ReplySlot.h>

#include <memory>

namespace {

LooperRegistry& Registry() {
    return LooperRegistry::Default();
}

}  // namespace

BMessenger::BMessenger(const BHandler* handler, const BLooper* looper, status_t* result) {
    status_t status = B_OK;
    if (handler != nullptr) {
        // The registry says which looper the handler belongs to; `looper` only has to agree. A
        // handler registered with looper 7 but given together with looper 9 yields
        // B_MISMATCHED_VALUES. On any failure both tokens keep their initial values.
        const int32 owner = Registry().LooperOf(handler->Token());
        if (owner < 0)
            status = B_BAD_HANDLER;
        else if (looper != nullptr && looper->Token() != owner)
            status = B_MISMATCHED_VALUES;
        else {
            fLooperToken = owner;
            fHandlerToken = handler->Token();
        }
    } else if (looper != nullptr) {
        fLooperToken = looper->Token();
    } else {
        status = B_BAD_VALUE;
    }
    if (result != nullptr)
        *result = status;
}

// Being registered is not enough: a closed port makes the messenger invalid as well. The answer
// holds for the moment of the call only, as no lock is taken.
bool BMessenger::IsValid() const {
    LooperRegistry::Target target = Registry().Find(fLooperToken, fHandlerToken);
    return target.status == B_OK && !target.port->IsClosed();
}

BHandler* BMessenger::Target(BLooper** looper) const {
    LooperRegistry::Target target = Registry().Find(fLooperToken, fHandlerToken);
    const bool found = target.status == B_OK;
    if (looper != nullptr)
        *looper = found ? target.looper : nullptr;
    return found ? target.handler : nullptr;
}

bool BMessenger::LockTarget() const {
    return LockTargetWithTimeout(B_INFINITE_TIMEOUT) == B_OK;
}

status_t BMessenger::LockTargetWithTimeout(bigtime_t timeout) const {
    LooperRegistry::Target target = Registry().Find(fLooperToken, fHandlerToken);
    if (target.status != B_OK)
        return target.status;
    const status_t status = target.lock->Lock(timeout);
    if (status != B_OK)
        return status;
    // The handler may have left the looper while this thread waited for the lock.
    target.status = Registry().Find(fLooperToken, fHandlerToken).status;
    // Only the status came from the second lookup, so the lock released here is the very one taken
    // above. On B_OK it stays locked, and the caller has to unlock it.
    if (target.status != B_OK)
        target.lock->Unlock();
    return target.status;
}

// Source is a bare command code or a BMessage, so sending a code alone needs no message object
// here.
template <typename Source>
status_t BMessenger::Send(const Source& message, bigtime_t timeout) const {
    LooperRegistry::Target target = Registry().Find(fLooperToken, fHandlerToken);
    if (target.status != B_OK)
        return target.status;
    // A thread holding the target's lock would wait for room forever.
    return target.port->Push(message, fHandlerToken, timeout, !target.lock->IsLockedByCaller());
}

// Owns the message from the call on: when the lookup fails, the message is destroyed on return
// together with its reply info.
status_t BMessenger::SendPrepared(std::unique_ptr<BMessage> message, bigtime_t timeout) const {
    LooperRegistry::Target target = Registry().Find(fLooperToken, fHandlerToken);
    if (target.status != B_OK)
        return target.status;
    return target.port->Push(
        std::move(message), fHandlerToken, timeout, !target.lock->IsLockedByCaller());
}

status_t BMessenger::SendMessage(uint32 command, BHandler* replyTo) const {
    if (replyTo == nullptr)
        return Send(command, B_INFINITE_TIMEOUT);
    BMessage message(command);
    return SendMessage(&message, replyTo);
}

status_t BMessenger::SendMessage(BMessage* message, BHandler* replyTo, bigtime_t timeout) const {
    if (message == nullptr)
        return B_BAD_VALUE;
    // Most messages name no reply handler: they go the short way, as a plain copy.
    if (replyTo == nullptr)
        return Send(*message, timeout);
    return SendMessage(message, BMessenger(replyTo), timeout);
}

status_t BMessenger::SendMessage(BMessage* message, BMessenger replyTo, bigtime_t timeout) const {
    if (message == nullptr)
        return B_BAD_VALUE;
    // The return address goes on the copy, so the caller's message stays as it was and can be sent
    // again with another one.
    auto copy = std::make_unique<BMessage>(*message);
    copy->fReplyInfo = std::make_unique<BMessage::ReplyInfo>();
    copy->fReplyInfo->returnAddress = replyTo;
    return SendPrepared(std::move(copy), timeout);
}

status_t BMessenger::SendMessage(uint32 command, BMessage* reply) const {
    BMessage message(command);
    return SendMessage(&message, reply);
}

status_t BMessenger::SendMessage(BMessage* message, BMessage* reply, bigtime_t deliveryTimeout,
    bigtime_t replyTimeout) const {
    if (message == nullptr || reply == nullptr)
        return B_BAD_VALUE;
    LooperRegistry::Target target = Registry().Find(fLooperToken, fHandlerToken);
    if (target.status != B_OK)
        return target.status;
    // The thread that reads the port, or one that holds the looper's lock, would wait for a reply
    // that its own waiting prevents. Checked before anything is pushed, so the target never sees
    // the message in that case.
    if (target.port->Reader() == find_thread(nullptr) || target.lock->IsLockedByCaller())
        return B_WOULD_BLOCK;
    // Shared rather than a local object, as the message in the queue refers to the slot too and
    // may outlast this call when the wait times out.
    auto slot = std::make_shared<ReplySlot>();
    auto copy = std::make_unique<BMessage>(*message);
    copy->fReplyInfo = std::make_unique<BMessage::ReplyInfo>();
    copy->fReplyInfo->waiting = slot;
    const status_t status = target.port->Push(std::move(copy), fHandlerToken, deliveryTimeout);
    // The two timeouts follow each other: with 1 second for delivery and 2 for the reply, the call
    // may take about 3. If the push fails, `reply` is left untouched.
    return status == B_OK ? TakeReply(*slot, replyTimeout, reply) : status;
}

status_t BMessenger::TakeReply(ReplySlot& slot, bigtime_t timeout, BMessage* reply) {
    std::unique_ptr<BMessage> answer = slot.Wait(timeout);
    if (answer == nullptr)
        return B_TIMED_OUT;
    *reply = *answer;
    // It came from the sender's hand, as if delivered: it can be answered in turn.
    reply->fDelivered = true;
    // Assignment carries over neither the delivered mark nor the reply info, so both are set after
    // it. The info can be moved because `answer` ends here.
    reply->fReplyInfo = std::move(answer->fReplyInfo);
    return B_OK;
}

status_t BMessenger::WaitUntilHandled(bigtime_t timeout) const {
    return WaitForSync(timeout, false);
}

status_t BMessenger::WaitUntilSettled(bigtime_t timeout) const {
    return WaitForSync(timeout, true);
}

status_t BMessenger::WaitForSync(bigtime_t timeout, bool settle) const {
    // The messenger's own handler token plays no part: -1 goes in its place, so a handler that has
    // left the looper does not make the wait fail.
    LooperRegistry::Target target = Registry().Find(fLooperToken, -1);
    if (target.status != B_OK)
        return target.status;
    // The loop cannot get anywhere while the caller is the loop or holds its lock.
    if (target.port->Reader() == find_thread(nullptr) || target.lock->IsLockedByCaller())
        return B_WOULD_BLOCK;
    return target.port->WaitForSync(timeout, settle);
}

// Compares tokens without a lookup, so two messengers for the same target stay equal after it is
// gone.
bool BMessenger::operator==(const BMessenger& other) const {
    return fLooperToken == other.fLooperToken && fHandlerToken == other.fHandlerToken;
}
