/*
 * Builds a projection display for the one type it accepts and answers null for the rest. A new
 * window gets a frame worked out from the screen, while an archived one starts at a placeholder
 * frame and is restored by Regenerate under its own lock.
 */
#include "display/DisplayFactory.h"

#include "display/ProjectionDisplay.h"
#include "model/NumberText.h"
#include "platform/interface/Screen.h"

namespace {
// Where the archive sets the frame.
constexpr BRect PLACEHOLDER_FRAME(100, 100, 400, 400);
} // namespace

Display* make_display(long type, BMessage* archive, EpochPortal* portal, Calculator* calculator, BMessenger owner)
{
    if (type != PROJECTION_DISPLAY_TYPE)
        return nullptr;
    BRect frame = PLACEHOLDER_FRAME;
    if (archive == nullptr) {
        BRect screen = BScreen().Frame();
        // A rect's width is its right less its left, so a screen from 0 to 1023 needs the 1 to
        // count 1024 pixels.
        float width = screen.Width() + 1;
        float height = screen.Height() + 1;
        frame.left = screen.left + float(round_to_unit(0.4 * width));
        frame.top = screen.top + float(round_to_unit(0.1 * height));
        frame.right = frame.left + float(round_to_unit(0.5 * width));
        frame.bottom = frame.top + float(round_to_unit(0.5 * height));
    }
    auto* display = new ProjectionDisplay(frame, "Display Window", portal, calculator, owner);
    if (archive) {
        display->Lock();
        display->Regenerate(archive);
        display->Unlock();
    }
    return display;
}
