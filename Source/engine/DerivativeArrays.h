#pragma once

// Each body's acceleration and its first two time derivatives from the pair passes of
// one step, coordinate c of body b at [c][b].

#include "engine/CacheLineArray.h"
#include "platform/support/SupportDefs.h"

#include <vector>

struct DerivativeArrays {
    DoubleArray acceleration[3];
    DoubleArray jerk[3];
    DoubleArray snap[3];

    void Resize(int32 count)
    {
        for (int c = 0; c < 3; c++) {
            acceleration[c].assign(count, 0.0);
            jerk[c].assign(count, 0.0);
            snap[c].assign(count, 0.0);
        }
    }
};
