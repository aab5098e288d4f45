// The epoch list window over 10,000 epochs in a tree 20 deep, on the headless server: the
// list built from nothing, a scroll redrawn, and a rename or a new epoch shown (the rows
// follow the tree without being built again).

#include "Interface Widgets/EpochListView.h"
#include "Interface Widgets/EpochWindow.h"
#include "app/SimApp.h"
#include "commands/UndoChain.h"
#include "model/ChangeFlags.h"
#include "model/Epoch.h"
#include "model/EpochPortal.h"
#include "platform/server/headless/HeadlessServer.h"
#include "platform/server/headless/InputRobot.h"

#include <benchmark/benchmark.h>

#include <cstdint>
#include <vector>

namespace {

constexpr int EPOCHS = 10000;
constexpr int DEPTH = 20;

// A simulation whose history forks often: each epoch is added under one picked at random
// among those less than DEPTH deep.
struct History {
    // The portal takes the addresses of the chain and the container, so both must stay declared
    // before it: members are built in the order of declaration.
    History()
        : portal(&chain, &container)
    {
        container.SetName("Root Epoch");
        set_window_server(&server);
        std::vector<std::pair<AbEpoch*, int>> open { { &container, 0 } };
        // The fixed seed gives the same tree on each run, which keeps timings comparable.
        uint64_t seed = 12345;
        for (int i = 0; i < EPOCHS; i++) {
            seed = seed * 6364136223846793005ULL + 1442695040888963407ULL;
            // The pair is copied out, because the emplace_back below may move the vector's
            // storage. The shift drops the generator's low bits, which repeat after short periods.
            auto [parent, depth] = open[(size_t)((seed >> 33) % open.size())];
            auto* epoch = new Epoch;
            if (i % 7 == 0)
                epoch->SetName(BString("Epoch ") << (int32)i);
            epoch->SetTime(i * 1e5);
            parent->AddChild(epoch);
            epochs.push_back(epoch);
            // The container counts as depth 0. A child of a parent at depth 19 sits at depth 20
            // and is not opened, so no epoch lies deeper than DEPTH.
            if (depth + 1 < DEPTH)
                open.emplace_back(epoch, depth + 1);
        }
        portal.SetEpochTo(epochs.back());
    }
    ~History() { set_window_server(nullptr); }

    // The wait is part of Open, so BM_BuildList times it along with making and showing the window;
    // the other benchmarks open theirs before their loops.
    EpochWindow* Open()
    {
        auto* window = new EpochWindow(nullptr, &portal, &app.Units());
        window->Changed(ALL_CHANGED);
        window->Show();
        InputRobot::WaitIdle(window, 60000000);
        return window;
    }
    // Quit is called with the window locked and no Unlock follows. Callers must not use the
    // pointer after this.
    static void Close(EpochWindow* window)
    {
        window->Lock();
        window->Quit();
    }

    HeadlessServer server { { BRect(0, 0, 1279, 1023) } };
    SimApp app;
    UndoChain chain;
    Epoch container;
    EpochPortal portal;
    std::vector<AbEpoch*> epochs;
};

// Built on the first call and then shared, so what one benchmark changes in the tree is there for
// the next. The benchmarks call it before their loops, which keeps building the tree out of the
// timings.
History& SharedHistory()
{
    static History history;
    return history;
}

void BM_BuildList(benchmark::State& state)
{
    History& history = SharedHistory();
    for (auto _ : state) {
        EpochWindow* window = history.Open();
        state.PauseTiming();
        History::Close(window);
        state.ResumeTiming();
    }
}

void BM_ScrollRepaint(benchmark::State& state)
{
    History& history = SharedHistory();
    EpochWindow* window = history.Open();
    float step = 3 * 17;
    int i = 0;
    for (auto _ : state) {
        window->Lock();
        // Twenty steps of 51 pixels go down 1,020 pixels and the next twenty come back, so the
        // list returns to its start every 40 passes however long the run.
        window->List()->ScrollBy(0, (i++ % 40 < 20) ? step : -step);
        window->UpdateIfNeeded();
        window->Unlock();
    }
    History::Close(window);
}

void BM_RenameShown(benchmark::State& state)
{
    History& history = SharedHistory();
    EpochWindow* window = history.Open();
    AbEpoch* renamed = history.epochs[5];
    int i = 0;
    for (auto _ : state) {
        // The portal's lock is given back before the window's is taken, so this thread never holds
        // both. The counter makes each name differ from the last, so there is a real change to
        // show.
        history.portal.WriteLock();
        renamed->SetName(BString("Renamed ") << (int32)i++);
        history.portal.WriteUnlock();
        window->Lock();
        window->Redisplay(EPOCH_NAMES_CHANGED);
        window->UpdateIfNeeded();
        window->Unlock();
    }
    History::Close(window);
}

void BM_NewEpochShown(benchmark::State& state)
{
    History& history = SharedHistory();
    EpochWindow* window = history.Open();
    AbEpoch* parent = history.epochs[3];
    for (auto _ : state) {
        auto* epoch = new Epoch;
        history.portal.WriteLock();
        parent->AddChild(epoch);
        history.portal.WriteUnlock();
        window->Lock();
        window->Redisplay(EPOCH_ADDED);
        window->UpdateIfNeeded();
        window->Unlock();

        // Untimed: the new epoch is taken out again, so each pass starts from a tree of the same
        // size. The epoch is deleted only once it has left the tree and the window has been told,
        // since until then either could still refer to it.
        state.PauseTiming();
        history.portal.WriteLock();
        parent->RemoveChild(epoch);
        history.portal.WriteUnlock();
        window->Lock();
        window->Redisplay(EPOCH_REMOVED);
        window->Unlock();
        delete epoch;
        state.ResumeTiming();
    }
    History::Close(window);
}

BENCHMARK(BM_BuildList)->Unit(benchmark::kMillisecond)->Iterations(5);
BENCHMARK(BM_ScrollRepaint)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_RenameShown)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_NewEpochShown)->Unit(benchmark::kMillisecond);

} // namespace
