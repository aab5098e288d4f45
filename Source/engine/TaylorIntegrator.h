#pragma once

// One step of the Taylor-series integrator on the bodies' arrays: the pair passes, the
// step length, the series into the accumulators and their promotion. It knows nothing of
// epochs or threads of the calculator; the calculator feeds it the bodies, runs its steps
// and reads the results back.
//
// Large systems run their pair passes on a pool of helper threads. The work is cut the
// same way whatever the number of threads, and every sum is formed in one fixed order,
// so the trajectories have the same bits for any number of threads.

#include "engine/BodyArrays.h"
#include "engine/DerivativeArrays.h"
#include "engine/PairPasses.h"
#include "engine/StepLadder.h"
#include "engine/TaylorDels.h"
#include "engine/WorkerPool.h"

#include <cmath>
#include <memory>
#include <utility>
#include <vector>

// Below this many pairs (a system of about 500 massive bodies) one thread is faster.
inline constexpr int64 PARALLEL_PAIRS = 500 * 499 / 2;

class TaylorIntegrator {
public:
    TaylorIntegrator();
    ~TaylorIntegrator();

    // The bodies, massive ones first; Prepare must follow a change of the list.
    BodyArrays& Bodies() { return bodies; }
    const BodyArrays& Bodies() const { return bodies; }
    TaylorDels& Dels() { return dels; }
    const TaylorDels& Dels() const { return dels; }

    // Threads for large systems, the calling thread included; 0 means one per processor.
    void SetThreadCount(int32 threads);
    // Whether the pair passes of the prepared system run on the helper threads.
    bool RunsInParallel() const { return parallel; }
    // The kernels to use, for comparing instruction sets; the fastest by default.
    void SetKernels(const PairKernels& kernels);

    // Takes the body list, the order and the cutoff, and restarts the step at 0.01 s.
    // The accumulators must already match the list (TaylorDels::Resort).
    void Prepare(int32 order, double cutoff);

    // One step, of the ladder's length or `longest`, whichever is shorter (the ladder's
    // rate stays as it is for a shortened step). When two bodies touch, or when the step
    // would leave a position or a velocity that is not a finite number, no step is
    // taken: the touching pairs or the bodies are listed and the bodies stay. When the
    // buffers are given, the bodies' positions and velocities after the step are written
    // there, three doubles a body. Returns true when the step was taken.
    bool Step(double* positions = nullptr, double* velocities = nullptr, double longest = INFINITY);
    // The pairs (i, j) of the last step that touched, in reverse pair order.
    const std::vector<std::pair<int32, int32>>& TouchingPairs() const { return touching; }
    // The bodies that the last step would have taken beyond the finite numbers.
    const std::vector<int32>& NonFiniteBodies() const { return nonFinite; }
    // The length of the last step taken.
    double LastStep() const { return stepTerms[0]; }

    int32 Order() const { return order; }
    const StepLadder& Ladder() const { return ladder; }
    // Steps since the last promotion; it survives Prepare.
    int32 Iter() const { return iter; }
    void SetIter(int32 value) { iter = value; }
    const DerivativeArrays& Derivatives() const { return derivatives; }

private:
    // work(item, seat) for every item, on the pool's threads when the system runs in
    // parallel: a thread takes the same items list after list where it can.
    template <class Work>
    void ForEach(int32 items, Work&& work);
    bool StepOneVector(double* positions, double* velocities, double longest);
    // After the first pass: false when bodies touch (listing them), else the step's terms.
    bool ChooseStep(double longest);
    // No step: the report, when asked for, holds the bodies as they are.
    bool Refuse(double* positions, double* velocities);
    // A step taken: the promotion's rhythm.
    void CountStep();
    // Tries the series of a block into the trial sums, and into the report buffers when
    // given; false when a sum is not finite.
    bool TrialBlock(int32 block, double* positions, double* velocities);
    // The trial's sums become the bodies' positions and velocities.
    void TakeTrial();
    bool StaysFinite();

    BodyArrays bodies;
    DerivativeArrays derivatives;
    TaylorDels dels;
    PairPasses passes;
    // What the pair passes read and, for a system of one vector, write; the arrays stay
    // where they are from one Prepare to the next.
    PairInputs firstInputs {};
    PairInputs secondInputs {};
    StepLadder ladder;
    const PairKernels* kernels;
    std::unique_ptr<WorkerPool> pool;
    std::vector<std::pair<int32, int32>> touching;
    std::vector<int32> nonFinite;
    // The step's terms: the ladder's, or those of a shortened step.
    double stepTerms[5] = {};
    // The positions' three coordinates and then the velocities', as the bodies' arrays
    // are, which they trade places with when a step is taken.
    DoubleArray trial[6];
    std::vector<char> blockFinite;
    int32 threadCount;
    int32 order = 4;
    int32 iter = 0;
    bool parallel = false;
};
