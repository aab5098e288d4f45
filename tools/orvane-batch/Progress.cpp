/*
 * Draws one status line on standard error and turns Ctrl+C into a flag. The signal handler does
 * nothing but set that flag, so a run stops early only if its loop polls Interrupted. Update marks
 * the line as drawn, and Clear, which the destructor also calls, erases it only then.
 */
#include "Progress.h"

#include <algorithm>
#include <csignal>
#include <cstdio>

#include <unistd.h>

namespace {

volatile std::sig_atomic_t interrupted = 0;

void OnInterrupt(int)
{
    interrupted = 1;
}

} // namespace

void CatchInterrupt()
{
    struct sigaction action = {};
    action.sa_handler = OnInterrupt;
    // The first SIGINT puts the default action back, so a second one kills the process even if the
    // flag is never polled.
    action.sa_flags = SA_RESETHAND;
    sigemptyset(&action.sa_mask);
    sigaction(SIGINT, &action, nullptr);
}

bool Interrupted()
{
    return interrupted != 0;
}

Progress::Progress(int64 steps, double start, double end)
    : shown(isatty(STDERR_FILENO) == 1)
    , totalSteps(steps)
    , startTime(start)
    , endTime(end)
    , started(system_time())
{
}

Progress::~Progress()
{
    Clear();
}

void Progress::Update(int64 steps, double time)
{
    if (!shown || steps <= 0)
        return;
    double wall = double(system_time() - started) * 1e-6;
    double rate = wall > 0 ? double(steps) / wall : 0;
    // The share of the run done, by steps or by time, whichever is further on.
    double done = double(steps) / double(totalSteps);
    if (std::isfinite(endTime) && endTime > startTime)
        done = std::max(done, (time - startTime) / (endTime - startTime));
    char left[32] = "?";
    // With 10 s gone and a quarter done, 10 * 0.75 / 0.25 gives 30 s left. A share of 0 would
    // divide by zero and one above 1 would go negative, so both leave the question mark.
    if (done > 0 && done <= 1)
        std::snprintf(left, sizeof left, "%.0f s", wall * (1 - done) / done);
    std::fprintf(stderr, "\r\033[Kt=%.6g s  steps=%lld  %.3g steps/s  left %s", time, (long long)steps, rate, left);
    std::fflush(stderr);
    drawn = true;
}

void Progress::Clear()
{
    if (!drawn)
        return;
    std::fputs("\r\033[K", stderr);
    std::fflush(stderr);
    drawn = false;
}
