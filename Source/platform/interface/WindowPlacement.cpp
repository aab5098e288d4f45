/*
 * Measures window titles and fits a wanted frame to the screen: it shifts the frame, trims it,
 * then shifts it again before applying it.
 */
#include "platform/interface/WindowPlacement.h"

#include "platform/interface/Font.h"
#include "platform/interface/Screen.h"
#include "platform/interface/Window.h"

#include <algorithm>

float title_width(const char* title)
{
    return be_bold_font->StringWidth(title) + 58.0f;
}

void confine_to_frame_and_screen(BWindow* window, BRect frame, float minWidth, float minHeight)
{
    if (window == nullptr)
        return;
    BRect screen = BScreen(window).Frame();
    // With screen.right 1023, minWidth 200 and frame.left 900 the offset is -82, which moves the
    // left edge to 818.
    frame.OffsetBy(std::min(0.0f, screen.right - minWidth - frame.left - 5),
        std::min(0.0f, screen.bottom - minHeight - frame.top - 5));
    if (frame.right > screen.right - 5)
        frame.right = screen.right - 5;
    if (frame.bottom > screen.bottom - 5)
        frame.bottom = screen.bottom - 5;
    frame.OffsetBy(std::max(0.0f, screen.left - frame.left + 5), std::max(0.0f, screen.top - frame.top + 24));
    window->MoveTo(frame.left, frame.top);
    window->ResizeTo(frame.right - frame.left, frame.bottom - frame.top);
}
