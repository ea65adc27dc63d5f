#ifndef KORVALINT_HANDLER_H
#define KORVALINT_HANDLER_H

// Something that receives messages in a looper's thread. Every user of a handler sees messages,
// as on the platform.
#include <Message.h>
#include <SupportDefs.h>

#include <string>

class BList;
class BLooper;
class BMessageFilter;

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

    // Filters that see the handler's messages before MessageReceived does, in the order added,
    // after the looper's common ones; the handler owns them. Called with the looper locked.
    virtual void AddFilter(BMessageFilter* filter);
    // Hands the filter back to the caller; false when the handler does not hold it.
    virtual bool RemoveFilter(BMessageFilter* filter);
    // Takes ownership of `filters` and of the filters in it; the list held before is deleted
    // with its filters.
    virtual void SetFilterList(BList* filters);
    BList* FilterList();

    // Kit extension: the handler's token in the process-wide registry (never reused).
    int32 Token() const { return fToken; }

private:
    friend class BLooper;

    std::string fHandlerName;
    BLooper* fLooper = nullptr;  // set by BLooper::AddHandler, guarded by that looper's lock
    BList* fFilters = nullptr;   // owned, with the filters in it; guarded by the looper's lock
    int32 fToken;
};

#endif
