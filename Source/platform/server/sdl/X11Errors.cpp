/*
 * Installs a process-wide Xlib error handler that drops BadWindow replies to XSendEvent and logs
 * other protocol errors, so the program carries on.
 */
#include "platform/server/sdl/X11Errors.h"

#include <X11/Xlib.h>
#include <X11/Xproto.h>

#include <cstdio>

namespace {

int PassOverError(Display* display, XErrorEvent* error)
{
    if (error->error_code == BadWindow && error->request_code == X_SendEvent)
        return 0;
    char text[256] = "";
    XGetErrorText(display, error->error_code, text, sizeof text);
    std::fprintf(stderr, "orvane: X error passed over: %s (request %d.%d, resource 0x%lx)\n", text, error->request_code,
        error->minor_code, error->resourceid);
    // Xlib ignores the value an error handler returns.
    return 0;
}

} // namespace

void install_x11_error_handler()
{
    XSetErrorHandler(PassOverError);
}
