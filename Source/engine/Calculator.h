#pragma once

// The integration engine of one simulation window: the "Master Calculation Thread" runs
// the integrator in batches under the portal's write lock, writes every step's time,
// positions and velocities into report buffers, hands each batch to every display and
// waits until all of them have taken it, and paces itself so that the displays are
// updated a chosen number of times per second. It also gathers touching pairs into one
// 'clsn' message for the simulation window, and offers the nested pause with which the
// simulation window stops it before it touches the model.
//
// The thread runs only while the pause count is 0 and no collision has stopped it. It
// starts paused.
//
// The hand-shake with the displays, the one way a display is fed:
// - "Write Ok" counts the idle displays. AttachDisplay rests the calculator, appends the
//   display to the owner's list and gives "Write Ok" one count, the new display's;
//   DetachDisplay rests it (so every display is idle), takes that count back and removes
//   the display. The list changes only through these two, on the owner's thread.
// - Each cycle the calculation thread acquires "Write Ok" with a count equal to the number
//   of displays, then for each one calls ReadData (the display copies the batch under its
//   own lock) and ReadOk (which wakes its drawing thread, without rescheduling).
// - A drawing thread draws the batch, then releases "Write Ok" once: idle again. A display
//   without a drawing thread releases it in ReadOk.
// - A display quits only once detached: it wakes its thread with its quit flag set and
//   joins it, and the thread ends without touching "Write Ok".

#include "engine/CacheLineArray.h"
#include "engine/CalculatorDisplay.h"
#include "model/Benaphore.h"
#include "platform/app/Archivable.h"
#include "platform/app/Message.h"
#include "platform/app/Messenger.h"

#include <atomic>
#include <vector>

class AbEpoch;
class BLooper;
class Body;
class EpochPortal;

inline constexpr uint32 COLLISION_MESSAGE = 'clsn';
inline constexpr int32 MIN_REPORTS_PER_DRAW = 10;
// Far beyond what pacing ever asks for; it keeps a freak measurement from asking for
// report buffers without bound.
inline constexpr int32 MAX_REPORTS_PER_DRAW = 1 << 20;
inline constexpr double DEFAULT_CUTOFF = 1e-11;

class Calculator : public BArchivable {
public:
    // Spawns the thread and returns once it waits; throws std::bad_alloc when the thread
    // or a benaphore cannot be made.
    // displays: the owner's list, changed only through AttachDisplay and DetachDisplay.
    Calculator(EpochPortal* portal, std::vector<CalculatorDisplay*>* displays, BLooper* owner);
    // The calculator must be paused.
    ~Calculator() override;
    Calculator(const Calculator&) = delete;
    Calculator& operator=(const Calculator&) = delete;

    // Sets the code to 'ARCV'.
    status_t Archive(BMessage* into, bool deep = true) const override;
    // On the calculation thread, under the write lock: the bodies in mass order, the
    // massive count, the cutoff and report buffers for a whole batch.
    virtual void Recache();
    // Takes up to ReportsPerDraw steps, each with one Report; returns the steps begun.
    virtual int32 Calculate() = 0;
    virtual void Regenerate(BMessage* state) { }

    static int32 calc_entry(void* calculator);

    // Nested: only the first Pause waits (for the thread to stop and every display to
    // be idle), and only the matching last UnPause lets it run.
    void Pause();
    void UnPause();
    void SetInternalPause() { internalPause.store(true, std::memory_order_relaxed); }
    bool ShouldStop() const
    {
        return pauseCount.load(std::memory_order_acquire) != 0 || internalPause.load(std::memory_order_relaxed);
    }

    // On the owner's thread, the calculator running or not.
    void AttachDisplay(CalculatorDisplay* display);
    // False, doing nothing, when the display is not attached.
    bool DetachDisplay(CalculatorDisplay* display);

    // Takes the report whose positions and velocities the subclass has just written at
    // ReportPositions and ReportVelocities: stores its time, moves on, and makes it the
    // time base.
    void Report(double t)
    {
        tRep[tWriteAt] = t;
        tWriteAt += 1;
        rvWriteAt += rvStride;
        tBase = t;
    }
    // p: the ID of the body later in mass order; q: the earlier.
    void AddCollision(int64 p, int64 q);
    // Stops the thread after this batch and posts the gathered pairs to the owner.
    void PostCollision();
    // Stops the thread after this batch and posts the message to the owner.
    void PostStop(BMessage* message);

    AbEpoch* GetEpoch() const;
    double TBase() const { return tBase; }
    const double* TRep() const { return tRep.data(); }
    const double* RRep() const { return rRep.data(); }
    const double* VRep() const { return vRep.data(); }
    double Cutoff() const { return cutoff; }
    long CountBodies() const { return long(bodies.size()); }
    long CountMassiveBodies() const { return massiveCount; }
    Body* BodyAt(long index) const;
    int32 ReportsPerDraw() const { return reportsPerDraw.load(std::memory_order_relaxed); }
    int32 SegmentLength() const { return segmentLength.load(std::memory_order_relaxed); }
    Benaphore* WriteOk() const { return writeOk; }

    void SetSegmentLength(long length);
    long UpdatesPerSecond() const { return long(updatesPerSecond.load(std::memory_order_relaxed)); }
    void SetUpdatesPerSecond(long ups);
    bigtime_t PacingWindow() const { return pacingWindow.load(std::memory_order_relaxed); }
    // Re-tunes the batch size from the cycles counted over a pacing window of dt µs.
    void AdjustAnimationSpeed(float frames, int64 dt);
    // Pacing off, for runs without a display to keep up with: every batch has this many
    // reports (within MIN_REPORTS_PER_DRAW and MAX_REPORTS_PER_DRAW) from the next Go on.
    void SetFixedReportsPerDraw(int32 reports);

protected:
    // Where the next report's positions and velocities go, three doubles a body.
    double* ReportPositions() { return rRep.data() + rvWriteAt; }
    double* ReportVelocities() { return vRep.data() + rvWriteAt; }

    EpochPortal* portal;
    std::vector<Body*> bodies;
    int32 massiveCount = 0;
    double cutoff = DEFAULT_CUTOFF;

private:
    void CalcThread();
    void Restart();
    void RunBatch();
    void HandOver(int32 reports);

    // The simulation window, as itself its handler; a messenger stays safe to post to
    // should the window be gone.
    BMessenger owner;
    thread_id thread = -1;
    Benaphore* iterateOk = nullptr;
    Benaphore* untilWaiting = nullptr;
    Benaphore* writeOk = nullptr;
    std::vector<CalculatorDisplay*>* displays;
    std::vector<double> tRep;
    DoubleArray rRep;
    DoubleArray vRep;
    int32 rvWriteAt = 0;
    int32 tWriteAt = 0;
    int32 rvStride = 0;
    double tBase = 0;
    // Tuned by the calculation thread and read by the window's.
    std::atomic<int32> reportsPerDraw { 100 };
    std::atomic<bool> fixedReportsPerDraw { false };
    // Set on the window's thread, read on the calculation thread at its next use.
    std::atomic<int32> segmentLength { 2 };
    std::atomic<float> updatesPerSecond { 80.0f };
    std::atomic<bigtime_t> pacingWindow { 1000000 };
    std::atomic<bool> quitFlag { false };
    std::atomic<int32> pauseCount { 1 };
    // Set by the calculation thread, or by a display on it; read by the owner's as well.
    std::atomic<bool> internalPause { false };
    BMessage collisionMessage { COLLISION_MESSAGE };
    // Steps of the last batch; cycles and their start, counted for pacing.
    int32 steps = 0;
    int32 frames = 0;
    bigtime_t t0 = 0;
};
