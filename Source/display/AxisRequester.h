#pragma once

// The small window in which the user chooses the axis a projection sights along. Use (or
// closing it) posts the choice to the display, which closes the window; Cancel asks the
// display to close it without a change.

#include "platform/interface/Window.h"

class AxisBox;
class ProjectionDisplay;

class AxisRequester : public BWindow {
public:
    // The radio button of the axis is on: x for 1, y for 2, z for any other value.
    AxisRequester(long axis, ProjectionDisplay* display);

    // Posts 'stax' with "Axis" (no field when no button is on) and stays open.
    bool QuitRequested() override;

    AxisBox* Box() const { return box; }

private:
    ProjectionDisplay* display;
    AxisBox* box;
};
