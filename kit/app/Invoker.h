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

    // Sends a copy of `message` (NULL: of the model message) to the target, with a "source"
    // pointer field holding this invoker. B_BAD_VALUE when there is nothing to send.
    virtual status_t Invoke(BMessage* message = nullptr);

protected:
    // Kit extension: whether SetTarget has been called (controls fall back to their window).
    bool IsTargetSet() const { return fTargetSet; }
    // Sends a copy of `message` (NULL: the model) to `target` with "source" = `source`.
    status_t SendCopy(BMessage* message, const BMessenger& target, const void* source) const;

private:
    std::unique_ptr<BMessage> fMessage;
    BMessenger fMessenger;
    bool fTargetSet = false;
};

#endif
