/*
 * Implements the semaphore calls over Semaphore objects held in one id table. Arguments are
 * checked first, then the id is looked up, and the object does the counting and waiting. The
 * shared pointer keeps it alive while a thread waits in Acquire, even when delete_sem removes the
 * id.
 */
#include <OS.h>

#include <IdTable.h>
#include <Semaphore.h>
#include <ThreadRecord.h>

namespace {

IdTable<Semaphore>& Semaphores() {
    return IdTable<Semaphore>::Default();
}

}  // namespace

sem_id create_sem(int32 count, const char* name) {
    if (count < 0)
        return B_BAD_VALUE;
    return Semaphores().Add(std::make_shared<Semaphore>(count, name));
}

status_t delete_sem(sem_id sem) {
    // Removed from the table before Delete runs, so later calls fail at the lookup.
    std::shared_ptr<Semaphore> semaphore = Semaphores().Remove(sem);
    if (semaphore == nullptr)
        return B_BAD_SEM_ID;
    semaphore->Delete();
    return B_OK;
}

status_t acquire_sem(sem_id sem) {
    return acquire_sem_etc(sem, 1, 0, 0);
}

status_t acquire_sem_etc(sem_id sem, int32 count, uint32 flags, bigtime_t timeout) {
    // Acquiring is the call here that can block, so a killed thread ends before it starts to wait.
    ThreadRecord::EndIfKilled();
    if (count < 1)
        return B_BAD_VALUE;
    std::shared_ptr<Semaphore> semaphore = Semaphores().Find(sem);
    return semaphore == nullptr ? B_BAD_SEM_ID : semaphore->Acquire(count, flags, timeout);
}

status_t release_sem(sem_id sem) {
    return release_sem_etc(sem, 1, 0);
}

status_t release_sem_etc(sem_id sem, int32 count, uint32) {
    // A count below 1 is refused, so a release cannot lower the semaphore.
    if (count < 1)
        return B_BAD_VALUE;
    std::shared_ptr<Semaphore> semaphore = Semaphores().Find(sem);
    return semaphore == nullptr ? B_BAD_SEM_ID : semaphore->Release(count);
}

status_t get_sem_count(sem_id sem, int32* count) {
    if (count == nullptr)
        return B_BAD_VALUE;
    std::shared_ptr<Semaphore> semaphore = Semaphores().Find(sem);
    if (semaphore == nullptr)
        return B_BAD_SEM_ID;
    *count = semaphore->Count();
    return B_OK;
}

status_t get_sem_info(sem_id sem, sem_info* info) {
    if (info == nullptr)
        return B_BAD_VALUE;
    std::shared_ptr<Semaphore> semaphore = Semaphores().Find(sem);
    if (semaphore == nullptr)
        return B_BAD_SEM_ID;
    semaphore->FillInfo(info);
    return B_OK;
}
