#pragma once

// The command line of orvane-batch render:
//   render DOC OUT.png [--steps N] [--time T] [--order K] [--cutoff C] [--threads T]
//          [--json] [--axis x|y|z] [--scale PIXELS_PER_METRE | --fit] [--size WxH]
//          [--segment PX]
// The options it shares with run mean what they mean there; without --scale or --fit the
// picture has a new display's scale.

#include "RunOptions.h"

struct RenderOptions {
    RunOptions run;
    std::string picture;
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
