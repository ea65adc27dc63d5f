#include <MessageQueue.h>

#include <ConditionWait.h>

#include <algorithm>
#include <thread>

namespace {

// How many times a sender that finds the queue full yields while it looks out for room: room
// comes as soon as the reader takes its next message.
constexpr int kRoomSpins = 200;

// How many times a thread that finds the lock taken tries again before it sleeps, and how many
// pauses (some 25 ns each) it makes between tries: the lock is held for a few instructions, a
// sleep and a wake-up call cost microseconds; a try steals the lock's cache line from its holder.
constexpr int kLockTries = 16;
constexpr int kPausesPerTry = 8;

void Pause() {
#if defined(__x86_64__) || defined(__i386__)
    __builtin_ia32_pause();
#elif defined(__aarch64__)
    asm volatile("yield");
#endif
}

// For counters written under a lock: a plain load and store, without a locked instruction.
void Increment(std::atomic<uint64>& counter) {
    counter.store(counter.load(std::memory_order_relaxed) + 1, std::memory_order_relaxed);
}

}  // namespace

MessageQueue::MessageQueue(int32 capacity) : fCapacity(std::max<int32>(capacity, 1)) {}

status_t MessageQueue::Push(
    const BMessage& message, int32 handlerToken, bigtime_t timeout, bool mayWait) {
    // Copied before the lock is taken.
    return Queue(std::make_unique<BMessage>(message), handlerToken, timeout, mayWait);
}

status_t MessageQueue::Push(uint32 what, int32 handlerToken, bigtime_t timeout, bool mayWait) {
    return Queue(what, handlerToken, timeout, mayWait);
}

status_t MessageQueue::Push(
    std::unique_ptr<BMessage> message, int32 handlerToken, bigtime_t timeout, bool mayWait) {
    return Queue(std::move(message), handlerToken, timeout, mayWait);
}

template <typename Source>
status_t MessageQueue::Queue(Source&& source, int32 handlerToken, bigtime_t timeout, bool mayWait) {
    const bool fromReader = fReader == find_thread(nullptr);
    std::unique_lock<std::mutex> lock = LockBriefly();
    // Only a sender without a time limit looks out for room: the others wait no longer than
    // they asked. The queue may close while the lock is given up.
    if (!fClosed && IsFull() && mayWait && !fromReader && timeout == B_INFINITE_TIMEOUT)
        AwaitRoomBriefly(lock);
    if (fClosed)
        return B_BAD_PORT_ID;
    if (IsFull()) {
        if (!mayWait || fromReader)
            return B_WOULD_BLOCK;
        auto roomOrClosed = [this] { return fClosed || !IsFull(); };
        // Counted before the room is checked, so the reader cannot miss this sender.
        fRoomWaiters++;
        const bool room = WaitWithTimeout(fNotFull, lock, timeout, roomOrClosed);
        fRoomWaiters--;
        if (!room)
            return B_TIMED_OUT;
        if (fClosed)
            return B_BAD_PORT_ID;
    }
    fEntries.emplace_back(std::forward<Source>(source), handlerToken, fromReader);
    Increment(fArrivals);
    WakeReader(lock);
    return B_OK;
}

std::unique_lock<std::mutex> MessageQueue::LockBriefly() {
    for (int i = 0; i < kLockTries; i++) {
        std::unique_lock<std::mutex> lock(fMutex, std::try_to_lock);
        if (lock.owns_lock())
            return lock;
        for (int j = 0; j < kPausesPerTry; j++)
            Pause();
    }
    return std::unique_lock<std::mutex>(fMutex);
}

bool MessageQueue::IsFull() {
    const uint64 arrivals = fArrivals.load(std::memory_order_relaxed);
    if (arrivals - fDeparturesSeen >= static_cast<uint64>(fCapacity))
        fDeparturesSeen = fDepartures.load();
    return arrivals - fDeparturesSeen >= static_cast<uint64>(fCapacity);
}

// Only the first entry that finds the reader asleep pays for the wake-up call; it is made
// outside the lock, which the woken reader asks for at once.
void MessageQueue::WakeReader(std::unique_lock<std::mutex>& lock) {
    const bool asleep = fReaderAsleep;
    fReaderAsleep = false;
    lock.unlock();
    if (asleep)
        fNotEmpty.notify_one();
}

std::optional<MessageQueue::Delivery> MessageQueue::Pop() {
    if (!HasTakenMessage() && !TakeRun())
        return std::nullopt;
    // What the reader took before the queue closed is dropped like what was still queued.
    if (fClosed.load(std::memory_order_acquire)) {
        fTaken.clear();
        fTakenNext = 0;
        return std::nullopt;
    }
    Entry& entry = fTaken[fTakenNext++];
    Depart();
    if (entry.body)
        return Delivery{entry.body.get(), entry.handlerToken};
    fCommand.emplace(entry.what);
    return Delivery{&*fCommand, entry.handlerToken};
}

std::unique_ptr<BMessage> MessageQueue::Detach(const BMessage* message) {
    if (fTakenNext > 0 && fTaken[fTakenNext - 1].body.get() == message)
        return std::move(fTaken[fTakenNext - 1].body);
    if (fCommand.has_value() && &*fCommand == message)
        return std::make_unique<BMessage>(*fCommand);
    return nullptr;
}

bool MessageQueue::TakeRun() {
    // The last run's messages are freed outside the lock.
    fTaken.clear();
    fTakenNext = 0;
    std::unique_lock<std::mutex> lock = LockBriefly();
    for (;;) {
        if (IsEmpty() && !fClosed) {
            fReaderAsleep = true;
            fNotEmpty.wait(lock, [this] { return fClosed || !IsEmpty(); });
            fReaderAsleep = false;
        }
        if (fClosed)
            return false;
        if (!fEntries[fHead].sync) {
            TakeMessages();
            return true;
        }
        ReachSync();
    }
}

// The messages up to the next sync point; the sync point is reached only once they are handled.
// The whole store changes hands, and what is left from the sync point on goes back.
void MessageQueue::TakeMessages() {
    const auto isSync = [](const Entry& entry) { return entry.sync != nullptr; };
    const size_t end =
        fSyncCount == 0
            ? fEntries.size()
            : std::find_if(fEntries.begin() + fHead, fEntries.end(), isSync) - fEntries.begin();
    fTaken.swap(fEntries);
    fTakenNext = fHead;
    fHead = 0;
    if (end == fTaken.size())
        return;
    fEntries.insert(fEntries.end(), std::make_move_iterator(fTaken.begin() + end),
        std::make_move_iterator(fTaken.end()));
    fTaken.erase(fTaken.begin() + end, fTaken.end());
}

void MessageQueue::ReachSync() {
    Entry entry = std::move(fEntries[fHead++]);
    if (entry.settle && HoldsMessageFromReader()) {
        fEntries.push_back(std::move(entry));
        return;
    }
    if (IsEmpty()) {
        fEntries.clear();
        fHead = 0;
    }
    fSyncCount--;
    *entry.sync = SyncState::kReached;
    fSyncMoved.notify_all();
}

void MessageQueue::Depart() {
    fDepartures++;
    // After the departure is counted: a sender counts itself before it checks for room.
    if (fRoomWaiters > 0) {
        std::lock_guard<std::mutex> lock(fMutex);
        fNotFull.notify_one();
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
    return std::any_of(fEntries.begin() + fHead, fEntries.end(),
        [](const Entry& entry) { return !entry.sync && entry.fromReader; });
}

status_t MessageQueue::WaitForSync(bigtime_t timeout, bool settle) {
    std::unique_lock<std::mutex> lock(fMutex);
    if (fClosed)
        return B_BAD_PORT_ID;
    auto sync = std::make_shared<SyncState>(SyncState::kPending);
    fEntries.emplace_back(sync, settle);
    fSyncCount++;
    WakeReader(lock);
    lock.lock();
    if (!WaitWithTimeout(fSyncMoved, lock, timeout, [&] { return *sync != SyncState::kPending; }))
        return B_TIMED_OUT;
    return *sync == SyncState::kReached ? B_OK : B_BAD_PORT_ID;
}

void MessageQueue::Close() {
    std::vector<Entry> dropped;
    {
        std::lock_guard<std::mutex> lock(fMutex);
        if (fClosed)
            return;
        fClosed = true;
        for (size_t i = fHead; i < fEntries.size(); i++) {
            if (fEntries[i].sync)
                *fEntries[i].sync = SyncState::kFailed;
        }
        dropped.swap(fEntries);
        fHead = 0;
        fSyncCount = 0;
        fNotFull.notify_all();
        fNotEmpty.notify_all();
        fSyncMoved.notify_all();
    }
    // The dropped messages are freed outside the lock.
}

bool MessageQueue::IsClosed() const {
    return fClosed;
}

int32 MessageQueue::CountMessages() const {
    if (fClosed)
        return 0;
    // Departures first: the arrivals read after them can only be more, never fewer.
    const uint64 departures = fDepartures.load();
    return static_cast<int32>(fArrivals.load() - departures);
}
