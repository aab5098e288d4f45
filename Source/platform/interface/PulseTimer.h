#pragma once

// Posts B_PULSE to a window at a steady rate from a thread of its own. A pulse is posted
// only once the previous one was handled, so a busy window does not pile them up.

#include "platform/app/Messenger.h"

#include <atomic>
#include <condition_variable>
#include <mutex>
#include <thread>

class PulseTimer {
public:
    PulseTimer(const BMessenger& target, bigtime_t rate);
    ~PulseTimer();
    PulseTimer(const PulseTimer&) = delete;
    PulseTimer& operator=(const PulseTimer&) = delete;

    void SetRate(bigtime_t rate);
    // The window calls this as it handles a pulse.
    void Handled() { pending = false; }

private:
    void Run();

    BMessenger target;
    std::mutex lock;
    std::condition_variable changed;
    bigtime_t rate;
    bool stopping = false;
    std::atomic<bool> pending { false };
    std::thread thread;
};
