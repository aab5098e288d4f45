#include "platform/server/sdl/X11Errors.h"

#include <X11/Xlib.h>
#include <X11/Xproto.h>

#include <cstdio>

namespace {

int PassOverError(Display* display, XErrorEvent* error)
{
    // Both are SDL's late dealings with a window just destroyed: a wake-up sent to it, and
    // the place of a window whose move it reads from an event that came before the end.
    if (error->error_code == BadWindow
        && (error->request_code == X_SendEvent || error->request_code == X_TranslateCoords))
        return 0;
    char text[256] = "";
    XGetErrorText(display, error->error_code, text, sizeof text);
    std::fprintf(stderr, "orvane: X error passed over: %s (request %d.%d, resource 0x%lx)\n", text, error->request_code,
        error->minor_code, error->resourceid);
    return 0;
}

} // namespace

void install_x11_error_handler()
{
    XSetErrorHandler(PassOverError);
}
