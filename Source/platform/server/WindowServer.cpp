#include "platform/server/WindowServer.h"

#include "platform/app/Application.h"
#include "platform/server/headless/HeadlessServer.h"
#include "platform/server/sdl/SdlServer.h"

#include <cstdlib>
#include <memory>
#include <mutex>

namespace {

std::mutex serverLock;
WindowServer* installed = nullptr;
// The server made here lives as long as the process and is never destroyed: at exit a
// window's thread may still be using it, and Xlib ends the process from whichever thread
// finds the display gone, with the server's own locks perhaps held.
WindowServer* made = nullptr;

bool WantsDisplay()
{
    const char* headless = std::getenv("ORVANE_HEADLESS");
    if (headless && *headless && *headless != '0')
        return false;
    const char* x11 = std::getenv("DISPLAY");
    const char* wayland = std::getenv("WAYLAND_DISPLAY");
    return (x11 && *x11) || (wayland && *wayland);
}

// The application's main thread serves the display once it runs: the server's loop is
// installed as the application's main loop when the application object is made.
ApplicationMainLoop* ProvideMainLoop()
{
    return window_server()->MainLoop();
}

[[maybe_unused]] const bool providerInstalled = (BApplication::SetMainLoopProvider(ProvideMainLoop), true);

} // namespace

WindowServer* window_server()
{
    std::lock_guard<std::mutex> hold(serverLock);
    if (installed)
        return installed;
    if (!made) {
        if (WantsDisplay())
            made = make_sdl_server().release();
        else
            made = new HeadlessServer();
    }
    return made;
}

void set_window_server(WindowServer* server)
{
    std::lock_guard<std::mutex> hold(serverLock);
    installed = server;
}

int32 WindowServer::ScreenOf(BRect frame)
{
    int32 best = 0;
    float bestArea = 0;
    for (int32 i = 0; i < CountScreens(); i++) {
        BRect common = ScreenFrame(i) & frame;
        float area = common.IsValid() ? (common.Width() + 1) * (common.Height() + 1) : 0;
        if (area > bestArea) {
            bestArea = area;
            best = i;
        }
    }
    return best;
}
