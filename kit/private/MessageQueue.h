#ifndef KORVALINT_MESSAGE_QUEUE_H
#define KORVALINT_MESSAGE_QUEUE_H

// Kit-private: source files outside the kit should not include this header.
// A looper's port: a bounded FIFO of messages and sync points, read by the looper's thread.
// Closing it drops what is queued and wakes every waiting sender and sync waiter with an error.
#include <Message.h>
#include <OS.h>
#include <SupportDefs.h>

#include <atomic>
#include <condition_variable>
#include <memory>
#include <mutex>
#include <optional>
#include <vector>

class MessageQueue {
public:
    // A message taken off the queue, with the token of the handler it was sent to (-1: the
    // looper's preferred handler). The message stays the queue's, valid until the next Pop.
    struct Delivery {
        BMessage* message = nullptr;
        int32 handlerToken = -1;
    };

    explicit MessageQueue(int32 capacity);

    // Queues a message, waiting up to `timeout` while the queue is full: B_TIMED_OUT then.
    // B_WOULD_BLOCK instead of waiting when `mayWait` is false or the caller is the reader (a
    // looper that waited for room in its own queue would never make any). B_BAD_PORT_ID once
    // closed. The queue keeps a copy of the message, or a new message with the given command.
    status_t Push(
        const BMessage& message, int32 handlerToken, bigtime_t timeout, bool mayWait = true);
    status_t Push(uint32 what, int32 handlerToken, bigtime_t timeout, bool mayWait = true);
    // Queues the message itself, as it is (a reply, or a message addressed for one).
    status_t Push(std::unique_ptr<BMessage> message, int32 handlerToken, bigtime_t timeout,
        bool mayWait = true);
    // Blocks until the next message arrives; nothing once the queue is closed. Sync points met
    // on the way are reached: the reader only asks for more after handling the previous message.
    // Reader only.
    std::optional<Delivery> Pop();
    // The message the last Pop returned, taken out of the queue (a copy of a command alone);
    // NULL when `message` is not it. Reader only.
    std::unique_ptr<BMessage> Detach(const BMessage* message);
    // True when Pop has a message to return without waiting. Reader only.
    bool HasTakenMessage() const { return fTakenNext < fTaken.size(); }
    // Queues a sync point (beyond the capacity) and waits until the reader gets to it: B_OK;
    // B_BAD_PORT_ID when the queue closes first; B_TIMED_OUT. A settling sync point that the
    // reader gets to while messages it pushed itself wait behind it goes behind them instead.
    status_t WaitForSync(bigtime_t timeout, bool settle = false);
    void Close();

    bool IsClosed() const;
    int32 CountMessages() const;
    // The thread that pops (the looper's thread), or -1.
    void SetReader(thread_id reader) { fReader = reader; }
    thread_id Reader() const { return fReader; }

private:
    enum class SyncState { kPending, kReached, kFailed };

    // A message that is nothing but its command is kept as that command, and made a message
    // again by the reader: an entry then fills less than a cache line.
    struct Entry {
        Entry(std::unique_ptr<BMessage> message, int32 token, bool reader)
            : handlerToken(token), body(std::move(message)), fromReader(reader) {}
        Entry(uint32 command, int32 token, bool reader)
            : what(command), handlerToken(token), fromReader(reader) {}
        Entry(std::shared_ptr<SyncState> point, bool settling)
            : sync(std::move(point)), settle(settling) {}

        uint32 what = 0;  // the command, when there is no body
        int32 handlerToken = -1;
        std::unique_ptr<BMessage> body;   // NULL for a command alone and for a sync point
        std::shared_ptr<SyncState> sync;  // shared with the waiter, who may have timed out
        bool settle = false;              // for a sync point
        bool fromReader = false;          // for a message: pushed by the reader itself
    };

    // Waits for entries, reaches the sync points at their head and takes the messages up to the
    // next sync point; false once the queue is closed.
    bool TakeRun();
    template <typename Source>
    status_t Queue(Source&& source, int32 handlerToken, bigtime_t timeout, bool mayWait);
    bool IsEmpty() const { return fHead == fEntries.size(); }
    void TakeMessages();
    void ReachSync();
    bool HoldsMessageFromReader() const;
    bool IsFull();  // for a sender, under the lock
    // Takes fMutex, trying a little while before sleeping on it.
    std::unique_lock<std::mutex> LockBriefly();
    // One message has left: wakes a sender that waits for room.
    void Depart();
    // Gives up the lock, then wakes the reader if it sleeps.
    void WakeReader(std::unique_lock<std::mutex>& lock);
    // Gives up the lock for a short while in which a message may leave the full queue.
    void AwaitRoomBriefly(std::unique_lock<std::mutex>& lock);

    // The members are grouped by who writes them, each group on cache lines of its own: a line
    // that moves between the senders' and the reader's cores for every message costs more than
    // the rest of a post.

    // Seldom written.
    const int32 fCapacity;
    std::atomic<thread_id> fReader = -1;
    // Set under fMutex; the reader reads it without the lock before each message it took.
    std::atomic<bool> fClosed = false;

    // Written by senders, under fMutex, which guards the members of this group.
    alignas(64) mutable std::mutex fMutex;  // held briefly by senders and, once a run, the reader
    std::condition_variable fNotFull;       // a message left, or the queue closed
    std::condition_variable fNotEmpty;      // an entry arrived, or the queue closed
    std::condition_variable fSyncMoved;     // a sync point was reached or failed
    std::vector<Entry> fEntries;
    size_t fHead = 0;                   // the entries before it are sync points already reached
    int32 fSyncCount = 0;               // entries that are sync points
    bool fReaderAsleep = false;         // the reader waits on fNotEmpty and nobody has woken it yet
    std::atomic<uint64> fArrivals = 0;  // messages queued so far; also read without the lock
    // What senders last read of fDepartures: the count it gives is never too low, so fDepartures
    // is read again only when the queue looks full.
    uint64 fDeparturesSeen = 0;

    // Written by the reader: messages popped so far (the capacity counts fArrivals -
    // fDepartures), and the run it took off fEntries in one go to pop without the lock.
    alignas(64) std::atomic<uint64> fDepartures = 0;
    // Senders asleep on fNotFull, counted under fMutex; here, as the reader reads it after each
    // message while senders seldom write it.
    std::atomic<int32> fRoomWaiters = 0;
    std::vector<Entry> fTaken;
    size_t fTakenNext = 0;
    std::optional<BMessage> fCommand;  // the message made of the last command alone
};

#endif
