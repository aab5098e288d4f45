// The integrator's step on its own: the cost of an order-4 step per pair on one core and
// on many, against a plain acceleration loop over the same bodies, and of a step of the
// two-body template and of a three-body system.

#include "engine/TaylorIntegrator.h"

#include <benchmark/benchmark.h>

#include <chrono>
#include <cmath>
#include <random>
#include <vector>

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

// The yardstick: accelerations alone, pair by pair, with one square root and one division
// a pair and nothing but the compiler's ordinary strict IEEE arithmetic.
[[gnu::noinline]] void PlainAccelerations(const BodyArrays& bodies, std::vector<double> (&a)[3])
{
    int32 n = bodies.Count();
    for (std::vector<double>& coordinate : a)
        coordinate.assign(size_t(n), 0.0);
    for (int32 i = 0; i < n; i++) {
        double ax = 0, ay = 0, az = 0;
        for (int32 j = i + 1; j < n; j++) {
            double dx = bodies.r[0][i] - bodies.r[0][j];
            double dy = bodies.r[1][i] - bodies.r[1][j];
            double dz = bodies.r[2][i] - bodies.r[2][j];
            double s = 1.0 / std::sqrt(dx * dx + dy * dy + dz * dz);
            double k = s * s * s;
            a[0][j] += bodies.mu[i] * k * dx;
            a[1][j] += bodies.mu[i] * k * dy;
            a[2][j] += bodies.mu[i] * k * dz;
            ax -= bodies.mu[j] * k * dx;
            ay -= bodies.mu[j] * k * dy;
            az -= bodies.mu[j] * k * dz;
        }
        a[0][i] += ax;
        a[1][i] += ay;
        a[2][i] += az;
    }
}

// Both on one core, in turn in every iteration, so that the ratio is taken under one load.
void BM_Order4StepOverPlainAccelerations(benchmark::State& state)
{
    TaylorIntegrator integrator;
    integrator.SetThreadCount(1);
    int32 n = int32(state.range(0));
    MakeCluster(integrator, n);
    std::vector<double> a[3];
    using Clock = std::chrono::steady_clock;
    Clock::duration step {};
    Clock::duration plain {};
    for (auto _ : state) {
        Clock::time_point start = Clock::now();
        benchmark::DoNotOptimize(integrator.Step());
        Clock::time_point middle = Clock::now();
        PlainAccelerations(integrator.Bodies(), a);
        benchmark::DoNotOptimize(a[0].data());
        step += middle - start;
        plain += Clock::now() - middle;
    }
    double pairs = double(n) * (n - 1) / 2 * double(state.iterations());
    state.counters["step_per_pair_ns"] = std::chrono::duration<double, std::nano>(step).count() / pairs;
    state.counters["plain_per_pair_ns"] = std::chrono::duration<double, std::nano>(plain).count() / pairs;
    state.counters["ratio"] = double(step.count()) / double(plain.count());
}
BENCHMARK(BM_Order4StepOverPlainAccelerations)->Arg(1000)->Arg(4000)->Unit(benchmark::kMillisecond);

void BM_Order4StepOneCore(benchmark::State& state)
{
    StepCluster(state, 1);
}
BENCHMARK(BM_Order4StepOneCore)->Arg(1000)->Arg(4000)->Unit(benchmark::kMillisecond);

// Each kernel set this processor runs, the fastest first, on one core.
void BM_Order4StepOneCoreByKernels(benchmark::State& state)
{
    std::vector<const PairKernels*> sets = SupportedPairKernels();
    if (state.range(0) >= int64(sets.size())) {
        state.SkipWithError("no such kernel set here");
        return;
    }
    const PairKernels& kernels = *sets[size_t(state.range(0))];
    state.SetLabel(kernels.name);
    TaylorIntegrator integrator;
    integrator.SetThreadCount(1);
    integrator.SetKernels(kernels);
    int32 n = int32(state.range(1));
    MakeCluster(integrator, n);
    for (auto _ : state)
        benchmark::DoNotOptimize(integrator.Step());
    double pairs = double(n) * (n - 1) / 2;
    state.counters["per_pair"]
        = benchmark::Counter(pairs, benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_Order4StepOneCoreByKernels)->ArgsProduct({ { 0, 1, 2 }, { 1000 } })->Unit(benchmark::kMillisecond);

void BM_Order4StepAllCores(benchmark::State& state)
{
    StepCluster(state, 0);
}
BENCHMARK(BM_Order4StepAllCores)->Arg(1000)->Arg(4000)->Unit(benchmark::kMillisecond)->UseRealTime();

struct SmallBody {
    double r[3];
    double v[3];
    double mu;
    double radius;
};

// A step of a system small enough for one vector, reports included, as a batch run takes it.
void StepSmallSystem(benchmark::State& state, const std::vector<SmallBody>& list)
{
    TaylorIntegrator integrator;
    BodyArrays& bodies = integrator.Bodies();
    int32 n = int32(list.size());
    bodies.Resize(n, n);
    std::vector<int64> ids;
    for (int32 b = 0; b < n; b++) {
        bodies.SetBody(b, list[size_t(b)].r, list[size_t(b)].v, list[size_t(b)].mu, list[size_t(b)].radius);
        ids.push_back(b);
    }
    integrator.Dels().Resort(ids, bodies);
    integrator.Prepare(4, 1e-11);
    std::vector<double> positions(size_t(n) * 3);
    std::vector<double> velocities(size_t(n) * 3);
    for (auto _ : state)
        benchmark::DoNotOptimize(integrator.Step(positions.data(), velocities.data()));
}

// The built-in template: a solar mass at rest and an Earth mass two astronomical units out.
void BM_TwoBodyTemplateStep(benchmark::State& state)
{
    StepSmallSystem(state,
        { { { 0, 0, 0 }, { 0, 0, 0 }, 1.3271244e20, 637813700.0 },
            { { 299195741320.0, 0, 0 }, { 3000.0, 14000.0, -4000.0 }, 398600448000000.0, 6378137.0 } });
}
BENCHMARK(BM_TwoBodyTemplateStep);

// A star, a planet and its moon.
void BM_ThreeBodyStep(benchmark::State& state)
{
    StepSmallSystem(state,
        { { { 0, 0, 0 }, { 0, 0, 0 }, 1.3344e20, 7e8 }, { { 1.5e11, 0, 0 }, { 0, 29800, 0 }, 4.0032e14, 6.4e6 },
            { { 1.504e11, 0, 0 }, { 0, 30820, 100 }, 4.6704e12, 1.7e6 } });
}
BENCHMARK(BM_ThreeBodyStep);

} // namespace
