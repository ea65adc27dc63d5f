#ifndef KORVALINT_LOOPER_PROBES_H
#define KORVALINT_LOOPER_PROBES_H

// Loopers and handlers that record what reaches them, shared by the threaded kit tests.
#include <Looper.h>
#include <Message.h>
#include <OS.h>

#include <functional>
#include <future>
#include <vector>

enum : uint32 {
    kNote = 'note',
    kGate = 'gate',
};

// Holds a looper's thread inside a handler until opened, so a test can act while the loop is busy.
class Gate {
public:
    // In the looper's thread.
    void Pass() {
        fEntered.set_value();
        fOpened.wait();
    }
    void WaitUntilEntered() { fEntered.get_future().wait(); }
    void Open() { fOpenedPromise.set_value(); }

private:
    std::promise<void> fEntered;
    std::promise<void> fOpenedPromise;
    std::shared_future<void> fOpened = fOpenedPromise.get_future().share();
};

// Records every message it handles; `onMessage`, set before Run, runs first for each of them.
// Read the records after WaitUntilHandled or with the looper locked.
class RecordingLooper : public BLooper {
public:
    explicit RecordingLooper(int32 capacity = B_LOOPER_PORT_DEFAULT_CAPACITY,
        std::promise<thread_id>* destroyedIn = nullptr)
        : BLooper("recording", B_NORMAL_PRIORITY, capacity), fDestroyedIn(destroyedIn) {}
    ~RecordingLooper() override {
        if (fDestroyedIn != nullptr)
            fDestroyedIn->set_value(find_thread(nullptr));
    }

    void MessageReceived(BMessage* message) override {
        if (onMessage)
            onMessage(message);
        codes.push_back(message->what);
        messages.push_back(*message);
        threads.push_back(find_thread(nullptr));
    }

    std::function<void(BMessage*)> onMessage;
    std::vector<uint32> codes;
    std::vector<BMessage> messages;
    std::vector<thread_id> threads;

private:
    std::promise<thread_id>* fDestroyedIn;
};

// Two loopers that never run: `member` belongs to `looper`, `elsewhere` to `other`, `loose` to
// neither. Both loopers are quit (and so deleted) when it goes.
struct TwoLoopers {
    TwoLoopers() {
        looper->AddHandler(&member);
        other->AddHandler(&elsewhere);
    }
    ~TwoLoopers() {
        looper->Quit();
        other->Quit();
    }
    TwoLoopers(const TwoLoopers&) = delete;
    TwoLoopers& operator=(const TwoLoopers&) = delete;

    BLooper* looper = new BLooper("looper");
    BLooper* other = new BLooper("other");
    BHandler member{"member"};
    BHandler elsewhere{"elsewhere"};
    BHandler loose{"loose"};
};

// Sets the loop's exception hook for a scope and puts the previous one back after it.
class ScopedExceptionHook {
public:
    explicit ScopedExceptionHook(BLooper::exception_hook hook)
        : fPrevious(BLooper::SetExceptionHook(hook)) {}
    ~ScopedExceptionHook() { BLooper::SetExceptionHook(fPrevious); }
    ScopedExceptionHook(const ScopedExceptionHook&) = delete;
    ScopedExceptionHook& operator=(const ScopedExceptionHook&) = delete;

private:
    BLooper::exception_hook fPrevious;
};

// A handler that counts what reaches it.
class CountingHandler : public BHandler {
public:
    CountingHandler() : BHandler("counting") {}
    void MessageReceived(BMessage* message) override { codes.push_back(message->what); }

    std::vector<uint32> codes;
};

#endif
