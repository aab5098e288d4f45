#pragma once

// What run and render share around the integration of a document's focus epoch: the
// simulation read from the document, the calculator and the looper that merges the
// bodies that touch, the preparation Go makes before the calculator runs, and the loop
// that runs it to the end of the run with a progress line and Ctrl+C.

#include "BatchSimulation.h"
#include "RunOptions.h"

#include "document/ReadDamage.h"
#include "engine/TaylorCalculator.h"
#include "platform/kernel/OS.h"

#include <memory>
#include <string>
#include <vector>

class BatchDisplay;
class CollisionOwner;
class Progress;

struct RunResult {
    bigtime_t wall = 0;
    int64 collisions = 0;
    bool stuck = false;
    bool interrupted = false;
    // The bodies whose next step would not have been finite.
    std::vector<int64> nonFinite;
};

class BatchRun {
public:
    // Reads the document's epochs; Damage() says what could not be read.
    explicit BatchRun(const BMessage& document);
    ~BatchRun();
    BatchRun(const BatchRun&) = delete;
    BatchRun& operator=(const BatchRun&) = delete;

    const ReadDamage& Damage() const { return damage; }
    BatchSimulation& Simulation() { return simulation; }
    EpochPortal* Portal() { return simulation.Portal(); }
    TaylorCalculator* Calculator() { return calculator.get(); }
    double StartTime() const { return startTime; }
    // Where a run of these options stops: infinite when only the steps limit it.
    double EndTime(const RunOptions& options) const;

    // As Go does: the calculator feeds display (batch is the display's part that ends the
    // run), the stored accumulators go back to the integrator, the run continues in a
    // writable copy of the focus epoch, with the options' order, cutoff and threads, from
    // the centre of mass when the epoch asks for it. The reports per batch are the
    // caller's to set after this.
    void Prepare(const RunOptions& options, CalculatorDisplay* display, BatchDisplay* batch);
    // Runs the calculator until the display has seen the run's last step, merging the
    // bodies that touch on the way, then puts the bodies back to that step and detaches
    // the display. Ctrl+C, once caught, stops it after the batch under way.
    RunResult Integrate(Progress* progress);
    // "A", "A and B", "A, B and C", each with its ID: bodies of the focus epoch.
    std::string BodyNames(const std::vector<int64>& ids);

private:
    BatchSimulation simulation;
    ReadDamage damage;
    std::string joiner;
    double startTime;
    CollisionOwner* owner;
    std::vector<CalculatorDisplay*> displays;
    std::unique_ptr<TaylorCalculator> calculator;
    CalculatorDisplay* attached = nullptr;
    BatchDisplay* batch = nullptr;
};
