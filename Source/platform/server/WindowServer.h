#pragma once

// The window server as windows see it: one interface, two backends (SDL for real screens,
// headless for tests). Every call may come from any thread; none of them waits for a
// window's lock, so a window may call them while it holds its own.
//
// Input and window events reach a window as messages posted to its messenger: mouse
// messages carry "screen_where" and "be:window_where" (points), "buttons", "modifiers"
// and, on a press, "clicks"; key messages "bytes" (UTF-8), "key", "raw_char" and
// "modifiers"; B_WINDOW_ACTIVATED "active"; B_WINDOW_MOVED "where"; B_WINDOW_RESIZED
// "width" and "height"; B_SCREEN_CHANGED "frame" and "mode"; closing the window
// B_QUIT_REQUESTED.

#include "platform/app/Messenger.h"
#include "platform/interface/InterfaceDefs.h"
#include "platform/interface/Region.h"
#include "platform/support/Rect.h"

#include <string>

class ApplicationMainLoop;

struct ServerWindowSpec {
    // The content area in screen coordinates.
    BRect frame;
    std::string title;
    window_look look = B_TITLED_WINDOW_LOOK;
    window_feel feel = B_NORMAL_WINDOW_FEEL;
    uint32 flags = 0;
};

class WindowServer {
public:
    virtual ~WindowServer() = default;

    // Ids are positive; the target receives the window's input and events.
    virtual int32 CreateWindow(const ServerWindowSpec& spec, const BMessenger& target) = 0;
    virtual void DeleteWindow(int32 id) = 0;
    virtual void SetVisible(int32 id, bool visible) = 0;
    virtual void SetTitle(int32 id, const char* title) = 0;
    virtual void SetFrame(int32 id, BRect frame) = 0;
    virtual void SetSizeLimits(int32 id, float minWidth, float maxWidth, float minHeight, float maxHeight) = 0;
    virtual void Activate(int32 id) = 0;
    // All mouse input goes to the window while captured, wherever the pointer is.
    virtual void SetPointerCapture(int32 id, bool capture) = 0;

    // Takes a copy of the dirty parts of a window's pixels (four bytes a pixel, blue,
    // green, red, unused) to show them. The caller holds the window's lock, so the pixels
    // do not change meanwhile.
    virtual void Present(
        int32 id, const uint8* bits, int32 bytesPerRow, int32 width, int32 height, const BRegion& dirty)
        = 0;
    // Waits until what was presented so far is on the screen: a round trip to the server.
    virtual status_t Sync(int32 id) = 0;

    virtual void GetPointer(BPoint* screenWhere, uint32* buttons) = 0;

    virtual int32 CountScreens() = 0;
    virtual BRect ScreenFrame(int32 index) = 0;
    virtual color_space ScreenColorSpace(int32 index) { return B_RGB32; }
    // The screen holding most of a frame (0, the main screen, when none does).
    int32 ScreenOf(BRect frame);

    virtual void SetClipboardText(const std::string& text) = 0;
    virtual std::string ClipboardText() = 0;

    // What the application's main thread runs, or null when the server needs no thread.
    virtual ApplicationMainLoop* MainLoop() { return nullptr; }
};

// The server that windows use: the one installed, or, on first use, the default one: SDL
// where a display is available (DISPLAY or WAYLAND_DISPLAY) unless ORVANE_HEADLESS is set,
// otherwise a headless one. The first use should come from the main thread, since SDL
// stays on the thread that started it.
WindowServer* window_server();
// Installs a server (tests install a headless one); null goes back to the default. The
// caller keeps ownership and removes it before deleting it.
void set_window_server(WindowServer* server);
