#ifndef KORVALINT_THREAD_TABLE_H
#define KORVALINT_THREAD_TABLE_H

// Kit-private: source files outside the kit should not include this header.
// The process's threads known to the kit, by id. An ended thread's record stays until a
// wait_for_thread collects its exit value, or until too many ended threads wait uncollected.
#include <ThreadRecord.h>

#include <deque>
#include <memory>
#include <mutex>
#include <unordered_map>

class ThreadTable {
public:
    static ThreadTable& Default();

    // Adds a record; one of an ended thread whose id the system gave again is replaced.
    void Add(const std::shared_ptr<ThreadRecord>& record);
    std::shared_ptr<ThreadRecord> Find(thread_id thread) const;
    // A thread of that name that has not ended.
    std::shared_ptr<ThreadRecord> FindNamed(const char* name) const;
    // Called by a thread as it ends.
    void NoteEnded(thread_id thread);
    // Drops `record` once its exit value has been taken.
    void Collect(const ThreadRecord* record);

private:
    ThreadTable() = default;

    // Guards both members; taken before a record's lock, never after.
    mutable std::mutex fLock;
    std::unordered_map<thread_id, std::shared_ptr<ThreadRecord>> fThreads;
    // Ended threads in the order they ended, the oldest first.
    std::deque<thread_id> fEnded;
};

#endif
