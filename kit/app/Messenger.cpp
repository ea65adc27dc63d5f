#include <Messenger.h>

#include <Handler.h>
#include <Looper.h>
#include <LooperLock.h>
#include <LooperRegistry.h>
#include <Message.h>
#include <MessageQueue.h>

#include <memory>

namespace {

LooperRegistry& Registry() {
    return LooperRegistry::Default();
}

}  // namespace

BMessenger::BMessenger(const BHandler* handler, const BLooper* looper, status_t* result) {
    status_t status = B_OK;
    if (handler != nullptr) {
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
    LooperRegistry::Target target = Registry().Find(fLooperToken, fHandlerToken);
    if (target.status != B_OK || target.lock->Lock() != B_OK)
        return false;
    // The handler may have left the looper while this thread waited for the lock.
    if (Registry().Find(fLooperToken, fHandlerToken).status != B_OK) {
        target.lock->Unlock();
        return false;
    }
    return true;
}

template <typename Source>
status_t BMessenger::Send(const Source& message, bigtime_t timeout) const {
    LooperRegistry::Target target = Registry().Find(fLooperToken, fHandlerToken);
    if (target.status != B_OK)
        return target.status;
    // A thread holding the target's lock would wait for room forever.
    return target.port->Push(message, fHandlerToken, timeout, !target.lock->IsLockedByCaller());
}

status_t BMessenger::SendMessage(uint32 command, BHandler*) const {
    return Send(command, B_INFINITE_TIMEOUT);
}

status_t BMessenger::SendMessage(BMessage* message, BHandler*, bigtime_t timeout) const {
    if (message == nullptr)
        return B_BAD_VALUE;
    return Send(*message, timeout);
}

status_t BMessenger::WaitUntilHandled(bigtime_t timeout) const {
    return WaitForSync(timeout, false);
}

status_t BMessenger::WaitUntilSettled(bigtime_t timeout) const {
    return WaitForSync(timeout, true);
}

status_t BMessenger::WaitForSync(bigtime_t timeout, bool settle) const {
    LooperRegistry::Target target = Registry().Find(fLooperToken, -1);
    if (target.status != B_OK)
        return target.status;
    // The loop cannot get anywhere while the caller is the loop or holds its lock.
    if (target.port->Reader() == find_thread(nullptr) || target.lock->IsLockedByCaller())
        return B_WOULD_BLOCK;
    return target.port->WaitForSync(timeout, settle);
}

bool BMessenger::operator==(const BMessenger& other) const {
    return fLooperToken == other.fLooperToken && fHandlerToken == other.fHandlerToken;
}
