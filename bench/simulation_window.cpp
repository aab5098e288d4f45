// The simulation window on a headless server, opened from the template: a repaint of every
// control after ALL_CHANGED; with 1,000 bodies, Go until the display has drawn its first
// batch and Pause until the window shows "Go" again; and the share of a core the window's
// thread takes while the template runs at its own pacing.

#include "app/SimApp.h"
#include "app/Simulation.h"
#include "app/SimulationRelay.h"
#include "display/Display.h"
#include "model/AbEpoch.h"
#include "model/Body.h"
#include "model/ChangeFlags.h"
#include "model/EpochPortal.h"
#include "model/MassSystem.h"
#include "platform/app/Looper.h"
#include "platform/kernel/OS.h"
#include "platform/server/headless/HeadlessServer.h"
#include "platform/server/headless/InputRobot.h"

#include <benchmark/benchmark.h>

#include <atomic>
#include <cmath>
#include <ctime>

namespace {

// What the application does with the window's build steps.
class Relay : public BLooper {
public:
    void MessageReceived(BMessage* message) override { relay_simulation_message(message); }
};

class Session {
public:
    explicit Session(int bodies)
    {
        set_window_server(&server);
        relay = new Relay();
        relay->Run();
        simulation = new Simulation(BRect(40, 40, 240, 240), relay);
        entry_ref folder;
        simulation->Init(new BMessage(app.NewSimTemplate()), folder, nullptr, true);
        while (!simulation->ControlsBuilt())
            snooze(1000);
        InputRobot::WaitIdle(simulation, 60000000);
        AddBodies(bodies);
    }
    ~Session()
    {
        simulation->Lock();
        simulation->Quit();
        relay->Lock();
        relay->Quit();
        set_window_server(nullptr);
    }

    // Test particles on a wide ring, far from the template's two bodies and from each other.
    void AddBodies(int bodies)
    {
        EpochPortal* portal = simulation->Portal();
        if (!portal->WriteLock())
            return;
        MassSystem* root = portal->FocusEpoch()->RootSystem();
        for (int i = root->CountChildren(); i < bodies; i++) {
            auto* body = new Body("Ring", 1000 + i, { 200, 200, 200, 255 }, { 200, 200, 200, 255 }, -2);
            double angle = 2 * M_PI * i / bodies;
            body->SetPosition(ThreeVector(1e13 * std::cos(angle), 1e13 * std::sin(angle), 0));
            root->AddChild(body);
        }
        portal->WriteUnlock();
        portal->TellObservers(ALL_CHANGED);
        InputRobot::WaitIdle(simulation, 60000000);
    }

    HeadlessServer server { { BRect(0, 0, 1279, 1023) } };
    SimApp app;
    Relay* relay;
    Simulation* simulation;
};

void BM_RepaintAfterAllChanged(benchmark::State& state)
{
    Session session(2);
    Simulation* simulation = session.simulation;
    for (auto _ : state) {
        simulation->Lock();
        simulation->Redisplay(ALL_CHANGED);
        simulation->UpdateIfNeeded();
        simulation->Unlock();
    }
}
BENCHMARK(BM_RepaintAfterAllChanged)->Unit(benchmark::kMillisecond);

// Go, timed until the display has drawn a batch; then Pause, timed until "Go" shows again.
void BM_GoAndPause(benchmark::State& state)
{
    Session session(int(state.range(0)));
    Simulation* simulation = session.simulation;
    Display* display = simulation->DisplayAt(0);
    double goSeconds = 0, pauseSeconds = 0;
    for (auto _ : state) {
        int64 drawn = display->BatchesDrawn();
        bigtime_t start = system_time();
        simulation->Lock();
        simulation->TogglePause();
        simulation->Unlock();
        while (display->BatchesDrawn() == drawn)
            snooze(50);
        bigtime_t drawnAt = system_time();
        simulation->Lock();
        simulation->TogglePause();
        simulation->Unlock();
        bigtime_t pausedAt = system_time();
        goSeconds += (drawnAt - start) / 1e6;
        pauseSeconds += (pausedAt - drawnAt) / 1e6;
        state.SetIterationTime((pausedAt - start) / 1e6);
    }
    state.counters["go_to_frame_ms"] = benchmark::Counter(1000 * goSeconds / state.iterations());
    state.counters["pause_to_go_ms"] = benchmark::Counter(1000 * pauseSeconds / state.iterations());
}
BENCHMARK(BM_GoAndPause)->Arg(2)->Arg(1000)->UseManualTime()->Iterations(20)->Unit(benchmark::kMillisecond);

// Reads, on the window's own thread, the processor time that thread has used.
class ThreadClock : public BHandler {
public:
    ThreadClock()
        : BHandler("thread clock")
    {
    }
    void MessageReceived(BMessage*) override
    {
        timespec now {};
        clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
        used = bigtime_t(now.tv_sec) * 1000000 + now.tv_nsec / 1000;
        read = true;
    }
    bigtime_t Used(BLooper* looper)
    {
        read = false;
        looper->PostMessage('tclk', this);
        while (!read)
            snooze(1000);
        return used;
    }

private:
    std::atomic<bigtime_t> used { 0 };
    std::atomic<bool> read { false };
};

void BM_WindowThreadWhileRunning(benchmark::State& state)
{
    Session session(2);
    Simulation* simulation = session.simulation;
    ThreadClock clock;
    simulation->Lock();
    simulation->AddHandler(&clock);
    simulation->TogglePause();
    simulation->Unlock();
    // Past the start of the run, whose set-up is Go's cost, not the run's.
    snooze(500000);
    double share = 0;
    for (auto _ : state) {
        bigtime_t start = system_time();
        bigtime_t usedBefore = clock.Used(simulation);
        snooze(3000000);
        bigtime_t usedAfter = clock.Used(simulation);
        bigtime_t elapsed = system_time() - start;
        state.SetIterationTime(elapsed / 1e6);
        share += double(usedAfter - usedBefore) / double(elapsed);
    }
    simulation->Lock();
    simulation->TogglePause();
    simulation->RemoveHandler(&clock);
    simulation->Unlock();
    state.counters["window_thread_core_percent"] = benchmark::Counter(100 * share / state.iterations());
}
BENCHMARK(BM_WindowThreadWhileRunning)->UseManualTime()->Iterations(2)->Unit(benchmark::kMillisecond);

} // namespace
