#pragma once

// Window placement helpers of the system: the smallest width that shows a title, and
// fitting a wanted frame onto the window's screen.

#include "platform/support/Rect.h"

class BWindow;

// The title's width in the bold font plus 58 pixels for the tab's buttons and margins.
float title_width(const char* title);

// Moves the frame so that its left part of minWidth and its top part of minHeight stay at
// least 5 pixels inside the screen's right and bottom edges, trims the frame to 5 pixels
// inside those edges, keeps its left edge 5 pixels and its top edge 24 pixels inside the
// screen, and applies it to the window (which the caller has locked).
void confine_to_frame_and_screen(BWindow* window, BRect frame, float minWidth, float minHeight);
