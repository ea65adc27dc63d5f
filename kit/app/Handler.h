#ifndef KORVALINT_HANDLER_H
#define KORVALINT_HANDLER_H

// Something that receives messages in a looper's thread.
#include <SupportDefs.h>

#include <string>

class BLooper;
class BMessage;

class BHandler {
public:
    explicit BHandler(const char* name = nullptr);
    BHandler(const BHandler&) = delete;
    BHandler& operator=(const BHandler&) = delete;
    // Leaves the process-wide registry, so messengers to it turn invalid.
    virtual ~BHandler();

    // Called in the looper's thread with the looper locked; the message stays the caller's.
    virtual void MessageReceived(BMessage* message);

    BLooper* Looper() const;
    void SetName(const char* name);
    const char* Name() const;

    // Locks the looper this handler belongs to; false when it has none.
    bool LockLooper();
    status_t LockLooperWithTimeout(bigtime_t timeout);
    void UnlockLooper();

    // Kit extension: the handler's token in the process-wide registry (never reused).
    int32 Token() const { return fToken; }

private:
    friend class BLooper;

    std::string fHandlerName;
    BLooper* fLooper = nullptr;  // set by BLooper::AddHandler, guarded by that looper's lock
    int32 fToken;
};

#endif
