#pragma once

// What a display window offers the calculator that feeds it: the calculation thread locks
// it around PrepareForGo when it restarts, and after every batch hands it the reports
// with ReadData and wakes its drawing thread with ReadOk. The display classes implement it.

class CalculatorDisplay {
public:
    virtual ~CalculatorDisplay() = default;

    // The display window's lock; the calculation thread holds it only around PrepareForGo.
    virtual bool LockDisplay() = 0;
    virtual void UnlockDisplay() = 0;
    // The calculator restarts and will hand over batches of up to this many reports.
    virtual void PrepareForGo(long reportsPerDraw) = 0;
    // Called on the calculation thread: the display copies what it needs of a batch of
    // `reports` reports (the layout is Calculator's) under its own lock.
    virtual void ReadData(long reports, double* times, double* positions, double* velocities) = 0;
    // Wakes the drawing thread, without rescheduling.
    virtual void ReadOk() = 0;
};
