#pragma once

// Drives windows on a headless server as a person would, for tests: clicks at points of a
// view, typing and keys with modifiers, each followed by a wait until the window has
// handled all of it and redrawn.

#include "platform/app/Messenger.h"
#include "platform/interface/InterfaceDefs.h"
#include "platform/server/headless/HeadlessServer.h"
#include "platform/support/Point.h"

class BView;
class BWindow;

class InputRobot {
public:
    explicit InputRobot(HeadlessServer& server)
        : server(server)
    {
    }

    // Waits until the window has handled what was posted to it and redrawn; false when it
    // was still busy at the time-out.
    static bool WaitIdle(BWindow* window, bigtime_t timeout = 5000000);
    static bool WaitIdle(const BMessenger& window, bigtime_t timeout = 5000000);
    // A point of a view on the screen (the window is locked to read it).
    static BPoint ScreenPoint(BView* view, BPoint where);

    void Click(BView* view, BPoint where, uint32 buttons = B_PRIMARY_MOUSE_BUTTON, uint32 modifiers = 0);
    void Press(BView* view, BPoint where, uint32 buttons = B_PRIMARY_MOUSE_BUTTON, uint32 modifiers = 0);
    void MoveTo(BView* view, BPoint where, uint32 buttons = 0);
    void Release(BView* view, BPoint where, uint32 modifiers = 0);
    // Makes the window the one that takes the keyboard.
    void Activate(BWindow* window);
    // Each character as the keyboard gives it.
    void Type(BWindow* window, const char* text);
    // One key (B_TAB, B_ENTER, "q"...), with B_COMMAND_KEY standing for Ctrl.
    void Key(BWindow* window, const char* bytes, uint32 modifiers = 0);

private:
    static BWindow* WindowOf(BView* view);
    // Taken before a pointer event is sent: handling it can take the view out of its
    // window, as choosing a menu item closes the menu.
    static BMessenger MessengerOf(BView* view);

    HeadlessServer& server;
};
