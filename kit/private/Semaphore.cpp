/*
 * Hands out units of a count in order of arrival. Acquire takes its units at once when nobody is
 * queued and enough are left; otherwise it queues its request in fWaiting and blocks until it is
 * first and its whole count is there. Release and Delete change the state under fLock and wake all
 * waiters, as each has its own condition to check.
 */
#include <Semaphore.h>

#include <ThreadRecord.h>

#include <algorithm>
#include <cstring>
#include <numeric>
#include <unistd.h>

Semaphore::Semaphore(int32 count, const char* name)
    : fName(name != nullptr ? std::string(name).substr(0, B_OS_NAME_LENGTH - 1) : ""),
      fCount(count) {}

status_t Semaphore::Acquire(int32 count, uint32 flags, bigtime_t timeout) {
    std::unique_lock<std::mutex> lock(fLock);
    if (fDeleted)
        return B_BAD_SEM_ID;
    if (fWaiting.empty() && fCount >= count) {
        fCount -= count;
        fLatestHolder = find_thread(nullptr);
        return B_OK;
    }
    if (AsksNoWait(flags, timeout))
        return B_WOULD_BLOCK;
    auto turn = fWaiting.insert(fWaiting.end(), count);
    // With fCount at 2 and requests for 3 and then 1 queued, the request for 1 waits too, until
    // the front one has gone.
    auto ready = [&] { return fDeleted || (turn == fWaiting.begin() && fCount >= count); };
    status_t status = BlockOn(shared_from_this(), lock, DeadlineFor(flags, timeout),
        B_THREAD_WAITING, ready);
    // Erased on success, timeout and kill alike: an entry left behind would hold up those after
    // it.
    fWaiting.erase(turn);
    // The next waiter may now be first in line, or fit in what is left.
    fChanged.notify_all();
    if (status == B_OK && fDeleted)
        return B_BAD_SEM_ID;
    if (status == B_OK) {
        fCount -= count;
        fLatestHolder = find_thread(nullptr);
    }
    if (status == B_INTERRUPTED) {
        lock.unlock();
        ThreadRecord::ExitCurrent(B_INTERRUPTED);
    }
    return status;
}

status_t Semaphore::Release(int32 count) {
    std::lock_guard<std::mutex> lock(fLock);
    if (fDeleted)
        return B_BAD_SEM_ID;
    fCount += count;
    fChanged.notify_all();
    return B_OK;
}

void Semaphore::Delete() {
    std::lock_guard<std::mutex> lock(fLock);
    fDeleted = true;
    fChanged.notify_all();
}

int32 Semaphore::Count() {
    std::lock_guard<std::mutex> lock(fLock);
    // Queued requests count against the result: fCount 1 with requests for 3 and 1 gives -3.
    return fCount - std::accumulate(fWaiting.begin(), fWaiting.end(), 0);
}

void Semaphore::FillInfo(sem_info* info) {
    *info = sem_info{};
    info->sem = fId;
    info->team = static_cast<team_id>(getpid());
    std::memcpy(info->name, fName.c_str(), std::min(fName.size() + 1, sizeof(info->name)));
    // Count takes fLock itself, so it must run before the lock below.
    info->count = Count();
    std::lock_guard<std::mutex> lock(fLock);
    info->latest_holder = fLatestHolder;
}
