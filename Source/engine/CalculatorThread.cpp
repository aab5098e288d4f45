// The calculation thread's cycle and its pacing.

#include "engine/Calculator.h"

#include "model/AbEpoch.h"
#include "model/ChangeFlags.h"
#include "model/EpochPortal.h"

#include <algorithm>

void Calculator::CalcThread()
{
    for (;;) {
        if (ShouldStop()) {
            portal->TellObservers(POSITION_CHANGED | VELOCITY_CHANGED | TIME_CHANGED);
            // Cleared before the signal, so the stop request is spent by the time a waiting Pause
            // returns.
            internalPause.store(false, std::memory_order_relaxed);
            release_ben(untilWaiting);
            acquire_ben(iterateOk);
            if (quitFlag)
                return;
            Restart();
        }
        RunBatch();
        long busy = long(displays->size());
        // Waits until every display has drawn the previous batch, so the slowest display bounds
        // the cycle rate.
        if (busy > 0)
            acquire_ben(writeOk, busy);
        frames += 1;
        bigtime_t now = real_time_clock_usecs();
        if (now - t0 > PacingWindow()) {
            AdjustAnimationSpeed(float(frames), now - t0);
            t0 = now;
            frames = 0;
        }
        HandOver(steps);
    }
}

void Calculator::Restart()
{
    if (portal->WriteLock()) {
        Recache();
        portal->WriteUnlock();
    }
    for (CalculatorDisplay* display : *displays) {
        if (display->LockDisplay()) {
            display->PrepareForGo(ReportsPerDraw());
            display->UnlockDisplay();
        }
    }
    // Pacing starts afresh, so time spent parked does not count as slow cycles.
    t0 = real_time_clock_usecs();
    frames = 0;
}

void Calculator::RunBatch()
{
    // A failed lock leaves an empty batch. It is still handed over, because each display's count
    // has been taken and ReadOk leads to its return.
    steps = 0;
    if (!portal->WriteLock())
        return;
    tBase = GetEpoch()->Time();
    rvWriteAt = 0;
    tWriteAt = 0;
    steps = Calculate();
    // Report has moved tBase along with each step, so the epoch receives the time of the last
    // report.
    if (steps > 0)
        GetEpoch()->SetTime(tBase);
    portal->WriteUnlock();
}

void Calculator::HandOver(int32 reports)
{
    for (CalculatorDisplay* display : *displays) {
        display->ReadData(reports, tRep.data(), rRep.data(), vRep.data());
        display->ReadOk();
    }
}

void Calculator::SetFixedReportsPerDraw(int32 reports)
{
    reportsPerDraw.store(std::clamp(reports, MIN_REPORTS_PER_DRAW, MAX_REPORTS_PER_DRAW), std::memory_order_relaxed);
    fixedReportsPerDraw.store(true, std::memory_order_relaxed);
}

void Calculator::AdjustAnimationSpeed(float cycles, int64 dt)
{
    if (fixedReportsPerDraw.load(std::memory_order_relaxed))
        return;
    float expected = updatesPerSecond.load(std::memory_order_relaxed) * float(dt) * 1e-6f;
    if (!(cycles < 0.9f * expected || cycles > 1.1f * expected))
        return;
    int32 old = ReportsPerDraw();
    // Too many cycles mean batches are too short: 120 cycles where 80 were expected turn 100
    // reports into 150, and 40 cycles turn them into 50.
    float wanted = cycles * float(old) / expected;
    // Compared as floats first, because converting an out-of-range float to an integer is
    // undefined.
    int32 next = wanted < float(MAX_REPORTS_PER_DRAW) ? int32(wanted) : MAX_REPORTS_PER_DRAW;
    if (next == old && cycles > expected)
        next = old + 1;
    next = std::clamp(next, MIN_REPORTS_PER_DRAW, MAX_REPORTS_PER_DRAW);
    reportsPerDraw.store(next, std::memory_order_relaxed);
    // Only a larger batch needs more room. The current batch is not yet handed over, and resizing
    // the vectors keeps its reports.
    if (next > old && portal->WriteLock()) {
        Recache();
        portal->WriteUnlock();
    }
}
