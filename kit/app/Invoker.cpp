/*
 * Keeps a model message, a target and the reply settings, and sends stamped copies of the model.
 * Invoke works in two steps: MakeInvocation copies and stamps, then SendInvocation delivers with
 * the reply handler and the timeout. Subclasses can call the steps separately to name another
 * source or target.
 */
#include <Invoker.h>

#include <Message.h>

BInvoker::BInvoker(BMessage* message, const BHandler* handler, const BLooper* looper)
    : fMessage(message) {
    // A virtual call made during construction cannot reach a subclass's override; the qualified
    // name makes that plain. The status is dropped here, so a caller who needs it has to call
    // SetTarget.
    BInvoker::SetTarget(handler, looper);
}

BInvoker::BInvoker(BMessage* message, BMessenger target) : fMessage(message) {
    BInvoker::SetTarget(target);
}

BInvoker::~BInvoker() = default;

status_t BInvoker::SetMessage(BMessage* message) {
    fMessage.reset(message);
    return B_OK;
}

BMessage* BInvoker::Message() const {
    return fMessage.get();
}

uint32 BInvoker::Command() const {
    return fMessage != nullptr ? fMessage->what : 0;
}

status_t BInvoker::SetTarget(const BHandler* handler, const BLooper* looper) {
    status_t result = B_OK;
    // With both null, no look-up is made and the result stays B_OK.
    fMessenger = handler != nullptr || looper != nullptr ? BMessenger(handler, looper, &result)
                                                         : BMessenger();
    // No handler and no looper clears the target.
    fTargetSet = handler != nullptr || looper != nullptr;
    return result;
}

status_t BInvoker::SetTarget(BMessenger messenger) {
    fMessenger = messenger;
    // Set even for an invalid messenger: the flag records that a target was chosen, not that it
    // can be reached.
    fTargetSet = true;
    return B_OK;
}

BHandler* BInvoker::Target(BLooper** looper) const {
    return fMessenger.Target(looper);
}

BMessenger BInvoker::Messenger() const {
    return fMessenger;
}

bool BInvoker::IsTargetLocal() const {
    // Every looper lives in this process.
    return fMessenger.IsValid();
}

status_t BInvoker::SetHandlerForReply(BHandler* handler) {
    fReplyTo = handler;
    return B_OK;
}

BHandler* BInvoker::HandlerForReply() const {
    return fReplyTo;
}

status_t BInvoker::SetTimeout(bigtime_t timeout) {
    fTimeout = timeout;
    return B_OK;
}

bigtime_t BInvoker::Timeout() const {
    return fTimeout;
}

status_t BInvoker::Invoke(BMessage* message) {
    BMessage invocation;
    const status_t status = MakeInvocation(message, this, &invocation);
    return status == B_OK ? SendInvocation(&invocation, fMessenger) : status;
}

status_t BInvoker::MakeInvocation(
    BMessage* message, const void* source, BMessage* invocation) const {
    // A message passed in takes precedence over the model, and neither is altered.
    const BMessage* model = message != nullptr ? message : fMessage.get();
    if (model == nullptr)
        return B_BAD_VALUE;
    *invocation = *model;
    // The copy may already carry these fields, and adding to an existing name appends a second
    // value instead of replacing the first.
    invocation->RemoveName("when");
    invocation->AddInt64("when", system_time());
    invocation->RemoveName("source");
    // The pointer travels without its type, so a receiver must cast it back to the type that was
    // passed; Invoke passes a BInvoker.
    invocation->AddPointer("source", source);
    return B_OK;
}

status_t BInvoker::SendInvocation(BMessage* invocation, const BMessenger& target) const {
    return target.SendMessage(invocation, fReplyTo, fTimeout);
}
