/*
 * Passes one reply from a replier to a waiting sender: Fill stores it under the lock and then
 * signals, Wait moves it out, and a wait that times out sets fAbandoned, so that a later Fill is
 * refused.
 */
#include <ReplySlot.h>

#include <ConditionWait.h>

status_t ReplySlot::Fill(std::unique_ptr<BMessage> reply) {
    {
        std::lock_guard<std::mutex> lock(fLock);
        if (fFilledOnce)
            return B_DUPLICATE_REPLY;
        if (fAbandoned)
            return B_BAD_PORT_ID;
        fFilledOnce = true;
        fReply = std::move(reply);
    }
    fFilled.notify_all();
    return B_OK;
}

std::unique_ptr<BMessage> ReplySlot::Wait(bigtime_t timeout) {
    std::unique_lock<std::mutex> lock(fLock);
    if (!WaitWithTimeout(fFilled, lock, timeout, [this] { return fFilledOnce; }))
        fAbandoned = true;
    return std::move(fReply);
}

bool ReplySlot::IsOpen() const {
    std::lock_guard<std::mutex> lock(fLock);
    return !fFilledOnce && !fAbandoned;
}
