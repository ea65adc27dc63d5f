#include <Looper.h>

#include <AppDefs.h>
#include <LooperLock.h>
#include <LooperRegistry.h>
#include <Message.h>
#include <MessageFilter.h>
#include <MessageLog.h>
#include <MessageQueue.h>
#include <Messenger.h>

#include <algorithm>
#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <future>
#include <mutex>
#include <vector>

// What a looper shares with messengers and with its own thread; it outlives the looper object.
struct BLooper::State {
    explicit State(int32 capacity) : queue(std::make_shared<MessageQueue>(capacity)) {}

    std::shared_ptr<MessageQueue> queue;
    std::shared_ptr<LooperLock> lock = std::make_shared<LooperLock>();
    std::vector<BHandler*> handlers;  // guarded by `lock`; the looper itself first; not owned
    // Guarded by `lock`: the message being dispatched. Written by the looper's thread for every
    // message, so kept off the line that senders read.
    alignas(64) BMessage* current = nullptr;
    std::atomic<bool> started = false;  // Run has started the looper's own thread
    int32 preferredToken = -1;         // guarded by `lock`; -1: the looper itself
    BList* commonFilters = nullptr;    // guarded by `lock`; owned, with the filters in it
};

namespace {

LooperRegistry& Registry() {
    return LooperRegistry::Default();
}

// The handler token of a message sent to no particular handler, which the preferred one gets.
constexpr int32 kPreferredHandler = -1;

void WriteException(std::exception_ptr error) {
    try {
        std::rethrow_exception(error);
    } catch (const std::exception& exception) {
        fprintf(stderr, "%s\n", exception.what());
    } catch (...) {
        fprintf(stderr, "unknown exception\n");
    }
}

std::atomic<BLooper::exception_hook> sExceptionHook = WriteException;

void ReportException(std::exception_ptr error) {
    try {
        sExceptionHook.load()(error);
    } catch (...) {
        // A failing hook has nowhere left to report to; the loop must go on regardless.
    }
}

// Loopers still running when the process ends are quit before static objects go away.
void QuitLoopersAtExit() {
    BLooper::QuitAllLoopers(nullptr);
}

}  // namespace

BLooper::BLooper(const char* name, int32, int32 portCapacity)
    : BHandler(name), fState(std::make_shared<State>(portCapacity)) {
    fState->handlers.push_back(this);
    fLooper = this;
    Registry().SetHandlerLooper(Token(), Token());
    Registry().AddLooper(Token(), this, fState->queue, fState->lock);
}

BLooper::~BLooper() {
    Registry().RemoveLooper(Token());
    fState->queue->Close();
    // Nests in the looper's own thread, which holds the lock while it deletes the looper.
    fState->lock->Lock();
    for (BHandler* handler : fState->handlers) {
        handler->fLooper = nullptr;
        Registry().SetHandlerLooper(handler->Token(), -1);
    }
    fState->handlers.clear();
    BMessageFilter::DeleteAll(fState->commonFilters);
    fState->commonFilters = nullptr;
    fState->lock->Close();
}

thread_id BLooper::Run() {
    if (fState->started.exchange(true))
        return B_ALREADY_RUNNING;
    Registry().JoinEndedThreads();
    static std::once_flag atExit;
    std::call_once(atExit, [] { std::atexit(QuitLoopersAtExit); });

    std::promise<thread_id> running;
    std::future<thread_id> threadId = running.get_future();
    Registry().StartThread(Token(), [this, &running] {
        fState->queue->SetReader(find_thread(nullptr));
        running.set_value(fState->queue->Reader());
        ThreadMain();
    });
    // The looper may be gone by now: only the id is left to return.
    return threadId.get();
}

void BLooper::ThreadMain() {
    std::shared_ptr<State> state = fState;
    const int32 token = Token();
    Loop();
    // Whoever else holds the lock finishes before the looper goes.
    state->lock->Lock();
    delete this;
    Registry().ThreadEnded(token);
}

void BLooper::RunInCallingThread(BMessage* first) {
    fState->queue->SetReader(find_thread(nullptr));
    if (fState->lock->Lock() == B_OK) {
        if (first != nullptr)
            Deliver(first, Token());
        BMessage ready(B_READY_TO_RUN);
        Deliver(&ready, Token());
        fState->lock->ReleaseAll();
    }
    Loop();
    fState->queue->SetReader(-1);
}

void BLooper::Loop() {
    MessageQueue& queue = *fState->queue;
    LooperLock& lock = *fState->lock;
    while (std::optional<MessageQueue::Delivery> delivery = queue.Pop()) {
        if (!lock.IsLockedByCaller() && lock.Lock() != B_OK)
            continue;
        Deliver(delivery->message, delivery->handlerToken);
        // The lock is kept over a run of messages taken at once, but a thread waiting for it gets
        // in after the message at hand, and the loop never waits for more while it holds it.
        if (lock.HasWaiters())
            lock.HandOver();
        else if (queue.HasTakenMessage())
            lock.ReleaseAllButOne();  // also drops the levels a throwing handler left locked
        else
            lock.ReleaseAll();
    }
    // Quitting in a handler ends the loop while the lock may still be kept.
    lock.ReleaseAll();
}

// Called with the lock held.
void BLooper::Deliver(BMessage* message, int32 handlerToken) {
    BHandler* handler = HandlerFor(handlerToken);
    if (handler == nullptr)
        return;
    message->fDelivered = true;
    fState->current = message;
    if (MessageLog::kEnabled) [[unlikely]]
        MessageLog::Write(this, handler, message);
    try {
        if (PassesFilters(message, &handler))
            DispatchMessage(message, handler);
    } catch (...) {
        ReportException(std::current_exception());
    }
    fState->current = nullptr;
}

// Called with the lock held. A handler that left this looper after the message was sent gets
// nothing: NULL.
BHandler* BLooper::HandlerFor(int32 handlerToken) const {
    if (handlerToken == kPreferredHandler) {
        if (fState->preferredToken < 0)
            return const_cast<BLooper*>(this);
        handlerToken = fState->preferredToken;
    }
    if (handlerToken == Token())
        return const_cast<BLooper*>(this);
    return Registry().Find(Token(), handlerToken).handler;
}

bool BLooper::PassesFilters(BMessage* message, BHandler** handler) {
    if (fState->commonFilters == nullptr && (*handler)->fFilters == nullptr) [[likely]]
        return true;
    if (!BMessageFilter::RunAll(fState->commonFilters, message, handler))
        return false;
    std::vector<BHandler*> filtered;
    while (*handler != nullptr && (*handler)->fLooper == this &&
           std::find(filtered.begin(), filtered.end(), *handler) == filtered.end()) {
        filtered.push_back(*handler);
        if (!BMessageFilter::RunAll((*handler)->fFilters, message, handler))
            return false;
    }
    // A target outside this looper gets nothing.
    return *handler != nullptr && (*handler)->fLooper == this;
}

void BLooper::Quit() {
    std::shared_ptr<State> state = fState;
    if (!state->started) {
        delete this;
        return;
    }
    if (state->queue->Reader() == find_thread(nullptr)) {
        state->queue->Close();
        return;
    }
    const int32 token = Token();
    state->lock->ReleaseAll();
    state->queue->Close();
    Registry().JoinThread(token);
}

void BLooper::EndLoop() {
    fState->queue->Close();
}

bool BLooper::QuitRequested() {
    return true;
}

// The looper's own port needs no messenger: no registry look-up on the way.
template <typename Source>
status_t BLooper::PostToSelf(const Source& message, int32 handlerToken) {
    // The copy keeps the queue alive until the push has returned: the message may make the
    // looper quit, and its thread delete it, while the push still wakes the reader.
    const std::shared_ptr<State> state = fState;
    // A thread holding the lock would wait for room forever.
    return state->queue->Push(
        message, handlerToken, B_INFINITE_TIMEOUT, !state->lock->IsLockedByCaller());
}

status_t BLooper::PostMessage(uint32 command) {
    return PostToSelf(command, Token());
}

status_t BLooper::PostMessage(BMessage* message) {
    return PostMessage(message, this);
}

status_t BLooper::PostMessage(uint32 command, BHandler* handler, BHandler* replyTo) {
    if (replyTo == nullptr && (handler == nullptr || handler == this))
        return PostToSelf(command, handler == nullptr ? kPreferredHandler : Token());
    BMessage message(command);
    return PostMessage(&message, handler, replyTo);
}

status_t BLooper::PostMessage(BMessage* message, BHandler* handler, BHandler* replyTo) {
    if (message == nullptr)
        return B_BAD_VALUE;
    if (replyTo == nullptr && (handler == nullptr || handler == this))
        return PostToSelf(*message, handler == nullptr ? kPreferredHandler : Token());
    status_t status = B_OK;
    // No handler: a messenger of the looper alone, which reaches the preferred handler.
    const BMessenger target(handler, this, &status);
    return status == B_OK ? target.SendMessage(message, replyTo) : status;
}

void BLooper::DispatchMessage(BMessage* message, BHandler* handler) {
    if (message->what == B_QUIT_REQUESTED && handler == this) {
        if (QuitRequested())
            Quit();
        return;
    }
    handler->MessageReceived(message);
}

BMessage* BLooper::CurrentMessage() const {
    return fState->current;
}

BMessage* BLooper::DetachCurrentMessage() {
    BMessage* current = fState->current;
    if (current == nullptr)
        return nullptr;
    fState->current = nullptr;
    std::unique_ptr<BMessage> detached = fState->queue->Detach(current);
    // Not from the queue (the application's first message): a copy.
    if (detached == nullptr)
        detached = std::make_unique<BMessage>(*current);
    detached->fDelivered = true;
    return detached.release();
}

void BLooper::SetPreferredHandler(BHandler* handler) {
    if (!Lock())
        return;
    fState->preferredToken =
        handler != nullptr && handler->fLooper == this && handler != this ? handler->Token() : -1;
    Unlock();
}

BHandler* BLooper::PreferredHandler() const {
    if (fState->lock->Lock() != B_OK)
        return nullptr;
    const int32 token = fState->preferredToken;
    BHandler* handler = token >= 0 ? Registry().Find(Token(), token).handler : nullptr;
    fState->lock->Unlock();
    return handler;
}

void BLooper::AddCommonFilter(BMessageFilter* filter) {
    if (filter == nullptr)
        return;
    if (fState->commonFilters == nullptr)
        fState->commonFilters = new BList;
    fState->commonFilters->AddItem(filter);
    filter->fOwner = this;
}

bool BLooper::RemoveCommonFilter(BMessageFilter* filter) {
    BList* filters = fState->commonFilters;
    if (filters == nullptr || !filters->RemoveItem(filter))
        return false;
    filter->fOwner = nullptr;
    return true;
}

void BLooper::SetCommonFilterList(BList* filters) {
    if (filters == fState->commonFilters)
        return;
    BMessageFilter::DeleteAll(fState->commonFilters);
    fState->commonFilters = filters;
    BMessageFilter::Adopt(filters, this);
}

BList* BLooper::CommonFilterList() const {
    return fState->commonFilters;
}

void BLooper::AddHandler(BHandler* handler) {
    if (handler == nullptr || !Lock())
        return;
    if (Registry().LooperOf(handler->Token()) < 0) {
        fState->handlers.push_back(handler);
        handler->fLooper = this;
        Registry().SetHandlerLooper(handler->Token(), Token());
    }
    Unlock();
}

bool BLooper::RemoveHandler(BHandler* handler) {
    if (handler == nullptr || handler == this || !Lock())
        return false;
    std::vector<BHandler*>& handlers = fState->handlers;
    // From the back: handlers mostly go in the reverse of the order they came.
    auto found = std::find(handlers.rbegin(), handlers.rend(), handler);
    const bool removed = found != handlers.rend();
    if (removed) {
        handlers.erase(found.base() - 1);
        if (fState->preferredToken == handler->Token())
            fState->preferredToken = -1;
        handler->fLooper = nullptr;
        Registry().SetHandlerLooper(handler->Token(), -1);
    }
    Unlock();
    return removed;
}

int32 BLooper::CountHandlers() const {
    if (fState->lock->Lock() != B_OK)
        return 0;
    const int32 count = static_cast<int32>(fState->handlers.size());
    fState->lock->Unlock();
    return count;
}

BHandler* BLooper::HandlerAt(int32 index) const {
    if (fState->lock->Lock() != B_OK)
        return nullptr;
    const std::vector<BHandler*>& handlers = fState->handlers;
    BHandler* handler =
        index >= 0 && index < static_cast<int32>(handlers.size()) ? handlers[index] : nullptr;
    fState->lock->Unlock();
    return handler;
}

bool BLooper::Lock() {
    return LockWithTimeout(B_INFINITE_TIMEOUT) == B_OK;
}

status_t BLooper::LockWithTimeout(bigtime_t timeout) {
    // A copy: the looper may be deleted while this thread waits, and the wait then fails.
    std::shared_ptr<LooperLock> lock = fState->lock;
    return lock->Lock(timeout);
}

void BLooper::Unlock() {
    fState->lock->Unlock();
}

bool BLooper::IsLocked() const {
    return fState->lock->IsLockedByCaller();
}

thread_id BLooper::LockingThread() const {
    return fState->lock->Owner();
}

int32 BLooper::CountLocks() const {
    return fState->lock->Count();
}

thread_id BLooper::Thread() const {
    return fState->queue->Reader();
}

int32 BLooper::CountQueuedMessages() const {
    return fState->queue->CountMessages();
}

BLooper::exception_hook BLooper::SetExceptionHook(exception_hook hook) {
    return sExceptionHook.exchange(hook != nullptr ? hook : WriteException);
}

void BLooper::QuitAllLoopers(BLooper* except) {
    const int32 spared = except != nullptr ? except->Token() : -1;
    for (;;) {
        std::vector<int32> running = Registry().RunningLoopers(spared);
        if (running.empty())
            break;
        for (int32 token : running)
            QuitRunningLooper(token);
    }
    // Loopers that ended by themselves meanwhile are joined too.
    Registry().JoinEndedThreads();
}

void BLooper::QuitRunningLooper(int32 token) {
    LooperRegistry::Target target = Registry().Find(token, -1);
    // Holding the lock keeps the looper from being deleted until Quit hands the lock back.
    if (target.status == B_OK && target.lock->Lock() == B_OK)
        target.looper->Quit();
    Registry().JoinThread(token);
}
