#pragma once

// The command lines of the commands that integrate as Go does, run and render:
//   run FILE [--steps N] [--time SECONDS] [--order K] [--cutoff C] [--threads T] [--json]
//       [--trace TRACE.csv] [--save OUT]
// and render's (RenderOptions.h), which shares all but --trace and --save. Without
// --steps or --time a run takes DEFAULT_RUN_STEPS steps.

#include "CommandLine.h"

#include "platform/support/SupportDefs.h"

#include <cmath>
#include <functional>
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
// A finite decimal number, the whole text.
bool ParseReal(const std::string& text, double* value);

// A command that integrates: its operands, the first of them the document, and the
// options it has beyond those every such command shares.
struct IntegratingCommand {
    const char* name;
    size_t operandCount;
    // For the errors: "NAME takes TAKES, not also X" and "NAME needs NEEDS".
    const char* takes;
    const char* needs;
    std::vector<OptionSpec> options;
    // Takes one of those options; false, with error saying why, for a value that makes no
    // sense.
    std::function<bool(const std::string& option, const std::string& value, std::string* error)> take;
};

// False, with error saying why, for a command line that makes no sense. The operands
// after the document go to operands.
bool ParseIntegratingOptions(const IntegratingCommand& command, int argc, char** argv, RunOptions* options,
    std::vector<std::string>* operands, std::string* error);

bool ParseRunOptions(int argc, char** argv, RunOptions* options, std::string* error);
