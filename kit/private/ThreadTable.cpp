/*
 * Keeps thread records by id under one lock. Add files a record, Find and FindNamed look one up,
 * and Collect drops one. NoteEnded queues the ids of ended threads and, past kKeptEnds, drops the
 * oldest. Queue entries can be stale, since Collect leaves fEnded alone and the system reuses ids,
 * hence the checks before each erase.
 */
#include <ThreadTable.h>

namespace {

// Ended threads whose exit values are kept for a wait_for_thread; past that the oldest go.
constexpr size_t kKeptEnds = 1024;

bool HasEnded(ThreadRecord& record) {
    std::lock_guard<std::mutex> lock(record.fLock);
    return record.fPhase == ThreadRecord::Phase::kExited;
}

}  // namespace

ThreadTable& ThreadTable::Default() {
    // Never destroyed: threads may still end while the process exits.
    static ThreadTable* table = new ThreadTable;
    return *table;
}

void ThreadTable::Add(const std::shared_ptr<ThreadRecord>& record) {
    std::lock_guard<std::mutex> lock(fLock);
    fThreads[record->fId] = record;
}

std::shared_ptr<ThreadRecord> ThreadTable::Find(thread_id thread) const {
    std::lock_guard<std::mutex> lock(fLock);
    auto found = fThreads.find(thread);
    return found == fThreads.end() ? nullptr : found->second;
}

std::shared_ptr<ThreadRecord> ThreadTable::FindNamed(const char* name) const {
    std::lock_guard<std::mutex> lock(fLock);
    for (const auto& [id, record] : fThreads) {
        std::lock_guard<std::mutex> recordLock(record->fLock);
        if (record->fPhase != ThreadRecord::Phase::kExited && record->fName == name)
            return record;
    }
    return nullptr;
}

void ThreadTable::NoteEnded(thread_id thread) {
    std::lock_guard<std::mutex> lock(fLock);
    fEnded.push_back(thread);
    while (fEnded.size() > kKeptEnds) {
        auto found = fThreads.find(fEnded.front());
        // The id may belong to a newer thread that is still alive, whose record must stay.
        if (found != fThreads.end() && HasEnded(*found->second))
            fThreads.erase(found);
        fEnded.pop_front();
    }
}

void ThreadTable::Collect(const ThreadRecord* record) {
    std::lock_guard<std::mutex> lock(fLock);
    auto found = fThreads.find(record->fId);
    // Compares the record as well as the id: Add may have put a newer thread's record in its
    // place.
    if (found != fThreads.end() && found->second.get() == record)
        fThreads.erase(found);
}
