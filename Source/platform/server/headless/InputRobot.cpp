/*
 * Turns positions in a view and typed characters into pointer and key events on the headless
 * server, then blocks until the target window reports that it is idle. Pointer methods look up the
 * window's messenger, convert the point to the screen, send the event and wait. Key methods make
 * the window active first, since the key calls do not name a window.
 */
#include "platform/server/headless/InputRobot.h"

#include "platform/app/Message.h"
#include "platform/interface/View.h"
#include "platform/interface/Window.h"

#include <vector>

bool InputRobot::WaitIdle(BWindow* window, bigtime_t timeout)
{
    return WaitIdle(BMessenger(nullptr, window), timeout);
}

bool InputRobot::WaitIdle(const BMessenger& messenger, bigtime_t timeout)
{
    bigtime_t deadline = system_time() + timeout;
    // New messages may arrive while the window handles the old ones: ask until it says its
    // queue was empty.
    while (system_time() < deadline) {
        BMessage sync(B_WINDOW_SYNC_);
        BMessage reply;
        // Each round gets only the time still left, so a window that keeps answering that it is
        // busy cannot restart the full time-out.
        bigtime_t left = deadline - system_time();
        if (messenger.SendMessage(&sync, &reply, left, left) != B_OK)
            return false;
        bool idle = false;
        if (reply.FindBool("idle", &idle) == B_OK && idle)
            return true;
    }
    return false;
}

BWindow* InputRobot::WindowOf(BView* view)
{
    return view ? view->Window() : nullptr;
}

BMessenger InputRobot::MessengerOf(BView* view)
{
    return BMessenger(nullptr, WindowOf(view));
}

BPoint InputRobot::ScreenPoint(BView* view, BPoint where)
{
    BWindow* window = WindowOf(view);
    // Without a window that can be locked, the point comes back unconverted.
    if (window == nullptr || !window->Lock())
        return where;
    BPoint screen = view->ConvertToScreen(where);
    window->Unlock();
    return screen;
}

void InputRobot::Press(BView* view, BPoint where, uint32 buttons, uint32 modifiers)
{
    BMessenger window = MessengerOf(view);
    server.MouseDown(ScreenPoint(view, where), buttons, modifiers);
    WaitIdle(window);
}

void InputRobot::MoveTo(BView* view, BPoint where, uint32 buttons)
{
    BMessenger window = MessengerOf(view);
    server.MouseMove(ScreenPoint(view, where), buttons);
    WaitIdle(window);
}

void InputRobot::Release(BView* view, BPoint where, uint32 modifiers)
{
    BMessenger window = MessengerOf(view);
    server.MouseUp(ScreenPoint(view, where), modifiers);
    WaitIdle(window);
}

void InputRobot::Click(BView* view, BPoint where, uint32 buttons, uint32 modifiers)
{
    BMessenger window = MessengerOf(view);
    // Converted once, so that all three events land on the same spot even if the view moves while
    // the press is handled.
    BPoint screen = ScreenPoint(view, where);
    server.MouseMove(screen);
    server.MouseDown(screen, buttons, modifiers);
    server.MouseUp(screen, modifiers);
    // Clicks in a row are separate clicks unless a test says otherwise.
    server.AdvanceClock(1000000);
    WaitIdle(window);
}

void InputRobot::Activate(BWindow* window)
{
    if (server.ActiveWindow() != window->ServerId())
        server.Activate(window->ServerId());
    WaitIdle(window);
}

void InputRobot::Type(BWindow* window, const char* text)
{
    Activate(window);
    for (const char* at = text; at && *at;) {
        // Bytes of the form 10xxxxxx continue a character, so "é" (C3 A9) goes out as one key, not
        // two.
        const char* next = at + 1;
        while (*next && ((unsigned char)*next & 0xc0) == 0x80)
            next++;
        std::string character(at, next);
        server.KeyDown(character.c_str());
        server.KeyUp(character.c_str());
        at = next;
    }
    WaitIdle(window);
}

void InputRobot::Key(BWindow* window, const char* bytes, uint32 modifiers)
{
    Activate(window);
    // The same pair of bits that sdl_modifiers gives for a held Ctrl key.
    if (modifiers & B_COMMAND_KEY)
        modifiers |= B_CONTROL_KEY;
    server.KeyDown(bytes, modifiers);
    server.KeyUp(bytes, modifiers);
    WaitIdle(window);
}
