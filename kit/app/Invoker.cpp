#include <Invoker.h>

#include <Message.h>

BInvoker::BInvoker(BMessage* message, const BHandler* handler, const BLooper* looper)
    : fMessage(message) {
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
    fMessenger = handler != nullptr || looper != nullptr ? BMessenger(handler, looper, &result)
                                                         : BMessenger();
    // No handler and no looper clears the target.
    fTargetSet = handler != nullptr || looper != nullptr;
    return result;
}

status_t BInvoker::SetTarget(BMessenger messenger) {
    fMessenger = messenger;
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

status_t BInvoker::Invoke(BMessage* message) {
    return SendCopy(message, fMessenger, this);
}

status_t BInvoker::SendCopy(BMessage* message, const BMessenger& target, const void* source) const {
    const BMessage* model = message != nullptr ? message : fMessage.get();
    if (model == nullptr)
        return B_BAD_VALUE;
    BMessage copy(*model);
    copy.RemoveName("source");
    copy.AddPointer("source", source);
    return target.SendMessage(&copy);
}
