#include <MessageQueue.h>

#include <ConditionWait.h>

#include <algorithm>
#include <thread>

namespace {

// How many times a sender that finds the queue full yields while it looks out for room: room
// comes as soon as the reader takes its next message.
constexpr int kRoomSpins = 200;

}  // namespace

MessageQueue::MessageQueue(int32 capacity) : fCapacity(std::max<int32>(capacity, 1)) {}

status_t MessageQueue::Push(
    std::unique_ptr<BMessage> message, int32 handlerToken, bigtime_t timeout, bool mayWait) {
    const bool fromReader = fReader == find_thread(nullptr);
    std::unique_lock<std::mutex> lock(fMutex);
    // Only a sender without a time limit looks out for room: the others wait no longer than
    // they asked. The queue may close while the lock is given up.
    if (!fClosed && fMessageCount >= fCapacity && mayWait && !fromReader &&
        timeout == B_INFINITE_TIMEOUT)
        AwaitRoomBriefly(lock);
    if (fClosed)
        return B_BAD_PORT_ID;
    if (fMessageCount >= fCapacity) {
        if (!mayWait || fromReader)
            return B_WOULD_BLOCK;
        auto roomOrClosed = [this] { return fClosed || fMessageCount < fCapacity; };
        if (!WaitWithTimeout(fNotFull, lock, timeout, roomOrClosed))
            return B_TIMED_OUT;
        if (fClosed)
            return B_BAD_PORT_ID;
    }
    fEntries.push_back(Entry{std::move(message), handlerToken, nullptr, false, fromReader});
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
        if (entry.sync && entry.settle && HoldsMessageFromReader()) {
            fEntries.push_back(std::move(entry));
            continue;
        }
        if (entry.sync) {
            *entry.sync = SyncState::kReached;
            fSyncMoved.notify_all();
            continue;
        }
        fMessageCount--;
        fDepartures.fetch_add(1, std::memory_order_relaxed);
        fNotFull.notify_one();
        return Delivery{std::move(entry.message), entry.handlerToken};
    }
}

// In a stream of posts to a full queue, looking out for room a little while spares the sender
// a sleep and the reader a wake-up call for every message.
void MessageQueue::AwaitRoomBriefly(std::unique_lock<std::mutex>& lock) {
    const uint64 seen = fDepartures.load(std::memory_order_relaxed);
    lock.unlock();
    for (int i = 0; i < kRoomSpins && fDepartures.load(std::memory_order_relaxed) == seen; i++)
        std::this_thread::yield();
    lock.lock();
}

bool MessageQueue::HoldsMessageFromReader() const {
    return std::any_of(fEntries.begin(), fEntries.end(),
        [](const Entry& entry) { return entry.message && entry.fromReader; });
}

status_t MessageQueue::WaitForSync(bigtime_t timeout, bool settle) {
    std::unique_lock<std::mutex> lock(fMutex);
    if (fClosed)
        return B_BAD_PORT_ID;
    auto sync = std::make_shared<SyncState>(SyncState::kPending);
    fEntries.push_back(Entry{nullptr, -1, sync, settle, false});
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
