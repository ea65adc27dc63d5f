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
#include <deque>
#include <memory>
#include <mutex>
#include <optional>

class MessageQueue {
public:
    // A message taken off the queue, with the token of the handler it was sent to (-1: the
    // looper itself).
    struct Delivery {
        std::unique_ptr<BMessage> message;
        int32 handlerToken = -1;
    };

    explicit MessageQueue(int32 capacity);

    // Queues a message, waiting up to `timeout` while the queue is full: B_TIMED_OUT then.
    // B_WOULD_BLOCK instead of waiting when `mayWait` is false or the caller is the reader (a
    // looper that waited for room in its own queue would never make any). B_BAD_PORT_ID once
    // closed.
    status_t Push(std::unique_ptr<BMessage> message, int32 handlerToken, bigtime_t timeout,
        bool mayWait = true);
    // Blocks until the next message arrives; nothing once the queue is closed. Sync points met
    // on the way are reached: the reader only asks for more after handling the previous message.
    std::optional<Delivery> Pop();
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

    struct Entry {
        std::unique_ptr<BMessage> message;  // NULL for a sync point
        int32 handlerToken = -1;
        std::shared_ptr<SyncState> sync;  // shared with the waiter, who may have timed out
        bool settle = false;              // for a sync point
        bool fromReader = false;          // for a message: pushed by the reader itself
    };

    bool HoldsMessageFromReader() const;
    // Gives up the lock for a short while in which a message may leave the full queue.
    void AwaitRoomBriefly(std::unique_lock<std::mutex>& lock);

    const int32 fCapacity;
    std::atomic<thread_id> fReader = -1;

    mutable std::mutex fMutex;  // guards everything below; held briefly by senders and reader
    std::condition_variable fNotFull;    // a message left, or the queue closed
    std::condition_variable fNotEmpty;   // an entry arrived, or the queue closed
    std::condition_variable fSyncMoved;  // a sync point was reached or failed
    std::deque<Entry> fEntries;
    int32 fMessageCount = 0;  // entries that are messages; the capacity counts these
    bool fClosed = false;
    // Messages taken so far; read without the lock while a sender looks out for room.
    std::atomic<uint64> fDepartures = 0;
};

#endif
