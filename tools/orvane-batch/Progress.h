#pragma once

// The progress line of a long command on standard error, redrawn in place: the simulated
// time, the steps, their rate and an estimate of the wall time left. Only while standard
// error is a terminal, so that scripts and tests see nothing of it.

#include "platform/kernel/OS.h"

#include <cmath>

class Progress {
public:
    // The run ends after steps steps or at endTime (infinite when it has none), whichever
    // comes first; it starts at startTime.
    Progress(int64 steps, double startTime, double endTime);
    ~Progress();
    Progress(const Progress&) = delete;
    Progress& operator=(const Progress&) = delete;

    bool Shown() const { return shown; }
    void Update(int64 steps, double time);
    // Takes the line away, so that what follows starts on a clean line.
    void Clear();

private:
    bool shown;
    bool drawn = false;
    int64 totalSteps;
    double startTime;
    double endTime;
    bigtime_t started;
};

// Ctrl+C asks a run to stop rather than ending the program; a second one ends it.
void CatchInterrupt();
bool Interrupted();
