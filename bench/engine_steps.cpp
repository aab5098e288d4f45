// The integrator's step on its own: the cost of an order-4 step per pair on one core and
// on many, and of a step of the two-body template.

#include "engine/TaylorIntegrator.h"

#include <benchmark/benchmark.h>

#include <random>

namespace {

// A cluster of equal masses in a ball of 1e11 m, with random slow velocities; radius
// zero, so nothing ever touches.
void MakeCluster(TaylorIntegrator& integrator, int32 n)
{
    std::mt19937_64 random(12345);
    std::uniform_real_distribution<double> unit(-1.0, 1.0);
    BodyArrays& bodies = integrator.Bodies();
    bodies.Resize(n, n);
    std::vector<int64> ids;
    for (int32 b = 0; b < n; b++) {
        double r[3];
        double v[3];
        do {
            for (double& x : r)
                x = unit(random);
        } while (r[0] * r[0] + r[1] * r[1] + r[2] * r[2] > 1.0);
        for (int c = 0; c < 3; c++) {
            r[c] *= 1e11;
            v[c] = 3000.0 * unit(random);
        }
        bodies.SetBody(b, r, v, 1.3e20 / n, 0.0);
        ids.push_back(b);
    }
    integrator.Dels().Resort(ids, bodies);
    integrator.Prepare(4, 1e-11);
}

void StepCluster(benchmark::State& state, int32 threads)
{
    TaylorIntegrator integrator;
    integrator.SetThreadCount(threads);
    int32 n = int32(state.range(0));
    MakeCluster(integrator, n);
    std::vector<double> positions(size_t(n) * 3);
    std::vector<double> velocities(size_t(n) * 3);
    for (auto _ : state)
        benchmark::DoNotOptimize(integrator.Step(positions.data(), velocities.data()));
    double pairs = double(n) * (n - 1) / 2;
    state.counters["per_pair"]
        = benchmark::Counter(pairs, benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}

void BM_Order4StepOneCore(benchmark::State& state)
{
    StepCluster(state, 1);
}
BENCHMARK(BM_Order4StepOneCore)->Arg(1000)->Arg(4000)->Unit(benchmark::kMillisecond);

void BM_Order4StepAllCores(benchmark::State& state)
{
    StepCluster(state, 0);
}
BENCHMARK(BM_Order4StepAllCores)->Arg(1000)->Arg(4000)->Unit(benchmark::kMillisecond)->UseRealTime();

// The built-in template: a solar mass at rest and an Earth mass two astronomical units out.
void BM_TwoBodyTemplateStep(benchmark::State& state)
{
    TaylorIntegrator integrator;
    BodyArrays& bodies = integrator.Bodies();
    bodies.Resize(2, 2);
    const double sunR[3] = { 0, 0, 0 };
    const double sunV[3] = { 0, 0, 0 };
    const double earthR[3] = { 299195741320.0, 0, 0 };
    const double earthV[3] = { 3000.0, 14000.0, -4000.0 };
    bodies.SetBody(0, sunR, sunV, 1.3271244e20, 637813700.0);
    bodies.SetBody(1, earthR, earthV, 398600448000000.0, 6378137.0);
    integrator.Dels().Resort({ 0, 1 }, bodies);
    integrator.Prepare(4, 1e-11);
    double positions[6];
    double velocities[6];
    for (auto _ : state)
        benchmark::DoNotOptimize(integrator.Step(positions, velocities));
}
BENCHMARK(BM_TwoBodyTemplateStep);

} // namespace
