#pragma once

// The calculator that advances every body of the focus epoch under mutual Newtonian
// gravity with a Taylor series of order 2, 3 or 4 and an adaptive step (the numerical
// work is TaylorIntegrator's). Between steps each body's position and velocity are the
// sums of its accumulators, which survive pauses and edits of other bodies and travel
// with an epoch as its calculator state.

#include "engine/Calculator.h"
#include "engine/TaylorIntegrator.h"

#include <cmath>

// Posted to the owner, as a collision is, when the next step would take a position or a
// velocity beyond the finite numbers: no step is taken and the calculator stops itself.
// (The time cannot leave them: a step is never longer than a pair allows, some 1e46 s at
// most, which a finite time absorbs.) "Body ID" (int64) names each body whose values would not be finite, in
// mass order; "Time" (double) is the time at which the calculator stopped.
inline constexpr uint32 NON_FINITE_MESSAGE = 'nfin';
inline constexpr const char* NON_FINITE_BODY_FIELD = "Body ID";
inline constexpr const char* NON_FINITE_TIME_FIELD = "Time";

class TaylorCalculator : public Calculator {
public:
    TaylorCalculator(EpochPortal* portal, std::vector<CalculatorDisplay*>* displays, BLooper* owner);

    // The accumulators: "IDs", "DelR", "DelV", "Iter" and "MaxOrd".
    status_t Archive(BMessage* into, bool deep = true) const override;
    void Recache() override;
    int32 Calculate() override;
    // Takes back the accumulators of Archive; the next Recache keeps them for the bodies
    // that still match. An incomplete state leaves none.
    void Regenerate(BMessage* state) override;

    // The time at which the run ends: the step that would pass it is shortened to land
    // on it, and no step follows until it is moved. Only while paused.
    void SetStopTime(double time) { stopTime = time; }
    // Threads for large systems; only while paused.
    void SetThreadCount(int32 threads) { integrator.SetThreadCount(threads); }
    const TaylorIntegrator& Integrator() const { return integrator; }

protected:
    // Keeps each body's accumulators across a change of the body list, as long as the
    // body was not edited.
    void ResortDels();
    void ComputeKissDist();

private:
    void LoadBodies();
    void StoreBodies();
    void PostNonFinite(double time);

    TaylorIntegrator integrator;
    double stopTime = INFINITY;
};
