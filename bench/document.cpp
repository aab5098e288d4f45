// Saving and reading a document whose epochs form one long chain, as every Go of a long
// session adds one more. Reading builds the epochs one by one and joins them from the
// bottom up, so its memory grows with the document; its time still grows with the square
// of the chain, since a nested message is only ever handed out as a copy.

#include "document/DocumentEpochs.h"
#include "document/DocumentFile.h"
#include "model/Body.h"
#include "model/Epoch.h"
#include "model/EpochPortal.h"

#include <benchmark/benchmark.h>

#include <string>

namespace {

constexpr long BODIES_PER_EPOCH = 50;

// A chain of `length` epochs, each the child of the one before, the last focused.
void BuildChain(Epoch* container, EpochPortal* portal, long length)
{
    AbEpoch* parent = container;
    for (long e = 0; e < length; e++) {
        auto* epoch = new Epoch;
        for (long b = 0; b < BODIES_PER_EPOCH; b++) {
            auto* body = new Body("Body", b, { 1, 2, 3, 255 }, { 4, 5, 6, 255 }, ORIGIN_SYSTEM_ID);
            body->SetM(double(b + 1));
            epoch->RootSystem()->AddChild(body);
        }
        parent->AddChild(epoch);
        parent = epoch;
    }
    portal->SetEpochTo(parent);
}

std::string Saved(EpochPortal* portal)
{
    BMessage document;
    SetEpochs(&document, portal, true);
    std::string bytes(size_t(document.FlattenedSize()), '\0');
    document.Flatten(bytes.data(), ssize_t(bytes.size()));
    return SAVE_FILE_MAGIC_TAG + bytes;
}

void SaveChain(benchmark::State& state)
{
    Epoch container;
    EpochPortal portal(nullptr, &container);
    BuildChain(&container, &portal, state.range(0));
    for (auto _ : state)
        benchmark::DoNotOptimize(Saved(&portal));
    state.SetItemsProcessed(state.iterations() * state.range(0));
}

void ReadChain(benchmark::State& state)
{
    std::string bytes;
    {
        Epoch container;
        EpochPortal portal(nullptr, &container);
        BuildChain(&container, &portal, state.range(0));
        bytes = Saved(&portal);
    }
    state.counters["bytes"] = double(bytes.size());
    for (auto _ : state) {
        BMessage document;
        ReadDocument(bytes.data(), bytes.size(), &document);
        Epoch container;
        EpochPortal portal(nullptr, &container);
        BodyNaming naming;
        FindEpochs(&document, &portal, &naming);
        benchmark::DoNotOptimize(portal.FocusEpoch());
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
}

} // namespace

BENCHMARK(SaveChain)->Arg(10)->Arg(100)->Arg(400)->Unit(benchmark::kMillisecond);
BENCHMARK(ReadChain)->Arg(10)->Arg(100)->Arg(400)->Unit(benchmark::kMillisecond);
