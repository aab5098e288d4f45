#pragma once

// A looper that writes down every message that reaches it, for tests to see what a list or
// a panel sent. Quit it (locked) when done.

#include "support/SpinUntil.h"

#include "platform/app/Looper.h"
#include "platform/app/Message.h"

#include <chrono>
#include <mutex>
#include <utility>
#include <vector>

class Recorder : public BLooper {
public:
    Recorder()
        : BLooper("recorder")
    {
        Run();
    }
    void MessageReceived(BMessage* message) override
    {
        std::lock_guard<std::mutex> hold(lock);
        messages.push_back(*message);
    }
    std::vector<BMessage> Messages()
    {
        std::lock_guard<std::mutex> hold(lock);
        return messages;
    }
    // Waits for the count of messages, then gives them all.
    std::vector<BMessage> WaitFor(size_t count)
    {
        SpinUntil([&] { return Messages().size() >= count; }, std::chrono::seconds(5));
        return Messages();
    }
    // Gives every message posted to the recorder before this call, and forgets them.
    std::vector<BMessage> Drain()
    {
        PostMessage(DRAINED);
        SpinUntil([&] {
            std::lock_guard<std::mutex> hold(lock);
            return !messages.empty() && messages.back().what == DRAINED;
        });
        std::lock_guard<std::mutex> hold(lock);
        std::vector<BMessage> drained = std::exchange(messages, {});
        drained.pop_back();
        return drained;
    }

private:
    static constexpr uint32 DRAINED = 'drnd';

    std::mutex lock;
    std::vector<BMessage> messages;
};
