#pragma once

// A shown window on the headless server whose MessageReceived keeps every message that
// reaches it, so that a test can see what the controls in it sent. Between robot steps
// (each waits until the window is idle) the test reads the window's state directly.

#include "unit/interface/WindowFixture.h"

#include "platform/app/Message.h"

#include <vector>

class MessageWindow : public BWindow {
public:
    MessageWindow()
        : BWindow(BRect(100, 100, 499, 399), "Controls", B_TITLED_WINDOW, 0)
    {
    }
    void MessageReceived(BMessage* message) override { received.push_back(*message); }

    std::vector<BMessage> received;
};

class ControlsTest : public WindowTest {
protected:
    ControlsTest()
        : window(new MessageWindow())
    {
    }
    ~ControlsTest() override { Close(window); }

    // Adds the view to the window, which is not shown yet.
    template <typename V>
    V* Add(V* view)
    {
        window->AddChild(view);
        return view;
    }
    // Shows the window and makes it the active one.
    void Show()
    {
        Open(window);
        robot.Activate(window);
    }
    // The messages with this code that reached the window.
    std::vector<BMessage> Received(uint32 what) const
    {
        std::vector<BMessage> found;
        for (const BMessage& message : window->received)
            if (message.what == what)
                found.push_back(message);
        return found;
    }
    static int32 Int32(const BMessage& message, const char* name, int32 index = 0)
    {
        int32 value = -999;
        message.FindInt32(name, index, &value);
        return value;
    }

    MessageWindow* window;
};
