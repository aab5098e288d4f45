// The model's costs that grow with the number of bodies: saving an epoch (archive and
// flatten), reading one back (unflatten and rebuild), and listing the bodies in mass order,
// which the calculator does on every restart.

#include "model/Body.h"
#include "model/CompositeSystem.h"
#include "model/Epoch.h"
#include "model/EpochPortal.h"
#include "platform/app/Message.h"

#include <benchmark/benchmark.h>

#include <string>

namespace {

// An epoch whose root holds n bodies, every tenth of them in a composite of its own, added
// in descending ID order so that reading has to sort them.
Epoch* EpochWithBodies(long n)
{
    auto* epoch = new Epoch;
    for (long i = n; i > 0; i--) {
        auto* body = new Body("Body", 2 * i, { 1, 2, 3, 255 }, { 4, 5, 6, 255 }, ORIGIN_SYSTEM_ID);
        body->SetM((double)(i % 17));
        body->SetPosition({ (double)i, 2.0 * i, 3.0 * i });
        MassSystem* parent = epoch->RootSystem();
        if (i % 10 == 0) {
            parent = new CompositeSystem("Group", 2 * i + 1, {}, {}, ORIGIN_SYSTEM_ID);
            epoch->RootSystem()->AddChild(parent);
        }
        parent->AddChild(body);
    }
    return epoch;
}

std::string Flattened(const AbEpoch& epoch)
{
    BMessage archive;
    epoch.Archive(&archive, true);
    std::string bytes((size_t)archive.FlattenedSize(), '\0');
    archive.Flatten(bytes.data(), (ssize_t)bytes.size());
    return bytes;
}

void SaveEpoch(benchmark::State& state)
{
    std::unique_ptr<Epoch> epoch(EpochWithBodies(state.range(0)));
    for (auto _ : state)
        benchmark::DoNotOptimize(Flattened(*epoch));
    state.SetItemsProcessed(state.iterations() * state.range(0));
}

void ReadEpoch(benchmark::State& state)
{
    std::unique_ptr<Epoch> epoch(EpochWithBodies(state.range(0)));
    std::string bytes = Flattened(*epoch);
    state.counters["bytes"] = (double)bytes.size();
    for (auto _ : state) {
        BMessage archive;
        archive.Unflatten(bytes.data(), (ssize_t)bytes.size());
        std::unique_ptr<BArchivable> read(instantiate_object(&archive));
        benchmark::DoNotOptimize(read.get());
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
}

void BodiesInMassOrder(benchmark::State& state)
{
    std::unique_ptr<Epoch> epoch(EpochWithBodies(state.range(0)));
    EpochPortal portal(nullptr, epoch.get());
    portal.SetEpochTo(epoch.get());
    for (auto _ : state)
        benchmark::DoNotOptimize(portal.BodiesInMassOrder());
    state.SetItemsProcessed(state.iterations() * state.range(0));
}

} // namespace

BENCHMARK(SaveEpoch)->Arg(100)->Arg(10000);
BENCHMARK(ReadEpoch)->Arg(100)->Arg(10000);
BENCHMARK(BodiesInMassOrder)->Arg(100)->Arg(10000);
