/*
 * Turns the calculator's batches of reports into a step count, trace output and one saved state.
 * SetCalculator must come first, then PrepareForGo sizes the buffers that ReadData fills. ReadData
 * ends the run by pausing the calculator and releasing a semaphore, which wakes the thread in
 * WaitForStop; that thread can then call RestoreLastStep.
 */
#include "BatchDisplay.h"

#include "TraceWriter.h"

#include "engine/Calculator.h"
#include "engine/PairPasses.h"
#include "model/Body.h"

#include <algorithm>

BatchDisplay::BatchDisplay(int64 steps, double endTime, TraceWriter* trace)
    : trace(trace)
    , stopped(create_sem(0, "Batch Run Stopped"))
    , maxSteps(steps)
    , endTime(endTime)
{
}

BatchDisplay::~BatchDisplay()
{
    delete_sem(stopped);
}

// Redone at every start, because a merge changes the number of bodies and pairs. The step and pair
// totals are not reset and run on across restarts.
void BatchDisplay::PrepareForGo(long reportsPerDraw)
{
    count = calculator->CountBodies();
    pairs = double(PairPasses::CountPairs(count, calculator->CountMassiveBodies()));
    ids.resize(size_t(count));
    for (long b = 0; b < count; b++)
        ids[size_t(b)] = calculator->BodyAt(b)->ID();
    lastPositions.resize(3 * size_t(count));
    lastVelocities.resize(3 * size_t(count));
    // A state kept before this start may belong to other bodies, so it must not be restored.
    kept = false;
}

void BatchDisplay::ReadData(long reports, double* times, double* positions, double* velocities)
{
    // A batch that a collision ends reports the touching moment again, without a step.
    bool collided = calculator->ShouldStop();
    long taken = collided ? reports - 1 : reports;
    long counted = 0;
    // Stops at the report that ends the run: with maxSteps 100 and 96 steps done, a batch of 10
    // counts 4, and report 3 is the one kept.
    while (counted < taken && !finished) {
        double time = times[counted];
        // Each report holds three doubles per body, so with 5 bodies report 2 starts at index 30.
        const double* r = positions + 3 * size_t(count) * size_t(counted);
        const double* v = velocities + 3 * size_t(count) * size_t(counted);
        steps++;
        if (trace)
            trace->WriteStep(steps, time, ids.data(), r, v, count);
        counted++;
        finished = steps >= maxSteps || time >= endTime;
    }
    if (counted > 0) {
        KeepStep(counted - 1, times[counted - 1], positions, velocities);
        stepsSoFar.store(steps, std::memory_order_relaxed);
        timeSoFar.store(times[counted - 1], std::memory_order_relaxed);
    }
    pairSteps += double(counted) * pairs;
    if (finished || collided) {
        // The pause is requested before the release, so the waiting thread wakes with the stop
        // already asked for and finished already set.
        calculator->SetInternalPause();
        release_sem(stopped);
    }
}

void BatchDisplay::KeepStep(long report, double time, const double* positions, const double* velocities)
{
    size_t first = 3 * size_t(count) * size_t(report);
    std::copy_n(positions + first, 3 * size_t(count), lastPositions.begin());
    std::copy_n(velocities + first, 3 * size_t(count), lastVelocities.begin());
    lastTime = time;
    kept = true;
}

void BatchDisplay::ReadOk()
{
    // Nothing is drawn, so the display is idle again at once.
    release_ben(calculator->WriteOk());
}

bool BatchDisplay::WaitForStop(bigtime_t timeout)
{
    if (timeout == B_INFINITE_TIMEOUT)
        return acquire_sem(stopped) == B_OK;
    return acquire_sem_etc(stopped, 1, B_RELATIVE_TIMEOUT, timeout) == B_OK;
}

bool BatchDisplay::RestoreLastStep(double* time) const
{
    if (!kept)
        return false;
    // Relies on the bodies having the same number and order as when PrepareForGo ran.
    for (long b = 0; b < count; b++) {
        const double* r = &lastPositions[3 * size_t(b)];
        const double* v = &lastVelocities[3 * size_t(b)];
        calculator->BodyAt(b)->SetPosition(ThreeVector(r[0], r[1], r[2]));
        calculator->BodyAt(b)->SetVelocity(ThreeVector(v[0], v[1], v[2]));
    }
    *time = lastTime;
    return true;
}
