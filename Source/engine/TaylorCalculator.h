#pragma once

// The calculator that advances every body of the focus epoch under mutual Newtonian
// gravity with a Taylor series of order 2, 3 or 4 and an adaptive step (the numerical
// work is TaylorIntegrator's). Between steps each body's position and velocity are the
// sums of its accumulators, which survive pauses and edits of other bodies and travel
// with an epoch as its calculator state.

#include "engine/Calculator.h"
#include "engine/TaylorIntegrator.h"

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

    TaylorIntegrator integrator;
};
