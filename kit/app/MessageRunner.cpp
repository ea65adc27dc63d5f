/*
 * Sends copies of a message on a schedule from a separate thread. The thread and the runner share
 * a Sender: the runner's calls change the count, the interval or the stop flag under its lock and
 * wake the thread, which looks at them again on each pass of Run. A runner joins the thread when
 * it is destroyed; StartSending detaches it instead and leaves the sender to live until the run
 * ends.
 */
#include <MessageRunner.h>

#include <Message.h>

#include <chrono>
#include <condition_variable>
#include <mutex>
#include <thread>

namespace {

using Clock = std::chrono::steady_clock;

bool IsValidRun(const BMessage* message, bigtime_t interval, int32 count) {
    return message != nullptr && interval > 0 && count != 0;
}

}  // namespace

class BMessageRunner::Sender {
public:
    Sender(BMessenger target, const BMessage& message, bigtime_t interval, int32 count,
        BMessenger replyTo)
        : fTarget(target), fReplyTo(replyTo), fMessage(message), fInterval(interval),
          fRemaining(count), fNext(Clock::now() + std::chrono::microseconds(interval)) {}

    // Starts the thread; `self` keeps the sender alive for as long as the thread runs.
    void Start(const std::shared_ptr<Sender>& self, bool detached) {
        // The lambda holds a shared pointer of its own. For a detached sender it is the last one
        // once StartSending has returned, so the object goes when the thread is done with it.
        std::thread thread([self] { self->Run(); });
        if (detached)
            thread.detach();
        else
            fThread = std::move(thread);
    }

    void Stop() {
        {
            // The lock has to be free again before the join: Run takes it back after a wait or a
            // send and could not finish otherwise.
            std::lock_guard<std::mutex> lock(fLock);
            fStopped = true;
        }
        fChanged.notify_all();
        if (fThread.joinable())
            fThread.join();
    }

    void SetInterval(bigtime_t interval) {
        {
            // Both change under one lock, and the wake-up makes the thread wait for the new time.
            // Without it, an interval cut from 10 seconds to 1 would take effect only after the
            // old wait had run out.
            std::lock_guard<std::mutex> lock(fLock);
            fInterval = interval;
            fNext = Clock::now() + std::chrono::microseconds(interval);
        }
        fChanged.notify_all();
    }

    void SetCount(int32 count) {
        {
            std::lock_guard<std::mutex> lock(fLock);
            fRemaining = count;
        }
        fChanged.notify_all();
    }

    // The out values are filled in even when the answer is false, which means that no copies
    // remain.
    bool GetInfo(bigtime_t* interval, int32* count) const {
        std::lock_guard<std::mutex> lock(fLock);
        if (interval != nullptr)
            *interval = fInterval;
        if (count != nullptr)
            *count = fRemaining;
        return fRemaining != 0;
    }

private:
    void Run() {
        std::unique_lock<std::mutex> lock(fLock);
        while (!fStopped && fRemaining != 0) {
            if (fChanged.wait_until(lock, fNext) == std::cv_status::no_timeout)
                continue;  // stopped, or the count or the interval changed: look again
            BMessage copy(fMessage);
            // Read while the lock is held, since SetInterval may change the member during the
            // send. The send itself runs unlocked, so that a full queue does not hold up GetInfo
            // or the setters.
            const bigtime_t interval = fInterval;
            lock.unlock();
            // A target whose queue stays full for a whole interval misses this copy.
            const status_t status = fTarget.SendMessage(&copy, fReplyTo, interval);
            lock.lock();
            // Only a positive count goes down. A negative one stays as it is and runs without end;
            // a 0 set by SetCount during the send stays 0 instead of turning into an endless -1.
            if (fRemaining > 0)
                fRemaining--;
            // A target that is gone ends the run.
            if (status == B_BAD_PORT_ID || status == B_BAD_HANDLER)
                fRemaining = 0;
            // On the schedule set at the start: a late copy does not put the next ones back.
            fNext += std::chrono::microseconds(fInterval);
        }
    }

    // The target, the reply address and the message never change after construction, so the thread
    // may use them without the lock.
    const BMessenger fTarget;
    const BMessenger fReplyTo;
    const BMessage fMessage;
    mutable std::mutex fLock;  // guards the members below; taken by the runner and its thread
    std::condition_variable fChanged;
    bigtime_t fInterval;
    int32 fRemaining;
    // When the next copy is due. With an interval of 100000 microseconds, copies are due 100, 200
    // and 300 ms after the start; one sent at 130 ms leaves the next at 200.
    Clock::time_point fNext;
    bool fStopped = false;
    std::thread fThread;  // joined by Stop; empty for a detached sender
};

BMessageRunner::BMessageRunner(
    BMessenger target, const BMessage* message, bigtime_t interval, int32 count)
    : BMessageRunner(target, message, interval, count, BMessenger()) {}

BMessageRunner::BMessageRunner(BMessenger target, const BMessage* message, bigtime_t interval,
    int32 count, BMessenger replyTo) {
    if (!IsValidRun(message, interval, count))
        return;
    fSender = std::make_shared<Sender>(target, *message, interval, count, replyTo);
    fSender->Start(fSender, false);
}

BMessageRunner::BMessageRunner(
    BMessenger target, const BMessage& message, bigtime_t interval, int32 count)
    : BMessageRunner(target, &message, interval, count, BMessenger()) {}

BMessageRunner::BMessageRunner(BMessenger target, const BMessage& message, bigtime_t interval,
    int32 count, BMessenger replyTo)
    : BMessageRunner(target, &message, interval, count, replyTo) {}

BMessageRunner::~BMessageRunner() {
    if (fSender != nullptr)
        fSender->Stop();
}

status_t BMessageRunner::InitCheck() const {
    return fSender != nullptr ? B_OK : B_BAD_VALUE;
}

status_t BMessageRunner::SetInterval(bigtime_t interval) {
    // With an interval of 0 or less fNext would not move forward, and the thread would send
    // without a pause.
    if (fSender == nullptr || interval <= 0)
        return B_BAD_VALUE;
    fSender->SetInterval(interval);
    return B_OK;
}

status_t BMessageRunner::SetCount(int32 count) {
    if (fSender == nullptr)
        return B_BAD_VALUE;
    fSender->SetCount(count);
    return B_OK;
}

status_t BMessageRunner::GetInfo(bigtime_t* interval, int32* count) const {
    return fSender != nullptr && fSender->GetInfo(interval, count) ? B_OK : B_BAD_VALUE;
}

status_t BMessageRunner::StartSending(
    BMessenger target, const BMessage* message, bigtime_t interval, int32 count) {
    return StartSending(target, message, interval, count, BMessenger());
}

status_t BMessageRunner::StartSending(BMessenger target, const BMessage* message,
    bigtime_t interval, int32 count, BMessenger replyTo) {
    // A negative count passes IsValidRun but is refused here: the thread is detached and no runner
    // holds the sender, so nothing could stop an endless run.
    if (!IsValidRun(message, interval, count) || count < 0)
        return B_BAD_VALUE;
    auto sender = std::make_shared<Sender>(target, *message, interval, count, replyTo);
    sender->Start(sender, true);
    return B_OK;
}
