#ifndef KORVALINT_PULSE_TIMER_H
#define KORVALINT_PULSE_TIMER_H

// Kit-private: source files outside the kit should not include this header.
// Posts B_PULSE to a window at its pulse rate, from a thread of its own, while it lives. A pulse
// that finds the window's queue full is dropped, as the next one will come.
#include <Messenger.h>
#include <SupportDefs.h>

#include <condition_variable>
#include <mutex>
#include <thread>

class PulseTimer {
public:
    PulseTimer(const BMessenger& window, bigtime_t interval);
    // Stops the thread and waits for it; safe in the window's own thread, lock held.
    ~PulseTimer();
    PulseTimer(const PulseTimer&) = delete;
    PulseTimer& operator=(const PulseTimer&) = delete;

private:
    void Run();

    BMessenger fWindow;
    bigtime_t fInterval;
    // Guards fStopped; taken by the timer's thread and by the one that deletes the timer.
    std::mutex fLock;
    std::condition_variable fStop;
    bool fStopped = false;
    std::thread fThread;  // last: started once everything above is set
};

#endif
