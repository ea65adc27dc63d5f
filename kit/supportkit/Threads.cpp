/*
 * Implements the platform's thread calls on top of one ThreadRecord per thread, found by id in the
 * ThreadTable or, for the caller itself, through Adopt. Phase, name, priority and the one-message
 * mailbox of a record are used under its fLock, and changes others may wait for are announced
 * through fChanged. The calls that may wait pass that lock and a condition to BlockOn; any result
 * but B_OK makes them unlock and end the calling thread with B_INTERRUPTED.
 */
#include <OS.h>

#include <ThreadRecord.h>
#include <ThreadTable.h>

#include <algorithm>
#include <cstring>
#include <pthread.h>
#include <unistd.h>

namespace {

// The calling thread's id, asked of the system once per thread: every lock, unlock and post
// asks for it. 0 until asked; a forked child forgets its parent's.
thread_local thread_id sSelf = 0;

// Runs in the child of a fork, on the one thread that exists there. Without it that thread would
// go on using the id of the parent's thread.
void ForgetSelf() {
    sSelf = 0;
}

// False if the handler could not be registered, and also until this initializer has run. In both
// cases find_thread asks the system each time and does not trust the cached id.
const bool sForgetsAtFork = pthread_atfork(nullptr, nullptr, ForgetSelf) == 0;

// The record of a thread that has not ended, or NULL.
std::shared_ptr<ThreadRecord> Living(thread_id thread) {
    // The caller is plainly still running, so its record needs neither the table nor a check of
    // the phase.
    if (thread == find_thread(nullptr))
        return ThreadRecord::Adopt().shared_from_this();
    std::shared_ptr<ThreadRecord> record = ThreadTable::Default().Find(thread);
    if (record == nullptr)
        return nullptr;
    // The lock is gone again when this returns, so the thread may end right after. Callers that
    // depend on it check the phase once more under their own lock; the shared pointer only keeps
    // the record itself valid.
    std::lock_guard<std::mutex> lock(record->fLock);
    return record->fPhase == ThreadRecord::Phase::kExited ? nullptr : record;
}

}  // namespace

thread_id spawn_thread(thread_func function, const char* name, int32 priority, void* data) {
    if (function == nullptr)
        return B_BAD_VALUE;
    auto record = std::make_shared<ThreadRecord>(function, name, priority, data);
    status_t status = record->Spawn();
    if (status != B_OK)
        return status;
    // Added only after Spawn succeeded, so a failed spawn leaves nothing in the table, and before
    // the id is returned, so the caller can use the id at once.
    ThreadTable::Default().Add(record);
    return record->fId;
}

status_t resume_thread(thread_id thread) {
    std::shared_ptr<ThreadRecord> record = Living(thread);
    if (record == nullptr)
        return B_BAD_THREAD_ID;
    std::lock_guard<std::mutex> lock(record->fLock);
    if (record->fPhase == ThreadRecord::Phase::kRunning)
        return B_BAD_THREAD_STATE;
    // Serves a new thread and a suspended one alike. The phase changes before the notification and
    // under the lock, so a waiter that wakes finds its condition met.
    record->fPhase = ThreadRecord::Phase::kRunning;
    record->fChanged.notify_all();
    return B_OK;
}

status_t suspend_thread(thread_id thread) {
    // A thread can suspend only itself. For another one the result just tells whether it exists:
    // B_NOT_ALLOWED if it is living, B_BAD_THREAD_ID if not.
    if (thread != find_thread(nullptr))
        return Living(thread) == nullptr ? B_BAD_THREAD_ID : B_NOT_ALLOWED;
    ThreadRecord::EndIfKilled();
    ThreadRecord& self = ThreadRecord::Adopt();
    std::unique_lock<std::mutex> lock(self.fLock);
    // Set with the lock already held, and the same lock goes to BlockOn, so a resume_thread cannot
    // slip in between the change and the wait and be lost.
    self.fPhase = ThreadRecord::Phase::kSuspended;
    auto resumed = [&] { return self.fPhase != ThreadRecord::Phase::kSuspended; };
    if (BlockOn(self.shared_from_this(), lock, kNever, B_THREAD_READY, resumed) != B_OK) {
        lock.unlock();
        ThreadRecord::ExitCurrent(B_INTERRUPTED);
    }
    return B_OK;
}

status_t wait_for_thread(thread_id thread, status_t* exitValue) {
    ThreadRecord::EndIfKilled();
    // A thread cannot wait for its own end.
    if (thread == find_thread(nullptr))
        return B_DONT_DO_THAT;
    // Asks the table directly and not Living, because a thread that has already ended must still
    // yield its exit value.
    std::shared_ptr<ThreadRecord> record = ThreadTable::Default().Find(thread);
    if (record == nullptr)
        return B_BAD_THREAD_ID;
    std::unique_lock<std::mutex> lock(record->fLock);
    // A thread that was never resumed is started here, or the wait would have no end. A suspended
    // one is left alone and needs a resume_thread from elsewhere.
    if (record->fPhase == ThreadRecord::Phase::kNew) {
        record->fPhase = ThreadRecord::Phase::kRunning;
        record->fChanged.notify_all();
    }
    auto ended = [&] { return record->fPhase == ThreadRecord::Phase::kExited; };
    if (BlockOn(record, lock, kNever, B_THREAD_WAITING, ended) != B_OK) {
        lock.unlock();
        ThreadRecord::ExitCurrent(B_INTERRUPTED);
    }
    if (exitValue != nullptr)
        *exitValue = record->fExitValue;
    lock.unlock();
    // The local shared pointer keeps the record valid during this call, even if the table gives up
    // its own reference.
    ThreadTable::Default().Collect(record.get());
    return B_OK;
}

status_t kill_thread(thread_id thread) {
    // A spawned thread killing itself ends right here. A caller with no current record, or with an
    // adopted one, goes on to Kill like any other target.
    if (thread == find_thread(nullptr) && ThreadRecord::Current() != nullptr
        && !ThreadRecord::Current()->fAdopted)
        ThreadRecord::ExitCurrent(B_INTERRUPTED);
    std::shared_ptr<ThreadRecord> record = Living(thread);
    return record == nullptr ? B_BAD_THREAD_ID : record->Kill();
}

void exit_thread(status_t exitValue) {
    ThreadRecord::ExitCurrent(exitValue);
}

status_t rename_thread(thread_id thread, const char* newName) {
    if (newName == nullptr)
        return B_BAD_VALUE;
    std::shared_ptr<ThreadRecord> record = Living(thread);
    if (record == nullptr)
        return B_BAD_THREAD_ID;
    std::lock_guard<std::mutex> lock(record->fLock);
    // Checked again under the lock: while it is held, a thread that has not ended cannot.
    if (record->fPhase == ThreadRecord::Phase::kExited)
        return B_BAD_THREAD_ID;
    // Counts bytes and leaves room for the terminating NUL: with a B_OS_NAME_LENGTH of 32, a name
    // of 40 bytes keeps its first 31.
    record->fName = std::string(newName).substr(0, B_OS_NAME_LENGTH - 1);
    record->ApplyName();
    return B_OK;
}

status_t set_thread_priority(thread_id thread, int32 newPriority) {
    std::shared_ptr<ThreadRecord> record = Living(thread);
    if (record == nullptr)
        return B_BAD_THREAD_ID;
    std::lock_guard<std::mutex> lock(record->fLock);
    if (record->fPhase == ThreadRecord::Phase::kExited)
        return B_BAD_THREAD_ID;
    // Success returns the old priority and not B_OK: going from 10 to 15 gives 10.
    int32 previous = record->fPriority;
    record->fPriority = newPriority;
    record->ApplyPriority();
    return previous;
}

thread_id find_thread(const char* name) {
    if (name == nullptr) {
        if (sSelf == 0 || !sForgetsAtFork)
            sSelf = static_cast<thread_id>(gettid());
        return sSelf;
    }
    std::shared_ptr<ThreadRecord> record = ThreadTable::Default().FindNamed(name);
    return record == nullptr ? B_NAME_NOT_FOUND : record->fId;
}

status_t get_thread_info(thread_id thread, thread_info* info) {
    if (info == nullptr)
        return B_BAD_VALUE;
    std::shared_ptr<ThreadRecord> record = Living(thread);
    if (record == nullptr)
        return B_BAD_THREAD_ID;
    std::lock_guard<std::mutex> lock(record->fLock);
    if (record->fPhase == ThreadRecord::Phase::kExited)
        return B_BAD_THREAD_ID;
    record->FillInfo(info);
    return B_OK;
}

status_t send_data(thread_id thread, int32 code, const void* buffer, size_t bufferSize) {
    ThreadRecord::EndIfKilled();
    if (buffer == nullptr && bufferSize > 0)
        return B_BAD_VALUE;
    std::shared_ptr<ThreadRecord> record = Living(thread);
    if (record == nullptr)
        return B_BAD_THREAD_ID;
    std::unique_lock<std::mutex> lock(record->fLock);
    // The mailbox holds one message, so a second sender waits until the first message is taken.
    // The end of the target also stops the wait, as nobody would empty the box any more.
    auto room = [&] {
        return !record->fHasData || record->fPhase == ThreadRecord::Phase::kExited;
    };
    if (BlockOn(record, lock, kNever, B_THREAD_WAITING, room) != B_OK) {
        lock.unlock();
        ThreadRecord::ExitCurrent(B_INTERRUPTED);
    }
    if (record->fPhase == ThreadRecord::Phase::kExited)
        return B_BAD_THREAD_ID;
    const char* bytes = static_cast<const char*>(buffer);
    // The bytes are copied, so the sender may reuse its buffer on return; it does not wait for the
    // message to be received. A null buffer of size 0 sends just the code.
    record->fDataBytes.assign(bytes, bytes + bufferSize);
    record->fDataCode = code;
    record->fDataSender = find_thread(nullptr);
    record->fHasData = true;
    record->fChanged.notify_all();
    return B_OK;
}

int32 receive_data(thread_id* sender, void* buffer, size_t bufferSize) {
    ThreadRecord::EndIfKilled();
    ThreadRecord& self = ThreadRecord::Adopt();
    std::unique_lock<std::mutex> lock(self.fLock);
    auto arrived = [&] { return self.fHasData; };
    if (BlockOn(self.shared_from_this(), lock, kNever, B_THREAD_RECEIVING, arrived) != B_OK) {
        lock.unlock();
        ThreadRecord::ExitCurrent(B_INTERRUPTED);
    }
    // Copies no more than both sides hold. Of a 100-byte message, a 64-byte buffer gets the first
    // 64 bytes and the rest is lost, since the message counts as taken below; a null buffer drops
    // all of it.
    if (buffer != nullptr)
        std::memcpy(buffer, self.fDataBytes.data(), std::min(bufferSize, self.fDataBytes.size()));
    if (sender != nullptr)
        *sender = self.fDataSender;
    // Frees the mailbox only after the bytes and sender are copied out, and wakes waiting senders.
    // The code is still read under the lock, which is released after the return value is formed.
    self.fHasData = false;
    self.fChanged.notify_all();
    return self.fDataCode;
}

bool has_data(thread_id thread) {
    std::shared_ptr<ThreadRecord> record = Living(thread);
    if (record == nullptr)
        return false;
    std::lock_guard<std::mutex> lock(record->fLock);
    // For another thread the answer may be outdated at once. For the caller itself true holds
    // until its next receive_data, which empties only the mailbox of the thread calling it.
    return record->fHasData;
}
