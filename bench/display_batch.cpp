// A display's work for one batch: 128 reports of 1,000 bodies (128,000 mapped points, the
// lines they close, the discs erased and drawn again) into a 1280 × 1024 picture, at the
// default segment length of 2 pixels. The bodies circle the centre at 1 to 4 pixels a
// report, so that most reports close a line; a display at 80 updates a second has 12.5 ms
// for a batch, and must leave most of it to the calculator.

#include "display/ProjectionMapping.h"
#include "display/TrajectoryView.h"
#include "model/Body.h"

#include <benchmark/benchmark.h>

#include <cmath>
#include <memory>
#include <random>
#include <vector>

namespace {

constexpr int32 BODIES = 1000;
constexpr int32 REPORTS = 128;
// Batches that follow one another, drawn in turn.
constexpr int32 BATCHES = 8;

void BM_DisplayBatch(benchmark::State& state)
{
    BBitmap screen(BRect(0, 0, 1279, 1023), B_RGB32, true);
    ProjectionMapping mapping;
    mapping.projection.scale = 1;
    auto* view = new TrajectoryView(
        screen.Bounds(), "Trajectories", B_FOLLOW_NONE, realloc_flags(REFIT_AT_ONCE, BITMAP_COVERS_VIEW), &mapping);
    mapping.SetView(view);
    screen.AddChild(view);
    screen.Lock();
    view->SetViewColor(make_color(0, 0, 0));
    view->SetLowColor(make_color(0, 0, 0));
    view->ClearLow();

    std::mt19937 random(12);
    std::uniform_real_distribution<double> radius(50, 500), phase(0, 6.2832), step(1, 4);
    std::vector<std::unique_ptr<Body>> owned;
    std::vector<Body*> bodies;
    std::vector<double> r(BODIES), angle(BODIES), omega(BODIES);
    for (int32 b = 0; b < BODIES; b++) {
        r[b] = radius(random);
        angle[b] = phase(random);
        omega[b] = step(random) / r[b];
        owned.push_back(std::make_unique<Body>(
            "b", b, make_color(255, uint8(b % 200), 30), make_color(30, 255, uint8(b % 250)), -1));
        // Discs of 2 pixels at one pixel a metre.
        owned.back()->SetRadius(2);
        owned.back()->SetPosition(ThreeVector(r[b] * std::cos(angle[b]), r[b] * std::sin(angle[b]), 0));
        bodies.push_back(owned.back().get());
    }
    std::vector<std::vector<double>> batches(BATCHES, std::vector<double>(size_t(REPORTS) * BODIES * 3));
    for (auto& batch : batches) {
        for (int32 k = 0; k < REPORTS; k++) {
            for (int32 b = 0; b < BODIES; b++) {
                angle[b] += omega[b];
                double* p = &batch[(size_t(k) * BODIES + b) * 3];
                p[0] = r[b] * std::cos(angle[b]);
                p[1] = r[b] * std::sin(angle[b]);
                p[2] = 0;
            }
        }
    }
    view->PrepareForGo(REPORTS, bodies);
    view->SetSegmentLength(2);

    int64 lines = 0;
    int32 next = 0;
    for (auto _ : state) {
        view->ReadPositions(REPORTS, batches[size_t(next)].data());
        view->DisplayData();
        lines += view->LinesDrawn();
        next = (next + 1) % BATCHES;
    }
    state.counters["lines_per_batch"] = double(lines) / double(state.iterations());
    screen.Unlock();
}
BENCHMARK(BM_DisplayBatch)->Unit(benchmark::kMillisecond)->MinTime(2.0);

} // namespace
