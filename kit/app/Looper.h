#ifndef KORVALINT_LOOPER_H
#define KORVALINT_LOOPER_H

// A thread with a bounded FIFO message queue; every message is handled with the looper locked.
#include <Handler.h>
#include <List.h>
#include <OS.h>

#include <exception>
#include <memory>

class BMessage;
class BMessageFilter;

#define B_LOOPER_PORT_DEFAULT_CAPACITY 200
#define B_NORMAL_PRIORITY 10

class BLooper : public BHandler {
public:
    BLooper(const char* name = nullptr, int32 priority = B_NORMAL_PRIORITY,
        int32 portCapacity = B_LOOPER_PORT_DEFAULT_CAPACITY);
    ~BLooper() override;

    // Starts the looper's own thread and returns its id.
    virtual thread_id Run();
    // From the looper's thread: ends the loop after the current message and deletes the looper
    // there. From another thread holding the lock: has the looper's thread do the same and waits
    // until it has. A looper that never ran is deleted at once.
    virtual void Quit();
    // Answers B_QUIT_REQUESTED: true lets the looper quit.
    virtual bool QuitRequested();

    // Queue a copy of the message (the caller keeps its own) for the looper itself, or for
    // `handler`: NULL there means the preferred handler. Replies go to `replyTo` (NULL: to the
    // application).
    status_t PostMessage(uint32 command);
    status_t PostMessage(BMessage* message);
    status_t PostMessage(uint32 command, BHandler* handler, BHandler* replyTo = nullptr);
    status_t PostMessage(BMessage* message, BHandler* handler, BHandler* replyTo = nullptr);

    // Hands one message to its handler; B_QUIT_REQUESTED asks QuitRequested, then quits.
    virtual void DispatchMessage(BMessage* message, BHandler* handler);
    // The message being handled, or NULL; valid during dispatch only.
    BMessage* CurrentMessage() const;
    // Takes the message being handled from the looper: the caller owns it and may answer it
    // later. NULL outside dispatch; CurrentMessage is NULL after it.
    BMessage* DetachCurrentMessage();

    // Where messages sent to no particular handler go (a messenger of the looper alone,
    // PostMessage with a NULL handler); NULL: the looper itself. It must be one of the looper's
    // handlers; it stops being preferred when it leaves.
    void SetPreferredHandler(BHandler* handler);
    BHandler* PreferredHandler() const;

    // Filters that see every message of the looper, before the handler's own; the looper owns
    // them (RemoveCommonFilter hands one back). Called with the looper locked.
    virtual void AddCommonFilter(BMessageFilter* filter);
    virtual bool RemoveCommonFilter(BMessageFilter* filter);
    // Takes ownership of `filters` and of the filters in it; the list held before is deleted
    // with its filters.
    virtual void SetCommonFilterList(BList* filters);
    BList* CommonFilterList() const;

    void AddHandler(BHandler* handler);
    bool RemoveHandler(BHandler* handler);
    int32 CountHandlers() const;
    BHandler* HandlerAt(int32 index) const;

    // Nest in the owning thread, block other threads.
    bool Lock();
    status_t LockWithTimeout(bigtime_t timeout);
    void Unlock();
    bool IsLocked() const;  // locked by the calling thread
    thread_id LockingThread() const;
    int32 CountLocks() const;

    thread_id Thread() const;
    int32 CountQueuedMessages() const;

    // Kit extension: what the loop does with an exception that escaped a handler. The default
    // writes its what() text to standard error; the loop then goes on with the next message.
    typedef void (*exception_hook)(std::exception_ptr error);
    // Called in the looper's thread, looper locked. NULL restores the default; returns the
    // previous.
    static exception_hook SetExceptionHook(exception_hook hook);

    // Kit extension, used by the application: quits every running looper but `except` (loopers
    // that never ran stay their makers') and waits for their threads to end.
    static void QuitAllLoopers(BLooper* except);

protected:
    // For BApplication, whose loop runs in the thread that calls Run: dispatches `first` when
    // given, then B_READY_TO_RUN, then every message until the loop ends.
    void RunInCallingThread(BMessage* first = nullptr);
    // For BApplication: ends the loop after the current message without deleting the looper;
    // later posts fail with B_BAD_PORT_ID.
    void EndLoop();

private:
    struct State;

    void ThreadMain();
    void Loop();
    void Deliver(BMessage* message, int32 handlerToken);
    BHandler* HandlerFor(int32 handlerToken) const;
    // Runs the common filters, then the target's; false when one skips the message. A filter
    // may change the target, whose filters then run too.
    bool PassesFilters(BMessage* message, BHandler** handler);
    template <typename Source> status_t PostToSelf(const Source& message, int32 handlerToken);
    static void QuitRunningLooper(int32 token);

    std::shared_ptr<State> fState;  // queue, lock and thread; shared with messengers in transit
};

#endif
