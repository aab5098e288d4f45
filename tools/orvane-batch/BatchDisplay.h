#pragma once

// The one display of a batch run. It takes each batch on the calculation thread without
// drawing: it counts the steps, writes the trace, and stops the calculator at the end of
// the run or when bodies touch. A batch may go past the end of the run; the display keeps
// the state of the run's last step so that the bodies can be put back to it.

#include "engine/CalculatorDisplay.h"
#include "platform/kernel/OS.h"

#include <atomic>
#include <cmath>
#include <vector>

class Calculator;
class TraceWriter;

class BatchDisplay : public CalculatorDisplay {
public:
    // The run ends after `steps` steps or once the time reaches endTime, whichever comes
    // first. The trace may be null.
    BatchDisplay(int64 steps, double endTime, TraceWriter* trace);
    ~BatchDisplay() override;
    BatchDisplay(const BatchDisplay&) = delete;
    BatchDisplay& operator=(const BatchDisplay&) = delete;

    // The calculator that feeds this display, made after it.
    void SetCalculator(Calculator* fed) { calculator = fed; }

    bool LockDisplay() override { return true; }
    void UnlockDisplay() override { }
    void PrepareForGo(long reportsPerDraw) override;
    void ReadData(long reports, double* times, double* positions, double* velocities) override;
    void ReadOk() override;

    // On the caller's thread: waits until the calculator stops itself, at the end of the
    // run or at a collision, or until the timeout (µs), when given, passes; false then.
    bool WaitForStop(bigtime_t timeout = B_INFINITE_TIMEOUT);
    bool Finished() const { return finished; }
    // Puts the calculator's bodies (paused) back to the run's last step, and gives its
    // time; false, changing nothing, when the bodies have taken no step since the
    // calculator last started.
    bool RestoreLastStep(double* time) const;

    int64 Steps() const { return steps; }
    // For a progress line on another thread while the run goes on: the steps so far and
    // the time they reached.
    int64 StepsSoFar() const { return stepsSoFar.load(std::memory_order_relaxed); }
    double TimeSoFar() const { return timeSoFar.load(std::memory_order_relaxed); }
    // The steps times the interacting pairs they computed, summed over the run.
    double PairSteps() const { return pairSteps; }

private:
    void KeepStep(long report, double time, const double* positions, const double* velocities);

    Calculator* calculator = nullptr;
    TraceWriter* trace;
    sem_id stopped;
    int64 maxSteps;
    double endTime;
    int64 steps = 0;
    double pairSteps = 0;
    bool finished = false;
    // Of the bodies of the current restart, in mass order.
    long count = 0;
    double pairs = 0;
    std::vector<int64> ids;
    std::vector<double> lastPositions;
    std::vector<double> lastVelocities;
    double lastTime = NAN;
    bool kept = false;
    std::atomic<int64> stepsSoFar { 0 };
    std::atomic<double> timeSoFar { NAN };
};
