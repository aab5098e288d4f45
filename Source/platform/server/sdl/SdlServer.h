#pragma once

// The window server on SDL2: every window a real top-level window on the user's display
// (X11, or Wayland through SDL). SDL is called only from the thread that runs the loop, the
// application's main thread; other threads queue commands and wake it.

#include "platform/server/WindowServer.h"

#include <memory>

// A server whose SDL starts on the thread that runs its main loop, when a window or a
// screen is first asked for.
std::unique_ptr<WindowServer> make_sdl_server();

// Runs a server's main loop on the calling thread until the loop is stopped (programs
// without an application object, such as benchmarks, run it on a thread of their own).
void run_server_loop(WindowServer* server);
void stop_server_loop(WindowServer* server);
