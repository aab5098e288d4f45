#pragma once

// The server's side of its windows, shared by both backends: the stack of windows and
// their presented pixels, the pointer and the keyboard focus, and the turning of input
// into messages to the windows. All of it is behind one mutex that is never held while
// waiting for anything else.

#include "platform/app/Message.h"
#include "platform/server/WindowServer.h"

#include <memory>
#include <mutex>
#include <vector>

struct ServerWindow {
    int32 id = 0;
    BMessenger target;
    ServerWindowSpec spec;
    bool visible = false;
    // The window's pixels as last presented, and the part not yet on the screen.
    std::vector<uint32> pixels;
    int32 width = 0;
    int32 height = 0;
    BRegion pending;
    bool IsPopup() const { return spec.feel == B_POPUP_WINDOW_FEEL; }
};

class WindowTable {
public:
    // With activateOnPress, a press in an inactive window activates it (there is no window
    // manager to do it).
    explicit WindowTable(bool activateOnPress)
        : activateOnPress(activateOnPress)
    {
    }

    std::mutex& Mutex() { return lock; }

    // These take the mutex themselves.
    int32 Add(const ServerWindowSpec& spec, const BMessenger& target);
    void Remove(int32 id);
    std::shared_ptr<ServerWindow> Find(int32 id);
    int32 Count();
    // Bottom to top; pop-ups are kept above the others.
    std::vector<std::shared_ptr<ServerWindow>> Stack();
    void Raise(int32 id);
    void CopyIn(int32 id, const uint8* bits, int32 bytesPerRow, int32 width, int32 height, const BRegion& dirty);

    void MouseEvent(uint32 what, BPoint screen, uint32 buttons, uint32 modifiers, bigtime_t when);
    void KeyEvent(uint32 what, const std::string& bytes, int32 key, uint32 modifiers, bigtime_t when);
    // Activation: the window told it is (or is no longer) the one with the keyboard.
    void SetActive(int32 id);
    int32 Active();
    void SetCapture(int32 id, bool capture);
    void Pointer(BPoint* screen, uint32* buttons);
    status_t PostTo(int32 id, BMessage* message);

    // The top window shown at a screen point, or 0.
    int32 WindowAt(BPoint screen);

private:
    int32 WindowAtLocked(BPoint screen) const;
    void RaiseLocked(int32 id);
    std::shared_ptr<ServerWindow> FindLocked(int32 id) const;
    void SetActiveLocked(int32 id);
    void PostMouse(const ServerWindow& window, uint32 what, BPoint screen, uint32 buttons, uint32 modifiers,
        bigtime_t when, int32 clicks);

    std::mutex lock;
    bool activateOnPress;
    std::vector<std::shared_ptr<ServerWindow>> stack;
    int32 nextId = 1;
    int32 active = 0;
    int32 capture = 0;
    int32 pressed = 0;
    int32 hover = 0;
    BPoint pointer;
    uint32 buttons = 0;
    // For counting clicks.
    bigtime_t lastPressTime = 0;
    BPoint lastPressAt;
    uint32 lastPressButtons = 0;
    int32 clickCount = 0;
};
