#pragma once

// The command line of orvane-batch run:
//   run FILE [--steps N] [--time SECONDS] [--order K] [--cutoff C] [--trace TRACE.csv]
//       [--save OUT] [--threads T] [--json]
// Without --steps or --time the run takes DEFAULT_RUN_STEPS steps.

#include "platform/support/SupportDefs.h"

#include <cmath>
#include <limits>
#include <string>

inline constexpr int64 DEFAULT_RUN_STEPS = 1000;

struct RunOptions {
    std::string file;
    int64 steps = std::numeric_limits<int64>::max();
    // Seconds of simulated time; not a number when not given.
    double span = NAN;
    // 0 keeps the epoch's order and cutoff; -1 keeps the integrator's thread count.
    int32 order = 0;
    double cutoff = 0;
    int32 threads = -1;
    // Empty when not given.
    std::string trace;
    std::string save;
    bool json = false;
    bool help = false;
};

// A whole number from low to high, the whole text.
bool ParseWhole(const std::string& text, long long low, long long high, long long* value);

// False, with error saying why, for a command line that makes no sense.
bool ParseRunOptions(int argc, char** argv, RunOptions* options, std::string* error);
