/*
 * Answers queries about one screen by handing a stored index to the window server; Frame and
 * ColorSpace check the index first and give an empty value when it is out of range.
 */
#include "platform/interface/Screen.h"

#include "platform/interface/Window.h"
#include "platform/server/WindowServer.h"

BScreen::BScreen(screen_id id)
    : server(window_server())
    , index(id.id)
{
}

// The server member is declared before index, so it is already set when ScreenOf is called.
BScreen::BScreen(BWindow* window)
    : server(window ? window->Server() : window_server())
    , index(window ? server->ScreenOf(window->Frame()) : 0)
{
}

bool BScreen::IsValid() const
{
    return index >= 0 && index < server->CountScreens();
}

// With two screens, index 0 becomes 1; a further call fails and leaves it at 1.
status_t BScreen::SetToNext()
{
    if (index + 1 >= server->CountScreens())
        return B_ERROR;
    index++;
    return B_OK;
}

BRect BScreen::Frame() const
{
    return IsValid() ? server->ScreenFrame(index) : BRect();
}

color_space BScreen::ColorSpace() const
{
    return IsValid() ? server->ScreenColorSpace(index) : B_NO_COLOR_SPACE;
}

uint8 BScreen::IndexForColor(rgb_color color) const
{
    if (color.alpha < 128)
        return B_TRANSPARENT_MAGIC_CMAP8;
    return index_for_rgb(color.red, color.green, color.blue);
}
