/*
 * Sets a window's title and fits its width limits, and if need be its size, to that title, leaving
 * the height alone.
 */
#include "Interface Widgets/WindowTitle.h"

#include "platform/interface/Screen.h"
#include "platform/interface/Window.h"
#include "platform/interface/WindowPlacement.h"
#include "platform/support/String.h"

#include <algorithm>

void SetTitleWidening(BWindow* window, const char* prefix, const char* name)
{
    BString title(prefix ? prefix : "");
    title << name;
    window->SetTitle(title.String());
    // A very long name must not widen the window past its screen.
    float minWidth = std::min(title_width(title.String()), BScreen(window).Frame().Width());
    float oldMin, maxWidth, minHeight, maxHeight;
    window->GetSizeLimits(&oldMin, &maxWidth, &minHeight, &maxHeight);
    // The upper limit rises along when it is too small: a maximum of 200 and a title of 260 make
    // both limits 260.
    window->SetSizeLimits(minWidth, std::max(minWidth, maxWidth), minHeight, maxHeight);
    if (window->Bounds().Width() < minWidth)
        window->ResizeTo(minWidth, window->Bounds().Height());
}
