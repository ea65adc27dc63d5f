#ifndef KORVALINT_LOOPER_REGISTRY_H
#define KORVALINT_LOOPER_REGISTRY_H

// Kit-private: source files outside the kit should not include this header.
// The process-wide table of handlers and loopers by token (never reused), through which messengers
// reach a looper's port and lock without touching a looper that may be gone; and the table of
// looper threads, joined by whoever waits for a looper to end.
#include <SupportDefs.h>

#include <condition_variable>
#include <map>
#include <memory>
#include <mutex>
#include <thread>
#include <vector>

class BHandler;
class BLooper;
class LooperLock;
class MessageQueue;

class LooperRegistry {
public:
    // What a token pair leads to, copied out under the registry's lock. The pointers may dangle
    // as soon as the lock is released; the port and lock stay usable (they outlive the looper).
    struct Target {
        status_t status = B_BAD_PORT_ID;  // B_OK, B_BAD_PORT_ID (looper gone), B_BAD_HANDLER
        BLooper* looper = nullptr;
        BHandler* handler = nullptr;  // NULL for the looper itself
        std::shared_ptr<MessageQueue> port;
        std::shared_ptr<LooperLock> lock;
    };

    // The one registry; never destroyed, so late threads can still reach it at process end.
    static LooperRegistry& Default();

    // Tells this process from others: a random number drawn once.
    uint64 ProcessId() const { return fProcessId; }

    int32 AddHandler(BHandler* handler);  // returns the handler's new token
    void RemoveHandler(int32 token);
    void SetHandlerLooper(int32 handlerToken, int32 looperToken);  // -1: none
    int32 LooperOf(int32 handlerToken) const;                      // -1 when none or unknown

    // A looper's token is its token as a handler.
    void AddLooper(int32 token, BLooper* looper, std::shared_ptr<MessageQueue> port,
        std::shared_ptr<LooperLock> lock);
    void RemoveLooper(int32 token);
    Target Find(int32 looperToken, int32 handlerToken) const;  // handlerToken -1: the looper

    // Starts a looper's thread and keeps it until joined.
    template <typename Function> void StartThread(int32 looperToken, Function&& body);
    // Called by a looper's thread as its last act, after the looper is deleted.
    void ThreadEnded(int32 looperToken);
    // Waits until the looper's thread has ended (the looper is deleted), then joins it.
    void JoinThread(int32 looperToken);
    // Tokens of loopers whose threads still run, but for `except` and the calling thread's own.
    std::vector<int32> RunningLoopers(int32 except) const;
    // Joins the threads that have already ended.
    void JoinEndedThreads();

private:
    struct HandlerEntry {
        BHandler* handler = nullptr;
        int32 looperToken = -1;
    };
    struct LooperEntry {
        BLooper* looper = nullptr;
        std::shared_ptr<MessageQueue> port;
        std::shared_ptr<LooperLock> lock;
    };
    struct ThreadEntry {
        std::thread thread;
        bool ended = false;
    };

    LooperRegistry();
    static bool IsSpared(int32 token, const ThreadEntry& entry, int32 except);
    static void Join(std::vector<std::thread>& threads);

    const uint64 fProcessId;
    mutable std::mutex fLock;  // guards fNextToken, fHandlers, fLoopers; never held while waiting
    int32 fNextToken = 1;
    std::map<int32, HandlerEntry> fHandlers;
    std::map<int32, LooperEntry> fLoopers;

    mutable std::mutex fThreadLock;  // guards fThreads; taken by Run, ending threads, and joiners
    std::condition_variable fThreadEnded;
    std::map<int32, ThreadEntry> fThreads;
};

template <typename Function> void LooperRegistry::StartThread(int32 looperToken, Function&& body) {
    // Held while starting, so the thread's ThreadEnded always finds its entry.
    std::lock_guard<std::mutex> lock(fThreadLock);
    fThreads[looperToken].thread = std::thread(std::forward<Function>(body));
}

#endif
