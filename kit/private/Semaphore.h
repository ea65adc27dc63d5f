#ifndef KORVALINT_SEMAPHORE_H
#define KORVALINT_SEMAPHORE_H

// Kit-private: source files outside the kit should not include this header.
// A counting semaphore whose waiters are served in the order they came, each taking its whole
// count at once.
#include <WaitPoint.h>

#include <list>
#include <memory>
#include <string>

class Semaphore : public WaitPoint, public std::enable_shared_from_this<Semaphore> {
public:
    Semaphore(int32 count, const char* name);

    status_t Acquire(int32 count, uint32 flags, bigtime_t timeout);
    status_t Release(int32 count);
    // Wakes every waiter, which then fails with B_BAD_SEM_ID.
    void Delete();
    int32 Count();
    void FillInfo(sem_info* info);

    // Set when the semaphore joins its table, before any other thread sees it.
    int32 fId = 0;
    const std::string fName;

private:
    // Everything below is guarded by fLock.
    int32 fCount;
    bool fDeleted = false;
    thread_id fLatestHolder = -1;
    // The counts that waiting threads ask for, in the order they came.
    std::list<int32> fWaiting;
};

#endif
