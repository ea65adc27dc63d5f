#ifndef KORVALINT_THREAD_RECORD_H
#define KORVALINT_THREAD_RECORD_H

// Kit-private: source files outside the kit should not include this header.
// What the kit knows of one thread: a thread it spawned (a POSIX thread started on
// resume_thread), or one it adopted (the main thread, a std::thread) when that thread first
// asked something of itself.
#include <OS.h>

#include <WaitPoint.h>

#include <atomic>
#include <memory>
#include <pthread.h>
#include <string>
#include <vector>

class ThreadRecord : public WaitPoint, public std::enable_shared_from_this<ThreadRecord> {
public:
    enum class Phase { kNew, kRunning, kSuspended, kExited };

    ThreadRecord(thread_func function, const char* name, int32 priority, void* data);
    ThreadRecord(const ThreadRecord&) = delete;
    ThreadRecord& operator=(const ThreadRecord&) = delete;

    // The calling thread's record; NULL for a thread the kit neither spawned nor adopted.
    static ThreadRecord* Current();
    // The calling thread's record, adopting the thread first if need be.
    static ThreadRecord& Adopt();

    // Creates the POSIX thread, which waits to be started; B_OK once it knows its id.
    status_t Spawn();
    // Ends the calling thread with `exitValue`, as a return from its function would.
    [[noreturn]] static void ExitCurrent(status_t exitValue);
    // Ends the calling thread when it has been killed.
    static void EndIfKilled();

    // Marks the thread killed and wakes it where it waits; B_NOT_ALLOWED for an adopted one.
    status_t Kill();
    bool Killed() const { return fKilled.load(std::memory_order_acquire); }
    // The state get_thread_info reports while the thread blocks; B_THREAD_RUNNING when it
    // blocks nowhere. Set by BlockOn. A thread not started or suspended is reported so from
    // its phase; once resumed it is B_THREAD_READY until it runs.
    void SetBlockedOn(const std::shared_ptr<WaitPoint>& point, thread_state state);
    thread_state BlockedState();

    // Everything below is guarded by fLock.
    void ApplyPriority();
    void ApplyName();
    void FillInfo(thread_info* info);

    const thread_func fFunction;
    void* const fData;
    const bool fAdopted;
    // Set by the thread itself before Spawn returns, and never again.
    thread_id fId = 0;
    pthread_t fThread{};
    Phase fPhase = Phase::kNew;
    // What wait_for_thread reports: the function's result, exit_thread's value, or
    // B_INTERRUPTED for a thread killed before either.
    status_t fExitValue = B_INTERRUPTED;
    std::string fName;
    int32 fPriority;
    // The CPU time the thread had used when it ended.
    bigtime_t fCpuTime = 0;
    // The mailbox of send_data and receive_data.
    bool fHasData = false;
    int32 fDataCode = 0;
    thread_id fDataSender = -1;
    std::vector<char> fDataBytes;

private:
    struct Adopted;
    static thread_local Adopted sAdopted;
    static void* Run(void* record);
    void Announce();
    void Ended();

    std::atomic<bool> fKilled = false;
    // Guards fBlockedOn and fBlockedState; taken after any wait point's lock, never before.
    std::mutex fWaitLock;
    std::weak_ptr<WaitPoint> fBlockedOn;
    thread_state fBlockedState = B_THREAD_RUNNING;
};

// Blocks the calling thread on `point`, whose lock `lock` holds, until `done()` holds or
// `deadline` passes or the thread is killed: B_OK, B_TIMED_OUT or B_INTERRUPTED. A killed
// caller is expected to leave `point` as it found it and then call ThreadRecord::EndIfKilled.
template <typename Predicate>
status_t BlockOn(const std::shared_ptr<WaitPoint>& point, std::unique_lock<std::mutex>& lock,
    Deadline deadline, thread_state state, Predicate done) {
    ThreadRecord* self = ThreadRecord::Current();
    auto stop = [&] { return done() || (self != nullptr && self->Killed()); };
    if (self != nullptr)
        self->SetBlockedOn(point, state);
    if (deadline == kNever)
        point->fChanged.wait(lock, stop);
    else
        point->fChanged.wait_until(lock, deadline, stop);
    if (self != nullptr)
        self->SetBlockedOn(nullptr, B_THREAD_RUNNING);
    if (done())
        return B_OK;
    return self != nullptr && self->Killed() ? B_INTERRUPTED : B_TIMED_OUT;
}

#endif
