#pragma once

// The small window in which the user sets a projection's scale by saying how long a
// reference (the screen's or the window's width or height, or one pixel) is to be. Use
// (or closing it) posts the scale to the display, which closes the window.

#include "platform/interface/Window.h"

class ProjectionDisplay;
class ScaleBox;

// The unit the window starts in until the user has chosen one.
inline constexpr double ASTRONOMICAL_UNIT = 149597870660.0;
// The display's bounds and its screen's frame, which its 'strf' after a resize carries:
// this window never reads the display's frame itself, nor locks the display, which
// closes it under its own lock.
inline constexpr const char* DISPLAY_BOUNDS = "Display bounds";
inline constexpr const char* DISPLAY_SCREEN = "Display screen";

class ScaleRequester : public BWindow {
public:
    // units 0: no unit chosen yet in this display. Made on the display's thread.
    ScaleRequester(double scale, long refTo, double units, ProjectionDisplay* display);

    void MessageReceived(BMessage* message) override;
    // Posts 'stsc' with the reference, the unit when one was chosen, and the new scale.
    bool QuitRequested() override;

    // Measures the reference in pixels, then shows its length at the scale.
    void SetScaleRef(long ref);
    void Redisplay();

    ScaleBox* Box() const { return box; }
    double RefPixels() const { return refPixels; }

private:
    ProjectionDisplay* display;
    ScaleBox* box;
    double scale;
    double refPixels = 1.0;
    bool unitsChanged;
    BRect windowBounds;
    BRect screenFrame;
};
