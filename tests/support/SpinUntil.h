#pragma once

// Waits for a condition that another thread makes true, polling, up to a time-out.

#include <chrono>
#include <thread>

template <typename Condition>
bool SpinUntil(Condition condition, std::chrono::milliseconds timeout = std::chrono::seconds(10))
{
    auto deadline = std::chrono::steady_clock::now() + timeout;
    while (!condition()) {
        if (std::chrono::steady_clock::now() > deadline)
            return condition();
        std::this_thread::sleep_for(std::chrono::microseconds(200));
    }
    return true;
}
