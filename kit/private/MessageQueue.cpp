#include <MessageQueue.h>

#include <ConditionWait.h>

#include <algorithm>

MessageQueue::MessageQueue(int32 capacity) : fCapacity(std::max<int32>(capacity, 1)) {}

status_t MessageQueue::Push(
    std::unique_ptr<BMessage> message, int32 handlerToken, bigtime_t timeout, bool mayWait) {
    std::unique_lock<std::mutex> lock(fMutex);
    if (fClosed)
        return B_BAD_PORT_ID;
    if (fMessageCount >= fCapacity) {
        if (!mayWait || fReader == find_thread(nullptr))
            return B_WOULD_BLOCK;
        auto roomOrClosed = [this] { return fClosed || fMessageCount < fCapacity; };
        if (!WaitWithTimeout(fNotFull, lock, timeout, roomOrClosed))
            return B_TIMED_OUT;
        if (fClosed)
            return B_BAD_PORT_ID;
    }
    fEntries.push_back(Entry{std::move(message), handlerToken, nullptr});
    fMessageCount++;
    fNotEmpty.notify_one();
    return B_OK;
}

std::optional<MessageQueue::Delivery> MessageQueue::Pop() {
    std::unique_lock<std::mutex> lock(fMutex);
    for (;;) {
        fNotEmpty.wait(lock, [this] { return fClosed || !fEntries.empty(); });
        if (fClosed)
            return std::nullopt;
        Entry entry = std::move(fEntries.front());
        fEntries.pop_front();
        if (entry.sync) {
            *entry.sync = SyncState::kReached;
            fSyncMoved.notify_all();
            continue;
        }
        fMessageCount--;
        fNotFull.notify_one();
        return Delivery{std::move(entry.message), entry.handlerToken};
    }
}

status_t MessageQueue::WaitForSync(bigtime_t timeout) {
    std::unique_lock<std::mutex> lock(fMutex);
    if (fClosed)
        return B_BAD_PORT_ID;
    auto sync = std::make_shared<SyncState>(SyncState::kPending);
    fEntries.push_back(Entry{nullptr, -1, sync});
    fNotEmpty.notify_one();
    if (!WaitWithTimeout(fSyncMoved, lock, timeout, [&] { return *sync != SyncState::kPending; }))
        return B_TIMED_OUT;
    return *sync == SyncState::kReached ? B_OK : B_BAD_PORT_ID;
}

void MessageQueue::Close() {
    std::deque<Entry> dropped;
    {
        std::lock_guard<std::mutex> lock(fMutex);
        if (fClosed)
            return;
        fClosed = true;
        for (Entry& entry : fEntries) {
            if (entry.sync)
                *entry.sync = SyncState::kFailed;
        }
        dropped.swap(fEntries);
        fMessageCount = 0;
        fNotFull.notify_all();
        fNotEmpty.notify_all();
        fSyncMoved.notify_all();
    }
    // The dropped messages are freed outside the lock.
}

bool MessageQueue::IsClosed() const {
    std::lock_guard<std::mutex> lock(fMutex);
    return fClosed;
}

int32 MessageQueue::CountMessages() const {
    std::lock_guard<std::mutex> lock(fMutex);
    return fMessageCount;
}
