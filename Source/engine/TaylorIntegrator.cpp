/*
 * Advances the bodies by one Taylor step at a time. The pair passes fill the derivatives, the
 * first pass also settles the step length, and the series is summed into trial arrays that trade
 * places with the bodies' arrays only if the sums are finite. Prepare has to come before Step,
 * because it sizes the arrays and builds the inputs that point into them. Each parallel phase ends
 * before the next begins, so a phase may read what the previous one wrote. Systems for which
 * OneVector holds take a shorter path that updates the bodies in place.
 */
#include "engine/TaylorIntegrator.h"

#include <algorithm>
#include <thread>

namespace {

// Three doubles a body, as the reports hold them.
void CopyOut(const DoubleArray* from, int32 first, int32 end, double* to)
{
    const double* x = from[0].data();
    const double* y = from[1].data();
    const double* z = from[2].data();
    // Body 2 fills entries 6, 7 and 8: a range writes only its own bodies' entries, so blocks can
    // share one buffer across threads.
    for (int32 b = first; b < end; b++) {
        to[b * 3] = x[b];
        to[b * 3 + 1] = y[b];
        to[b * 3 + 2] = z[b];
    }
}

int32 AllProcessors()
{
    // hardware_concurrency may return 0 when the number is unknown; the result is at least 1.
    return int32(std::max(1u, std::thread::hardware_concurrency()));
}

} // namespace

TaylorIntegrator::TaylorIntegrator()
    : kernels(&BestPairKernels())
    , threadCount(AllProcessors())
{
}

TaylorIntegrator::~TaylorIntegrator() = default;

void TaylorIntegrator::SetThreadCount(int32 threads)
{
    int32 wanted = threads > 0 ? threads : AllProcessors();
    if (wanted != threadCount) {
        // One thread until the next Prepare makes a pool of the new size; the bits are
        // the same either way.
        pool.reset();
        // ForEach uses the pool whenever this is true, so it must fall together with the pool.
        parallel = false;
    }
    threadCount = wanted;
}

void TaylorIntegrator::SetKernels(const PairKernels& newKernels)
{
    // Only the address is kept, so the kernels must outlive their use here.
    kernels = &newKernels;
}

void TaylorIntegrator::Prepare(int32 newOrder, double cutoff)
{
    order = newOrder;
    parallel = threadCount > 1 && PairPasses::CountPairs(bodies.Count(), bodies.MassiveCount()) >= PARALLEL_PAIRS;
    if (parallel && !pool)
        pool = std::make_unique<WorkerPool>(threadCount);
    // The pool may have spawned fewer threads than asked, so its own count, not threadCount,
    // bounds the seats.
    passes.Configure(bodies.Count(), bodies.MassiveCount(), parallel ? pool->CountThreads() : 1);
    derivatives.Resize(int32(bodies.r[0].size()));
    dels.FoldUnusedBins(order);
    ladder.Configure(order, cutoff);
    ladder.Reset();
    // The trial arrays need the bodies' full array length, not just Count(), because TakeTrial
    // swaps them.
    for (DoubleArray& sums : trial)
        sums.assign(bodies.r[0].size(), 0.0);
    blockFinite.assign(size_t(passes.CountBlocks()), 1);
    firstInputs = bodies.Inputs(derivatives, false);
    secondInputs = bodies.Inputs(derivatives, true);
}

template <class Work>
void TaylorIntegrator::ForEach(int32 items, Work&& work)
{
    if (parallel) {
        pool->Run(items, work);
        return;
    }
    for (int32 item = 0; item < items; item++)
        work(item, 0);
}

bool TaylorIntegrator::Step(double* positions, double* velocities, double longest)
{
    if (passes.OneVector())
        return StepOneVector(positions, velocities, longest);
    const PairInputs& in = firstInputs;
    passes.BeginFirstPass();
    ForEach(
        passes.CountTiles(), [&](int32 tile, int32 seat) { passes.FirstPassTile(*kernels, order, in, tile, seat); });
    if (!ChooseStep(longest))
        return Refuse(positions, velocities);
    if (order >= 4) {
        ForEach(passes.CountBlocks(), [&](int32 block, int32) { passes.GatherFirstPass(order, block, derivatives); });
        ForEach(passes.CountTiles(),
            [&](int32 tile, int32 seat) { passes.SecondPassTile(*kernels, secondInputs, tile, seat); });
        ForEach(passes.CountBlocks(), [&](int32 block, int32) {
            passes.GatherSecondPass(block, derivatives);
            // Each block writes its own char, so threads can set their flags without a lock.
            blockFinite[size_t(block)] = TrialBlock(block, positions, velocities);
        });
    } else {
        ForEach(passes.CountBlocks(), [&](int32 block, int32) {
            passes.GatherFirstPass(order, block, derivatives);
            blockFinite[size_t(block)] = TrialBlock(block, positions, velocities);
        });
    }
    if (!StaysFinite())
        return Refuse(positions, velocities);
    // Committing waits for the finite check, so a refused step never gets here.
    dels.Commit(order);
    TakeTrial();
    CountStep();
    return true;
}

bool TaylorIntegrator::StepOneVector(double* positions, double* velocities, double longest)
{
    // The kernels write the totals themselves: nothing to gather, and the series goes
    // straight into the accumulators and the bodies.
    passes.OneVectorPasses(*kernels, order, firstInputs, secondInputs);
    if (!ChooseStep(longest))
        return Refuse(positions, velocities);
    if (!dels.StepInPlace(order, stepTerms, derivatives, bodies, positions, velocities)) {
        // The trial tells which bodies would leave the finite numbers.
        blockFinite[0] = TrialBlock(0, nullptr, nullptr);
        // Called for the list it fills; the step is refused whatever it returns.
        StaysFinite();
        return Refuse(positions, velocities);
    }
    CountStep();
    return true;
}

bool TaylorIntegrator::ChooseStep(double longest)
{
    nonFinite.clear();
    touching.clear();
    if (passes.Collided()) {
        passes.ListTouchingPairs(firstInputs, touching);
        return false;
    }
    ladder.Adjust(passes.Omega2());
    const double* terms = ladder.HTerms();
    // With a ladder step of 0.01 and a longest of 0.004, the terms are built for 0.004; the
    // default of infinity always leaves the ladder's terms.
    if (longest < terms[0])
        StepLadder::Terms(longest, stepTerms);
    else
        std::copy_n(terms, 5, stepTerms);
    return true;
}

bool TaylorIntegrator::Refuse(double* positions, double* velocities)
{
    // This also overwrites any trial values that TrialBlock has already put in the report.
    if (positions)
        CopyOut(bodies.r, 0, bodies.Count(), positions);
    if (velocities)
        CopyOut(bodies.v, 0, bodies.Count(), velocities);
    return false;
}

void TaylorIntegrator::CountStep()
{
    iter += 1;
    // With an interval of 8, counting from 0, the ninth step promotes and the count restarts.
    if (iter > ladder.PromoteInterval()) {
        ForEach(passes.CountBlocks(),
            [&](int32 block, int32) { dels.Promote(order, passes.BlockBegin(block), passes.BlockEnd(block)); });
        iter = 0;
    }
}

bool TaylorIntegrator::TrialBlock(int32 block, double* positions, double* velocities)
{
    int32 first = passes.BlockBegin(block);
    int32 end = passes.BlockEnd(block);
    double* const sums[6]
        = { trial[0].data(), trial[1].data(), trial[2].data(), trial[3].data(), trial[4].data(), trial[5].data() };
    bool finite = dels.Trial(order, stepTerms, derivatives, bodies, sums, first, end);
    // The report of the step, should it be taken; a step not taken reports the bodies
    // over it.
    if (positions)
        CopyOut(trial, first, end, positions);
    if (velocities)
        CopyOut(trial + 3, first, end, velocities);
    return finite;
}

bool TaylorIntegrator::StaysFinite()
{
    // The bodies are searched one by one only after some block has reported a failure.
    if (std::find(blockFinite.begin(), blockFinite.end(), 0) == blockFinite.end())
        return true;
    for (int32 b = 0; b < bodies.Count(); b++) {
        bool finite = true;
        for (const DoubleArray& sum : trial)
            finite = finite && std::isfinite(sum[b]);
        if (!finite)
            nonFinite.push_back(b);
    }
    return false;
}

void TaylorIntegrator::TakeTrial()
{
    // The trial's sums are the new positions and velocities, padding included.
    for (int c = 0; c < 3; c++) {
        std::swap(bodies.r[c], trial[c]);
        std::swap(bodies.v[c], trial[c + 3]);
        // The swap exchanges buffers, so the inputs must follow or the next passes would read the
        // old state.
        firstInputs.r[c] = secondInputs.r[c] = bodies.r[c].data();
        firstInputs.v[c] = secondInputs.v[c] = bodies.v[c].data();
    }
}
