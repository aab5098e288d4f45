/*
 * Gives a test its own headless server, registered for as long as the test runs, and an input
 * robot that acts on it. A test opens a window, drives it with the robot, then reads what Probe
 * recorded or what the screen holds, and closes the window.
 */
#pragma once

// Windows on a headless server, driven by an input robot, and a view that writes down
// what reaches it.

#include "platform/app/Message.h"
#include "platform/interface/View.h"
#include "platform/interface/Window.h"
#include "platform/server/headless/InputRobot.h"
#include "support/SpinUntil.h"

#include <gtest/gtest.h>

#include <atomic>
#include <string>
#include <vector>

class Probe : public BView {
public:
    Probe(BRect frame, const char* name, uint32 flags = B_WILL_DRAW, uint32 mode = B_FOLLOW_NONE)
        : BView(frame, name, mode, flags)
    {
    }
    void MouseDown(BPoint where) override { downs.push_back(where); }
    void MouseUp(BPoint where) override { ups.push_back(where); }
    void MouseMoved(BPoint where, uint32 transit, const BMessage*) override { transits.push_back(transit); }
    void KeyDown(const char* bytes, int32 numBytes) override
    {
        // The bytes are counted, so they are appended by length; passing them on keeps BView's own
        // key handling.
        keys.append(bytes, (size_t)numBytes);
        BView::KeyDown(bytes, numBytes);
    }
    void Pulse() override { pulses++; }
    void FrameResized(float width, float height) override { resized.push_back(BPoint(width, height)); }
    void WindowActivated(bool active) override { activations.push_back(active); }
    void MessageReceived(BMessage* message) override { codes.push_back(message->what); }

    std::vector<BPoint> downs, ups, resized;
    std::vector<uint32> transits, codes;
    std::vector<bool> activations;
    std::string keys;
    std::atomic<int> pulses { 0 };
};

class WindowTest : public ::testing::Test {
protected:
    // The server is built before this body runs and destroyed after the destructor's, so the
    // registered pointer refers to a live server.
    WindowTest() { set_window_server(&server); }
    ~WindowTest() override { set_window_server(nullptr); }

    // Shows the window and waits until it has drawn.
    template <typename W>
    W* Open(W* window)
    {
        window->Show();
        InputRobot::WaitIdle(window);
        return window;
    }
    static void Close(BWindow* window)
    {
        // Quit needs the lock and deletes the window, so no Unlock follows.
        window->Lock();
        window->Quit();
    }
    uint32 ScreenPixel(BWindow* window, int32 x, int32 y)
    {
        std::vector<uint32> pixels;
        int32 width = 0, height = 0;
        // Real pixels are masked to 24 bits, so none can equal the failure value.
        if (!server.WindowPixels(window->ServerId(), &pixels, &width, &height) || x >= width || y >= height)
            return 0xdeadbeef;
        return pixels[(size_t)y * (size_t)width + (size_t)x] & 0xffffff;
    }

    HeadlessServer server { { BRect(0, 0, 799, 599) } };
    InputRobot robot { server };
};
