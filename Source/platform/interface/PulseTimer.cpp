/*
 * A worker thread sleeps on a condition variable for one interval, then posts a pulse unless the
 * last is still pending. Rate changes and shutdown are made under the lock and wake it early.
 */
#include "platform/interface/PulseTimer.h"

#include "platform/app/AppDefs.h"
#include "platform/app/Message.h"

#include <chrono>

PulseTimer::PulseTimer(const BMessenger& target, bigtime_t rate)
    : target(target)
    , rate(rate)
{
    thread = std::thread([this] { Run(); });
}

PulseTimer::~PulseTimer()
{
    {
        std::lock_guard<std::mutex> hold(lock);
        stopping = true;
    }
    changed.notify_all();
    // The lock is released by now; Run needs it to wake and see stopping.
    thread.join();
}

void PulseTimer::SetRate(bigtime_t newRate)
{
    {
        std::lock_guard<std::mutex> hold(lock);
        rate = newRate;
    }
    changed.notify_all();
}

void PulseTimer::Run()
{
    std::unique_lock<std::mutex> hold(lock);
    while (!stopping) {
        if (rate <= 0) {
            changed.wait(hold);
            continue;
        }
        bigtime_t wait = rate;
        changed.wait_for(hold, std::chrono::microseconds(wait));
        if (stopping || rate <= 0)
            continue;
        if (!pending.exchange(true)) {
            BMessage pulse(B_PULSE);
            // An undelivered pulse is never handled, so pending is cleared here or pulses would
            // stop for good.
            if (target.SendMessage(&pulse, static_cast<BHandler*>(nullptr), 0) != B_OK)
                pending = false;
        }
    }
}
