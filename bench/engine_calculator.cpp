// The whole calculation thread on the two-body template: batches under the portal's lock,
// reports, the hand-over to a display and pacing, per step.

#include "engine/TaylorCalculator.h"
#include "model/Body.h"
#include "model/Epoch.h"
#include "model/EpochPortal.h"
#include "model/MassSystem.h"

#include <benchmark/benchmark.h>

#include <atomic>
#include <chrono>
#include <thread>

namespace {

// Takes every batch at once and counts its reports.
class CountingDisplay : public CalculatorDisplay {
public:
    explicit CountingDisplay(Benaphore* writeOk_)
        : writeOk(writeOk_)
        , readOk(create_ben(0, "Read Ok"))
    {
        // Started in the constructor's body, when both semaphores and the quitting flag are
        // already set. readOk begins at zero, so the thread sleeps until the first ReadOk, then
        // answers each one by releasing writeOk.
        thread = std::thread([this] {
            for (;;) {
                acquire_ben(readOk);
                // Tested after waking, so the destructor's release ends the thread instead of
                // being answered as a batch.
                if (quitting)
                    return;
                release_ben(writeOk);
            }
        });
    }
    ~CountingDisplay() override
    {
        // The flag must be set before the release: otherwise the thread could use up that release,
        // miss the flag and sleep for good, and join would never return. readOk is deleted last,
        // when nothing waits on it.
        quitting = true;
        ReadOk();
        thread.join();
        delete_ben(readOk);
    }
    bool LockDisplay() override { return true; }
    void UnlockDisplay() override { }
    void PrepareForGo(long) override { }
    void ReadData(long reports, double*, double*, double*) override { steps += reports; }
    void ReadOk() override { release_ben(readOk, 1, B_DO_NOT_RESCHEDULE); }

    // Atomic because the benchmark loop reads it while reports may be added from the calculation
    // thread.
    std::atomic<int64> steps { 0 };

private:
    // Borrowed from the calculator and never deleted here, unlike readOk, which this class creates
    // and deletes.
    Benaphore* writeOk;
    Benaphore* readOk;
    std::atomic<bool> quitting { false };
    std::thread thread;
};

// The new-simulation template: a solar mass at rest and an Earth mass two astronomical
// units out.
void AddTemplate(AbEpoch* epoch)
{
    struct {
        double mass;
        ThreeVector r;
        ThreeVector v;
        double radius;
    } const bodies[] = {
        { 1.3271244e20, {}, {}, 637813700.0 },
        { 398600448000000.0, { 299195741320.0, 0, 0 }, { 3000.0, 14000.0, -4000.0 }, 6378137.0 },
    };
    long long id = 0;
    for (const auto& values : bodies) {
        auto* body = new Body("b", id++, { 1, 2, 3, 255 }, { 4, 5, 6, 255 }, ORIGIN_SYSTEM_ID);
        body->SetM(values.mass);
        body->SetRadius(values.radius);
        body->SetPosition(values.r);
        body->SetVelocity(values.v);
        epoch->RootSystem()->AddChild(body);
    }
}

void BM_TwoBodyTemplateThroughTheThread(benchmark::State& state)
{
    Epoch container;
    auto* epoch = new Epoch;
    container.AddChild(epoch);
    AddTemplate(epoch);
    EpochPortal portal(nullptr, &container);
    portal.SetEpochTo(epoch);
    std::vector<CalculatorDisplay*> displays;
    TaylorCalculator calculator(&portal, &displays, nullptr);
    // Declared after the calculator, so it is destroyed first and its thread has ended before the
    // calculator that supplied writeOk goes.
    CountingDisplay display(calculator.WriteOk());
    calculator.AttachDisplay(&display);

    // A pacing window first, so that batches have grown to what 80 updates a second ask.
    calculator.UnPause();
    std::this_thread::sleep_for(std::chrono::milliseconds(1500));
    calculator.Pause();

    int64 steps = 0;
    for (auto _ : state) {
        // A difference is needed, since the count already includes the warm-up and earlier passes.
        int64 before = display.steps;
        auto start = std::chrono::steady_clock::now();
        calculator.UnPause();
        std::this_thread::sleep_for(std::chrono::milliseconds(200));
        calculator.Pause();
        // The measured span is used rather than a nominal 200 ms, because UnPause and Pause take
        // time too and steps may arrive during them.
        state.SetIterationTime(std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count());
        steps += display.steps - before;
    }
    // The inverted rate is seconds per step: 1,000,000 steps over five passes of 0.2 s would give
    // 1 microsecond.
    state.counters["per_step"]
        = benchmark::Counter(double(steps), benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
    state.counters["steps_per_batch"] = calculator.ReportsPerDraw();
}
BENCHMARK(BM_TwoBodyTemplateThroughTheThread)->UseManualTime()->Iterations(5)->Unit(benchmark::kMillisecond);

} // namespace
