#pragma once

// Windows for the text view and menu tests: one that keeps every message it is sent and
// notes its menu hooks, on the headless server of WindowTest.

#include "unit/interface/WindowFixture.h"

#include "platform/app/Message.h"
#include "support/Locked.h"

#include <mutex>
#include <string>
#include <vector>

class RecordingWindow : public BWindow {
public:
    explicit RecordingWindow(BRect frame = BRect(100, 100, 419, 339))
        : BWindow(frame, "Recording", B_TITLED_WINDOW, 0)
    {
    }
    void MessageReceived(BMessage* message) override
    {
        std::lock_guard<std::mutex> hold(lock);
        messages.push_back(*message);
    }
    void MenusBeginning() override { Note("begin"); }
    void MenusEnded() override { Note("end"); }

    // The codes received so far, in order.
    std::vector<uint32> Codes()
    {
        std::lock_guard<std::mutex> hold(lock);
        std::vector<uint32> codes;
        for (const BMessage& message : messages)
            codes.push_back(message.what);
        return codes;
    }
    std::vector<BMessage> Messages()
    {
        std::lock_guard<std::mutex> hold(lock);
        return messages;
    }
    void Forget()
    {
        std::lock_guard<std::mutex> hold(lock);
        messages.clear();
        events.clear();
    }
    std::vector<std::string> Events()
    {
        std::lock_guard<std::mutex> hold(lock);
        return events;
    }
    void Note(const std::string& event)
    {
        std::lock_guard<std::mutex> hold(lock);
        events.push_back(event);
    }

private:
    std::mutex lock;
    std::vector<BMessage> messages;
    std::vector<std::string> events;
};
