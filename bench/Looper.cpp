// looper_round_trip: a message posted to a running looper and waited for until handled; beside
// it, in the same run, handoff: the same round trip as a plain mutex and condition variable
// hand-off between two threads, the least that any queue between two threads costs.
// looper_stream: 1000 messages posted at once, then one wait until all are handled; beside it,
// queue_stream: the same through a plain mutex-guarded queue and a worker thread.
#include "BenchSupport.h"

#include <Looper.h>
#include <Message.h>
#include <Messenger.h>

#include <condition_variable>
#include <cstdint>
#include <deque>
#include <mutex>
#include <thread>

namespace {

const uint32 kPing = 'ping';

// Counts what it handles; read only after WaitUntilHandled.
class CountingLooper : public BLooper {
public:
    CountingLooper() : BLooper("bench") {}

    void MessageReceived(BMessage* message) override {
        if (message->what == kPing)
            fHandled++;
        else
            BLooper::MessageReceived(message);
    }

    int64_t fHandled = 0;
};

void LooperRoundTrip(benchmark::State& state) {
    // Deletes itself when it quits.
    auto* looper = new CountingLooper;
    looper->Run();
    BMessenger messenger(looper);
    for (auto _ : state) {
        looper->PostMessage(kPing);
        messenger.WaitUntilHandled();
    }
    if (looper->fHandled != static_cast<int64_t>(state.iterations()))
        state.SkipWithError("messages went missing");
    state.SetItemsProcessed(state.iterations());
    looper->Lock();
    looper->Quit();
}

// One item at a time from the benchmark's thread to a worker and back.
class HandOff {
public:
    HandOff() : fWorker([this] { Serve(); }) {}
    ~HandOff() {
        {
            std::lock_guard<std::mutex> hold(fMutex);
            fStopping = true;
        }
        fChanged.notify_all();
        fWorker.join();
    }

    // Hands one item to the worker and waits until it has handled it.
    void RoundTrip() {
        std::unique_lock<std::mutex> hold(fMutex);
        fPosted++;
        fChanged.notify_all();
        fChanged.wait(hold, [this] { return fHandled == fPosted; });
    }

    int64_t Handled() {
        std::lock_guard<std::mutex> hold(fMutex);
        return fHandled;
    }

private:
    void Serve() {
        std::unique_lock<std::mutex> hold(fMutex);
        for (;;) {
            fChanged.wait(hold, [this] { return fStopping || fHandled < fPosted; });
            if (fStopping)
                return;
            fHandled++;
            fChanged.notify_all();
        }
    }

    std::mutex fMutex;                 // guards the counters and the flag; taken by both threads
    std::condition_variable fChanged;  // an item was posted or handled, or the worker must stop
    int64_t fPosted = 0;
    int64_t fHandled = 0;
    bool fStopping = false;
    std::thread fWorker;  // last: starts once the members above exist
};

void PlainHandOff(benchmark::State& state) {
    HandOff handOff;
    for (auto _ : state)
        handOff.RoundTrip();
    if (handOff.Handled() != static_cast<int64_t>(state.iterations()))
        state.SkipWithError("items went missing");
    state.SetItemsProcessed(state.iterations());
}

const int kStreamLength = 1000;

void LooperStream(benchmark::State& state) {
    auto* looper = new CountingLooper;
    looper->Run();
    BMessenger messenger(looper);
    for (auto _ : state) {
        for (int i = 0; i < kStreamLength; i++)
            looper->PostMessage(kPing);
        messenger.WaitUntilHandled();
    }
    if (looper->fHandled != static_cast<int64_t>(state.iterations()) * kStreamLength)
        state.SkipWithError("messages went missing");
    state.SetItemsProcessed(state.iterations() * kStreamLength);
    looper->Lock();
    looper->Quit();
}

// Items pushed by the benchmark's thread, popped and counted by a worker.
class PlainQueue {
public:
    PlainQueue() : fWorker([this] { Serve(); }) {}
    ~PlainQueue() {
        {
            std::lock_guard<std::mutex> hold(fMutex);
            fStopping = true;
        }
        fChanged.notify_all();
        fWorker.join();
    }

    void Push(int item) {
        std::lock_guard<std::mutex> hold(fMutex);
        fItems.push_back(item);
        fPosted++;
        fChanged.notify_all();
    }

    // Waits until the worker has handled every item pushed; returns the count handled.
    int64_t WaitUntilHandled() {
        std::unique_lock<std::mutex> hold(fMutex);
        fChanged.wait(hold, [this] { return fHandled == fPosted; });
        return fHandled;
    }

private:
    void Serve() {
        std::unique_lock<std::mutex> hold(fMutex);
        for (;;) {
            fChanged.wait(hold, [this] { return fStopping || !fItems.empty(); });
            if (fStopping)
                return;
            fItems.pop_front();
            fHandled++;
            if (fHandled == fPosted)
                fChanged.notify_all();
        }
    }

    std::mutex fMutex;                 // guards the queue, the counters and the flag
    std::condition_variable fChanged;  // an item was pushed or all were handled, or stop
    std::deque<int> fItems;
    int64_t fPosted = 0;
    int64_t fHandled = 0;
    bool fStopping = false;
    std::thread fWorker;  // last: starts once the members above exist
};

void QueueStream(benchmark::State& state) {
    PlainQueue queue;
    int64_t handled = 0;
    for (auto _ : state) {
        for (int i = 0; i < kStreamLength; i++)
            queue.Push(i);
        handled = queue.WaitUntilHandled();
    }
    if (handled != static_cast<int64_t>(state.iterations()) * kStreamLength)
        state.SkipWithError("items went missing");
    state.SetItemsProcessed(state.iterations() * kStreamLength);
}

}  // namespace

BENCHMARK(LooperStream)->Name("looper_stream")->Unit(benchmark::kMicrosecond)->UseRealTime();
BENCHMARK(QueueStream)->Name("queue_stream")->Unit(benchmark::kMicrosecond)->UseRealTime();
BENCHMARK(LooperRoundTrip)->Name("looper_round_trip")->Unit(benchmark::kMicrosecond)->UseRealTime();
BENCHMARK(PlainHandOff)->Name("handoff")->Unit(benchmark::kMicrosecond)->UseRealTime();

int main(int argc, char** argv) {
    return bench::RunQuietly(argc, argv);
}
