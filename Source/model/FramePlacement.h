#pragma once

// Keeping a stored window position on the screen it will show on.

#include "platform/support/Point.h"
#include "platform/support/Rect.h"

// Clamps point, in place, into the top-left part of frame: x to at least frame.left and at
// most frame.left + fraction of the frame's width, y likewise with the top and the height.
// With fraction 0.9 a window placed there keeps a tenth of the screen to its right and below.
void confine_point_to_frame(BPoint& point, BRect frame, float fraction);
