#include <PulseTimer.h>

#include <AppDefs.h>
#include <Message.h>

#include <algorithm>
#include <chrono>

PulseTimer::PulseTimer(const BMessenger& window, bigtime_t interval)
    : fWindow(window), fInterval(interval), fThread(&PulseTimer::Run, this) {}

PulseTimer::~PulseTimer() {
    {
        std::lock_guard<std::mutex> lock(fLock);
        fStopped = true;
    }
    fStop.notify_one();
    fThread.join();
}

void PulseTimer::Run() {
    const auto interval = std::chrono::microseconds(fInterval);
    auto next = std::chrono::steady_clock::now() + interval;
    std::unique_lock<std::mutex> lock(fLock);
    while (!fStop.wait_until(lock, next, [this] { return fStopped; })) {
        lock.unlock();
        BMessage pulse(B_PULSE);
        fWindow.SendMessage(&pulse, static_cast<BHandler*>(nullptr), 0);
        lock.lock();
        // A window too busy for a pulse gets the next one, not a burst of those it missed.
        next = std::max(next + interval, std::chrono::steady_clock::now());
    }
}
