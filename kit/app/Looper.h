#ifndef KORVALINT_LOOPER_H
#define KORVALINT_LOOPER_H

// A thread with a bounded FIFO message queue; every message is handled with the looper locked.
#include <Handler.h>
#include <OS.h>

#include <exception>
#include <memory>

class BMessage;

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

    // Queue a copy of the message (the caller keeps its own); no handler means the looper itself.
    status_t PostMessage(uint32 command);
    status_t PostMessage(BMessage* message);
    status_t PostMessage(uint32 command, BHandler* handler, BHandler* replyTo = nullptr);
    status_t PostMessage(BMessage* message, BHandler* handler, BHandler* replyTo = nullptr);

    // Hands one message to its handler; B_QUIT_REQUESTED asks QuitRequested, then quits.
    virtual void DispatchMessage(BMessage* message, BHandler* handler);
    // The message being handled, or NULL; valid during dispatch only.
    BMessage* CurrentMessage() const;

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
    // For BApplication, whose loop runs in the thread that calls Run: dispatches B_READY_TO_RUN
    // first, then every message until the loop ends.
    void RunInCallingThread();
    // For BApplication: ends the loop after the current message without deleting the looper;
    // later posts fail with B_BAD_PORT_ID.
    void EndLoop();

private:
    struct State;

    void ThreadMain();
    void Loop();
    void Deliver(BMessage* message, int32 handlerToken);
    template <typename Source> status_t PostToSelf(const Source& message);
    static void QuitRunningLooper(int32 token);

    std::shared_ptr<State> fState;  // queue, lock and thread; shared with messengers in transit
};

#endif
