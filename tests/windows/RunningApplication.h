#ifndef KORVALINT_RUNNING_APPLICATION_H
#define KORVALINT_RUNNING_APPLICATION_H

// An application whose loop runs in a thread of its own for the length of a test; it counts the
// quit requests it gets and refuses them, so only the test ends it.
#include <Application.h>
#include <Messenger.h>

#include <atomic>
#include <thread>

class RunningApplication : public BApplication {
public:
    RunningApplication() : BApplication("application/x-vnd.korvalint-tests") {
        fRunner = std::thread([this] { Run(); });
    }
    ~RunningApplication() override {
        Quit();
        fRunner.join();
    }

    bool QuitRequested() override {
        fQuitRequests++;
        return false;
    }

    // Blocks until the loop has handled everything posted to it so far.
    status_t Sync() const { return BMessenger(nullptr, this).WaitUntilHandled(); }

    std::atomic<int> fQuitRequests = 0;

private:
    std::thread fRunner;
};

#endif
