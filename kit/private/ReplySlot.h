#ifndef KORVALINT_REPLY_SLOT_H
#define KORVALINT_REPLY_SLOT_H

// Kit-private: source files outside the kit should not include this header.
// What a sent message knows of its sender, for the reply: where replies go, the synchronous
// sender waiting for one, and, on a reply, the message it answers.
#include <Message.h>
#include <Messenger.h>
#include <OS.h>

#include <condition_variable>
#include <memory>
#include <mutex>

// One synchronous sender's wait for its reply; shared by the sender and the message it sent.
class ReplySlot {
public:
    // Hands over the first reply: B_DUPLICATE_REPLY when one came already, B_BAD_PORT_ID when
    // the sender gave up waiting.
    status_t Fill(std::unique_ptr<BMessage> reply);
    // Waits up to `timeout` for the reply: NULL when none came in time, and later ones are
    // refused.
    std::unique_ptr<BMessage> Wait(bigtime_t timeout);
    // The sender still waits and has no reply yet.
    bool IsOpen() const;

private:
    mutable std::mutex fLock;  // guards the members below; taken by the sender and the replier
    std::condition_variable fFilled;
    std::unique_ptr<BMessage> fReply;
    bool fFilledOnce = false;
    bool fAbandoned = false;
};

struct BMessage::ReplyInfo {
    // Where asynchronous replies go; an invalid messenger: to the application.
    BMessenger returnAddress;
    std::shared_ptr<ReplySlot> waiting;  // the synchronous sender, or NULL
    bool isReply = false;
    std::unique_ptr<BMessage> previous;  // on a reply: a copy of the message it answers
};

#endif
