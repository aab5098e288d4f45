// Edits through commands and the undo chain on a simulation of 100 bodies: 10,000 edits
// of every kind (focus, deleting a body and adding another, mass, position, undoing two
// steps and redoing one), with the memory the process holds measured after the first
// hundred, after a thousand and at the end. The chain keeps at most 100 commands, and with
// them the bodies they deleted, so the memory stays flat once it is full; a chain that
// keeps every edit is measured for comparison. Peak RSS is the process's, so the run with
// the limit comes first.

#include "commands/DeleteSystemCommand.h"
#include "commands/EditFactories.h"
#include "commands/LockingCommand.h"
#include "commands/NewSystemCommand.h"
#include "commands/SetSystemToCommand.h"
#include "commands/UndoChain.h"
#include "model/Body.h"
#include "model/Epoch.h"
#include "model/EpochPortal.h"

#include <benchmark/benchmark.h>

#include <sys/resource.h>
#include <unistd.h>

#include <cstdio>

namespace {

constexpr int BODIES = 100;
constexpr int EDITS = 10000;

// The resident set now, in KiB.
long ResidentKiB()
{
    long pages = 0;
    long resident = 0;
    if (FILE* statm = std::fopen("/proc/self/statm", "r")) {
        if (std::fscanf(statm, "%ld %ld", &pages, &resident) != 2)
            resident = 0;
        std::fclose(statm);
    }
    return resident * (sysconf(_SC_PAGESIZE) / 1024);
}

long PeakResidentKiB()
{
    rusage usage {};
    getrusage(RUSAGE_SELF, &usage);
    return usage.ru_maxrss;
}

std::unique_ptr<Body> NewBody(long long id)
{
    auto body = std::make_unique<Body>(
        "Body", id, rgb_color { 200, 100, 50, 255 }, rgb_color { 50, 100, 200, 255 }, ORIGIN_SYSTEM_ID);
    body->SetPosition(ThreeVector(1.5e11 + (double)id, 0, 0));
    body->SetM(3.986e14);
    return body;
}

// The ID of a top-level body of the focus epoch, counted round.
long long BodyID(EpochPortal* portal, long index)
{
    MassSystem* root = portal->FocusEpoch()->RootSystem();
    return root->ChildAt(index % root->CountChildren())->ID();
}

// One simulation: the container epoch, one top-level epoch, its portal and undo chain.
struct Simulation {
    Simulation()
        : portal(&chain, &container)
    {
        auto* epoch = new Epoch;
        container.AddChild(epoch);
        for (long long id = 0; id < BODIES; id++)
            epoch->RootSystem()->AddChild(NewBody(id).release());
        portal.SetEpochTo(epoch);
    }

    Epoch container;
    UndoChain chain;
    EpochPortal portal;
};

void BM_TenThousandEdits(benchmark::State& state)
{
    long afterHundred = 0;
    long afterThousand = 0;
    long atEnd = 0;
    long commands = 0;
    long bodies = 0;
    bool firstRun = true;
    for (auto _ : state) {
        Simulation sim;
        sim.chain.SetMaxUndoLevel(state.range(0));
        EpochPortal* portal = &sim.portal;
        auto mass = MakeMassFactory(portal);
        auto position = MakePositionFactory(portal);
        long long nextID = BODIES;
        for (int edit = 0; edit < EDITS; edit++) {
            const long long focusID = portal->FocusSystem()->ID();
            switch (edit % 6) {
            case 0:
                LockingCommand::Run(std::make_unique<SetSystemToCommand>(portal, BodyID(portal, edit)), portal, true);
                break;
            case 1:
                LockingCommand::Run(
                    std::make_unique<DeleteSystemCommand>(portal, focusID, BodyID(portal, edit + 1)), portal, true);
                break;
            case 2:
                LockingCommand::Run(
                    std::make_unique<NewSystemCommand>(portal, NewBody(nextID), ROOT_SYSTEM_ID), portal, true);
                nextID++;
                break;
            case 3:
                mass->GetCommand(DimValue(1e14 + edit, 1.0), true)->Execute();
                break;
            case 4:
                position->GetCommand(DimVector(edit, 1, 2, 1.0), true)->Execute();
                break;
            case 5:
                // Two steps back and one forward; the next edit discards the other for good.
                sim.chain.Undo();
                sim.chain.Undo();
                sim.chain.Redo();
                break;
            }
            // The first run shows how the memory grows; later ones reuse what it freed.
            if (firstRun && edit == 99)
                afterHundred = ResidentKiB();
            if (firstRun && edit == 999)
                afterThousand = ResidentKiB();
        }
        if (firstRun)
            atEnd = ResidentKiB();
        firstRun = false;
        commands = sim.chain.CountCommands();
        bodies = sim.portal.FocusEpoch()->RootSystem()->CountChildren();
        benchmark::DoNotOptimize(commands);
    }
    state.counters["edits/s"] = benchmark::Counter((double)EDITS, benchmark::Counter::kIsIterationInvariantRate);
    state.counters["chain"] = (double)commands;
    state.counters["bodies"] = (double)bodies;
    state.counters["rss@100 KiB"] = (double)afterHundred;
    state.counters["rss@1000 KiB"] = (double)afterThousand;
    state.counters["rss@end KiB"] = (double)atEnd;
    state.counters["peak rss KiB"] = (double)PeakResidentKiB();
}
// The chain's own limit, and for comparison one that keeps every edit.
BENCHMARK(BM_TenThousandEdits)->Arg(100)->Arg(EDITS)->Unit(benchmark::kMillisecond);

} // namespace
