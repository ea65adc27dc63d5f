/*
 * Starts, names, ends and reports on threads through one record each. Spawn creates a detached
 * POSIX thread in Run, which publishes its id through Announce, blocks until its phase leaves
 * kNew, then calls the function and stores its result; Adopt makes a record for a thread that has
 * none. Kill only sets a flag and wakes the thread where it blocks; the thread then ends itself.
 * Ended is the last step for both kinds: it sets the phase, wakes those waiting on the record and
 * tells ThreadTable.
 */
#include <ThreadRecord.h>

#include <ThreadTable.h>

#include <algorithm>
#include <cstring>
#include <ctime>
#include <sys/resource.h>
#include <unistd.h>

namespace {

thread_local ThreadRecord* sCurrent = nullptr;

// The nice value standing for a priority: the normal priority is nice 0, lower ones up to
// nice 18 (idle: 19), display and urgent ones a little below 0, real-time ones -20. Raising a
// thread above nice 0 needs a privilege most users lack; then it stays at 0.
int NiceFor(int32 priority) {
    if (priority <= B_IDLE_PRIORITY)
        return 19;
    if (priority < B_NORMAL_PRIORITY)
        return (B_NORMAL_PRIORITY - priority) * 2;
    if (priority >= B_REAL_TIME_DISPLAY_PRIORITY)
        return -20;
    // Five priority steps make one nice step and the division drops the rest, so 4 above normal is
    // still nice 0.
    return -((priority - B_NORMAL_PRIORITY) / 5);
}

bigtime_t Microseconds(const timespec& time) {
    return static_cast<bigtime_t>(time.tv_sec) * 1000000 + time.tv_nsec / 1000;
}

}  // namespace

// Holds an adopted thread's record for as long as the thread lives, and ends it with it.
struct ThreadRecord::Adopted {
    std::shared_ptr<ThreadRecord> record;
    ~Adopted() {
        if (record != nullptr)
            record->Ended();
    }
};

thread_local ThreadRecord::Adopted ThreadRecord::sAdopted;

ThreadRecord::ThreadRecord(thread_func function, const char* name, int32 priority, void* data)
    : fFunction(function),
      fData(data),
      fAdopted(function == nullptr),
      fName(name != nullptr ? std::string(name).substr(0, B_OS_NAME_LENGTH - 1) : ""),
      fPriority(priority) {}

ThreadRecord* ThreadRecord::Current() {
    return sCurrent;
}

ThreadRecord& ThreadRecord::Adopt() {
    if (sCurrent != nullptr)
        return *sCurrent;
    // Room for the longest thread name Linux keeps, 15 bytes and the null.
    char name[16] = "";
    pthread_getname_np(pthread_self(), name, sizeof(name));
    auto record = std::make_shared<ThreadRecord>(nullptr, name, B_NORMAL_PRIORITY, nullptr);
    // Filled in before Add, which files the record under fId and lets other threads find it.
    record->fId = static_cast<thread_id>(gettid());
    record->fThread = pthread_self();
    record->fPhase = Phase::kRunning;
    ThreadTable::Default().Add(record);
    sAdopted.record = record;
    sCurrent = record.get();
    return *record;
}

status_t ThreadRecord::Spawn() {
    pthread_attr_t attributes;
    pthread_attr_init(&attributes);
    pthread_attr_setdetachstate(&attributes, PTHREAD_CREATE_DETACHED);
    // Carries a share of the record through the void pointer, so it outlives the caller's. Run
    // frees this holder, or the error path below does when no thread was made.
    auto* self = new std::shared_ptr<ThreadRecord>(shared_from_this());
    pthread_t thread;
    int error = pthread_create(&thread, &attributes, Run, self);
    pthread_attr_destroy(&attributes);
    if (error != 0) {
        delete self;
        return B_NO_MORE_THREADS;
    }
    std::unique_lock<std::mutex> lock(fLock);
    // A thread id is never 0, so a nonzero fId shows that Announce has run.
    fChanged.wait(lock, [this] { return fId != 0; });
    return B_OK;
}

void* ThreadRecord::Run(void* argument) {
    // Declared before `guard` and so destroyed after it: Ended still needs the record.
    std::shared_ptr<ThreadRecord> self;
    {
        std::unique_ptr<std::shared_ptr<ThreadRecord>> holder(
            static_cast<std::shared_ptr<ThreadRecord>*>(argument));
        self = std::move(*holder);
    }
    sCurrent = self.get();
    // Ends the record however the thread ends: a return, exit_thread or a kill.
    struct EndGuard {
        ThreadRecord& record;
        ~EndGuard() { record.Ended(); }
    } guard{*self};
    self->Announce();
    {
        std::unique_lock<std::mutex> lock(self->fLock);
        auto started = [&] { return self->fPhase != Phase::kNew; };
        // A thread killed before it started never runs, even when a wait started it.
        if (BlockOn(self, lock, kNever, B_THREAD_READY, started) != B_OK || self->Killed())
            return nullptr;
    }
    status_t value = self->fFunction(self->fData);
    // Declared after `guard`, so it is released before Ended takes the same lock.
    std::lock_guard<std::mutex> lock(self->fLock);
    self->fExitValue = value;
    return nullptr;
}

void ThreadRecord::Announce() {
    std::lock_guard<std::mutex> lock(fLock);
    // ApplyName uses fThread and ApplyPriority uses fId, so both are set first.
    fThread = pthread_self();
    fId = static_cast<thread_id>(gettid());
    ApplyName();
    ApplyPriority();
    fChanged.notify_all();
}

void ThreadRecord::Ended() {
    timespec used;
    // This reads the calling thread's own clock, so Ended must run on the thread that is ending.
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &used);
    {
        std::lock_guard<std::mutex> lock(fLock);
        fPhase = Phase::kExited;
        fCpuTime = Microseconds(used);
        fChanged.notify_all();
    }
    sCurrent = nullptr;
    // Called without the record's lock: the table's lock comes first in the order, and NoteEnded
    // may lock this very record through HasEnded.
    ThreadTable::Default().NoteEnded(fId);
}

void ThreadRecord::ExitCurrent(status_t exitValue) {
    if (ThreadRecord* self = Current()) {
        // Released before pthread_exit, whose unwinding leads to Ended and the same lock.
        std::lock_guard<std::mutex> lock(self->fLock);
        self->fExitValue = exitValue;
    }
    // Unwinds the thread's stack, running its destructors, and ends it.
    pthread_exit(nullptr);
}

void ThreadRecord::EndIfKilled() {
    ThreadRecord* self = Current();
    if (self != nullptr && self->Killed())
        ExitCurrent(B_INTERRUPTED);
}

status_t ThreadRecord::Kill() {
    if (fAdopted)
        return B_NOT_ALLOWED;
    std::shared_ptr<WaitPoint> point;
    {
        // Setting the flag and reading fBlockedOn under one lock leaves no gap: a thread that
        // called SetBlockedOn earlier is woken below, and one that calls it later sees the flag at
        // BlockOn's first check.
        std::lock_guard<std::mutex> lock(fWaitLock);
        fKilled.store(true, std::memory_order_release);
        point = fBlockedOn.lock();
    }
    // Wake takes the point's lock, which must not be taken while fWaitLock is held.
    if (point != nullptr)
        point->Wake();
    Wake();
    return B_OK;
}

void ThreadRecord::SetBlockedOn(const std::shared_ptr<WaitPoint>& point, thread_state state) {
    std::lock_guard<std::mutex> lock(fWaitLock);
    fBlockedOn = point;
    fBlockedState = state;
}

thread_state ThreadRecord::BlockedState() {
    std::lock_guard<std::mutex> lock(fWaitLock);
    return fBlockedState;
}

void ThreadRecord::ApplyPriority() {
    // On Linux a thread id here changes that thread alone. The result is ignored, so a refused
    // change leaves the nice value as it was.
    setpriority(PRIO_PROCESS, static_cast<id_t>(fId), NiceFor(fPriority));
}

void ThreadRecord::ApplyName() {
    // The system keeps 15 bytes of a thread's name; the kit keeps the whole of it.
    pthread_setname_np(fThread, fName.substr(0, 15).c_str());
}

void ThreadRecord::FillInfo(thread_info* info) {
    *info = thread_info{};
    info->thread = fId;
    info->team = static_cast<team_id>(getpid());
    std::memcpy(info->name, fName.c_str(), std::min(fName.size() + 1, sizeof(info->name)));
    info->name[sizeof(info->name) - 1] = '\0';
    bool waiting = fPhase == Phase::kNew || fPhase == Phase::kSuspended;
    info->state = waiting ? B_THREAD_SUSPENDED : BlockedState();
    info->priority = fPriority;
    info->sem = -1;
    clockid_t clock;
    timespec used;
    bool alive = fPhase != Phase::kExited;
    // The handle of a detached thread is no longer valid once it has ended, so the time saved by
    // Ended is used from then on.
    if (alive && pthread_getcpuclockid(fThread, &clock) == 0 && clock_gettime(clock, &used) == 0)
        info->user_time = Microseconds(used);
    else
        info->user_time = fCpuTime;
}
