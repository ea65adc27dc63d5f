/*
 * Ties a handler to its looper through a token in the process-wide registry and owns the handler's
 * filters. The constructor obtains the token; BLooper later sets fLooper and records the same link
 * in the registry. Locking starts from the registry, because fLooper is guarded by the very lock
 * being sought.
 */
#include <Handler.h>

#include <Looper.h>
#include <LooperLock.h>
#include <LooperRegistry.h>
#include <List.h>
#include <MessageFilter.h>

BHandler::BHandler(const char* name)
    : fHandlerName(name != nullptr ? name : ""),
      fToken(LooperRegistry::Default().AddHandler(this)) {}

BHandler::~BHandler() {
    LooperRegistry::Default().RemoveHandler(fToken);
    // Makes the looper forget its raw pointer to this handler. For a looper, its own destructor
    // has already cleared fLooper.
    if (fLooper != nullptr)
        fLooper->RemoveHandler(this);
    BMessageFilter::DeleteAll(fFilters);
}

void BHandler::MessageReceived(BMessage*) {}

BLooper* BHandler::Looper() const {
    return fLooper;
}

void BHandler::SetName(const char* name) {
    fHandlerName = name != nullptr ? name : "";
}

const char* BHandler::Name() const {
    return fHandlerName.c_str();
}

bool BHandler::LockLooper() {
    return LockLooperWithTimeout(B_INFINITE_TIMEOUT) == B_OK;
}

status_t BHandler::LockLooperWithTimeout(bigtime_t timeout) {
    LooperRegistry& registry = LooperRegistry::Default();
    const int32 looperToken = registry.LooperOf(fToken);
    LooperRegistry::Target looper = registry.Find(looperToken, -1);
    if (looper.status != B_OK)
        return B_BAD_VALUE;
    const status_t status = looper.lock->Lock(timeout);
    if (status != B_OK)
        return status;
    // The handler may have moved while this thread waited for the lock.
    if (registry.LooperOf(fToken) != looperToken) {
        // The lock just taken is the former looper's: it no longer guards this handler and would
        // hold that looper up.
        looper.lock->Unlock();
        return B_MISMATCHED_VALUES;
    }
    return B_OK;
}

void BHandler::UnlockLooper() {
    if (fLooper != nullptr)
        fLooper->Unlock();
}

void BHandler::AddFilter(BMessageFilter* filter) {
    if (filter == nullptr)
        return;
    if (fFilters == nullptr)
        fFilters = new BList;
    fFilters->AddItem(filter);
    filter->fOwner = this;
}

bool BHandler::RemoveFilter(BMessageFilter* filter) {
    // A filter not found in this list keeps its owner untouched.
    if (fFilters == nullptr || !fFilters->RemoveItem(filter))
        return false;
    filter->fOwner = nullptr;
    return true;
}

void BHandler::SetFilterList(BList* filters) {
    // Setting the list already held must stop here, or it would be deleted below and then stored
    // again.
    if (filters == fFilters)
        return;
    BMessageFilter::DeleteAll(fFilters);
    fFilters = filters;
    BMessageFilter::Adopt(fFilters, this);
}

BList* BHandler::FilterList() {
    return fFilters;
}
