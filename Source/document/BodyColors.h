#pragma once

// The colours of new bodies: a deterministic sequence, so that a document and its reopened
// copy go on colouring new bodies alike. Consecutive colours always differ clearly.

#include "platform/support/GraphicsDefs.h"
#include "platform/support/SupportDefs.h"

class BodyColors {
public:
    // The state of a new simulation: the first colour is then (22, 255, 225).
    BodyColors() = default;

    // The next colour of the sequence that lies at least 128 from the last one handed out,
    // which it then becomes.
    rgb_color GetBodyColor();
    // The next colour of the sequence, however close it is to the last.
    rgb_color NextBodyColor();
    // Back to the state of a new simulation.
    void Reset();

    // The sum of the red, green and blue differences; alpha does not count.
    static int32 ColorDistance(rgb_color a, rgb_color b);

private:
    uint64 colorState = 7;
    rgb_color lastBodyColor = { 0, 0, 0, 255 };
};
