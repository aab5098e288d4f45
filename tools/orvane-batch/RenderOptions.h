#pragma once

// The command line of orvane-batch render:
//   render DOC OUT.png [--steps N | --time T] [--axis x|y|z] [--scale PIXELS_PER_METRE | --fit]
//          [--size WxH] [--segment PX]
// Without --steps or --time the run takes DEFAULT_RUN_STEPS steps; without --scale or
// --fit the picture has a new display's scale.

#include "RunOptions.h"

struct RenderOptions {
    const char* file = nullptr;
    const char* picture = nullptr;
    int64 steps = std::numeric_limits<int64>::max();
    // Seconds of simulated time; not a number when not given.
    double span = NAN;
    // 1 = x, 2 = y, 3 = z: the axis sighted along.
    int32 axis = 3;
    // Pixels per metre; 0 with fit.
    double scale = 1e-9;
    bool fit = false;
    int32 width = 1024;
    int32 height = 768;
    // 0 keeps the document's.
    int32 segment = 0;
};

// False, with error saying why, for a command line that makes no sense.
bool ParseRenderOptions(int argc, char** argv, RenderOptions* options, std::string* error);
