// Eight threads sending through messengers to one window that quits halfway: no crash, no hang,
// and every send accounted for.
#include <Message.h>
#include <Messenger.h>
#include <OS.h>
#include <Window.h>

#include <gtest/gtest.h>

#include <future>
#include <latch>
#include <thread>
#include <vector>

namespace {

#if defined(__SANITIZE_THREAD__)
#define UNDER_THREAD_SANITIZER 1
#elif defined(__has_feature)
#if __has_feature(thread_sanitizer)
#define UNDER_THREAD_SANITIZER 1
#endif
#endif

// ThreadSanitizer runs this code many times slower; a tenth of the load still keeps the queue
// full and still has senders refused after the quit.
#ifdef UNDER_THREAD_SANITIZER
constexpr int32 kMessagesPerSender = 2000;
#else
constexpr int32 kMessagesPerSender = 20000;
#endif
constexpr int32 kSenders = 8;
constexpr int32 kTotal = kSenders * kMessagesPerSender;
constexpr uint32 kLoad = 'load';

// What the window saw; it outlives the window, which deletes itself when it quits.
struct Handled {
    std::vector<int32> count = std::vector<int32>(kSenders, 0);  // per sender
    bool inOrder = true;  // each sender's messages came in the order sent
    std::promise<void> windowGone;
};

// Checks each sender's sequence and quits once half of all messages have been handled.
class LoadWindow : public BWindow {
public:
    explicit LoadWindow(Handled* handled)
        : BWindow(BRect(0, 0, 99, 99), "load", B_TITLED_WINDOW, 0), fHandled(handled) {}
    ~LoadWindow() override { fHandled->windowGone.set_value(); }

    void MessageReceived(BMessage* message) override {
        if (message->what != kLoad)
            return BWindow::MessageReceived(message);
        int32 sender = -1;
        int32 sequence = -1;
        if (message->FindInt32("sender", &sender) != B_OK ||
            message->FindInt32("sequence", &sequence) != B_OK || sender < 0 || sender >= kSenders) {
            fHandled->inOrder = false;
            return;
        }
        fHandled->inOrder = fHandled->inOrder && sequence == fHandled->count[sender];
        fHandled->count[sender]++;
        if (++fTotal == kTotal / 2)
            Quit();
    }

private:
    Handled* fHandled;  // not owned
    int32 fTotal = 0;
};

struct Sent {
    int32 accepted = 0;
    int32 refused = 0;
    // Once one send is refused (the window has gone) every later one must be too.
    bool refusedForGood = true;
};

Sent Send(const BMessenger& window, int32 sender, std::latch* start) {
    Sent sent;
    BMessage message(kLoad);
    message.AddInt32("sender", sender);
    message.AddInt32("sequence", 0);
    start->arrive_and_wait();
    for (int32 i = 0; i < kMessagesPerSender; i++) {
        message.ReplaceInt32("sequence", i);
        if (window.SendMessage(&message) == B_OK) {
            sent.refusedForGood = sent.refusedForGood && sent.refused == 0;
            sent.accepted++;
        } else {
            sent.refused++;
        }
    }
    return sent;
}

TEST(MessageLoadTest, SendersToAWindowThatQuitsHalfwayAreAllAnswered) {
    Handled handled;
    std::future<void> windowGone = handled.windowGone.get_future();
    auto* window = new LoadWindow(&handled);
    const BMessenger messenger(window);
    window->Show();

    std::latch start(kSenders);
    std::vector<std::future<Sent>> senders;
    for (int32 i = 0; i < kSenders; i++)
        senders.push_back(std::async(std::launch::async, Send, messenger, i, &start));
    std::vector<Sent> sent;
    for (std::future<Sent>& sender : senders)
        sent.push_back(sender.get());
    windowGone.get();

    int32 accepted = 0;
    int32 refused = 0;
    int32 handledTotal = 0;
    for (int32 i = 0; i < kSenders; i++) {
        SCOPED_TRACE(i);
        EXPECT_EQ(sent[i].accepted + sent[i].refused, kMessagesPerSender);
        EXPECT_TRUE(sent[i].refusedForGood);
        // Handled messages are a prefix of the accepted ones.
        EXPECT_LE(handled.count[i], sent[i].accepted);
        accepted += sent[i].accepted;
        refused += sent[i].refused;
        handledTotal += handled.count[i];
    }
    EXPECT_TRUE(handled.inOrder);
    EXPECT_EQ(handledTotal, kTotal / 2);
    EXPECT_EQ(accepted + refused, kTotal);
    EXPECT_GT(refused, 0);
    // Accepted but not handled: what stood in the queue when the window quit, which the quit
    // drops; never more than the queue holds.
    EXPECT_LE(accepted - handledTotal, B_LOOPER_PORT_DEFAULT_CAPACITY);
    RecordProperty("accepted", accepted);
    RecordProperty("refused", refused);
    RecordProperty("droppedAtQuit", accepted - handledTotal);
    EXPECT_FALSE(messenger.IsValid());
}

}  // namespace
