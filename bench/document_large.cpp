// Saving and opening a large simulation as the program does, through the document file:
// a chain of 100 logged epochs, each holding the bodies of its moment. Saving archives the
// epochs and writes, syncs and renames the file; opening reads the file and builds the
// epochs. The counter read_peak_per_file_byte is the most heap that reading held at once
// (the message and the epochs) over the size of the file; the file itself is mapped, its
// pages those of the page cache that reading it in any way fills.

#include "document/DocumentEpochs.h"
#include "document/DocumentFile.h"
#include "model/Body.h"
#include "model/Epoch.h"
#include "model/EpochPortal.h"

#include <benchmark/benchmark.h>

#include <atomic>
#include <cstdlib>
#include <filesystem>
#include <malloc.h>
#include <new>
#include <string>
#include <unistd.h>

namespace {

std::atomic<size_t> heldBytes { 0 };
std::atomic<size_t> peakBytes { 0 };

void Held(size_t bytes)
{
    size_t now = heldBytes.fetch_add(bytes) + bytes;
    size_t peak = peakBytes.load();
    while (now > peak && !peakBytes.compare_exchange_weak(peak, now)) { }
}

} // namespace

// Every allocation is counted: the global forms come from malloc and go back to free,
// which the compiler cannot see pair up.
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"

void* operator new(size_t size)
{
    void* block = std::malloc(size ? size : 1);
    if (!block)
        throw std::bad_alloc();
    Held(malloc_usable_size(block));
    return block;
}

void operator delete(void* block) noexcept
{
    if (block)
        heldBytes.fetch_sub(malloc_usable_size(block));
    std::free(block);
}

void operator delete(void* block, size_t) noexcept
{
    operator delete(block);
}

namespace {

constexpr long EPOCHS = 100;

// A chain of EPOCHS epochs, each the child of the one before and each with `bodies`
// bodies, the last focused.
void BuildChain(Epoch* container, EpochPortal* portal, long bodies)
{
    AbEpoch* parent = container;
    for (long e = 0; e < EPOCHS; e++) {
        auto* epoch = new Epoch;
        for (long b = 0; b < bodies; b++) {
            auto* body = new Body("Body", b, { 1, 2, 3, 255 }, { 4, 5, 6, 255 }, ORIGIN_SYSTEM_ID);
            body->SetM(double(b + 1));
            body->SetPosition(ThreeVector(double(b), double(e), 0.5));
            body->SetVelocity(ThreeVector(0.25, double(b), double(e)));
            epoch->RootSystem()->AddChild(body);
        }
        parent->AddChild(epoch);
        parent = epoch;
    }
    portal->SetEpochTo(parent);
}

std::string DocumentPath()
{
    return (std::filesystem::temp_directory_path() / ("orvane-bench-" + std::to_string(getpid()) + ".orvane")).string();
}

void SaveLargeDocument(benchmark::State& state)
{
    Epoch container;
    EpochPortal portal(nullptr, &container);
    BuildChain(&container, &portal, state.range(0));
    std::string path = DocumentPath();
    for (auto _ : state) {
        BMessage document;
        portal.ReadLock();
        SetEpochs(&document, &portal, true);
        portal.ReadUnlock();
        if (WriteDocumentFile(path.c_str(), document) != B_OK)
            state.SkipWithError("the document was not written");
    }
    state.counters["file_bytes"] = double(std::filesystem::file_size(path));
    std::filesystem::remove(path);
}

void OpenLargeDocument(benchmark::State& state)
{
    std::string path = DocumentPath();
    {
        Epoch container;
        EpochPortal portal(nullptr, &container);
        BuildChain(&container, &portal, state.range(0));
        BMessage document;
        SetEpochs(&document, &portal, true);
        if (WriteDocumentFile(path.c_str(), document) != B_OK)
            state.SkipWithError("the document was not written");
    }
    double fileBytes = double(std::filesystem::file_size(path));
    size_t worstPeak = 0;
    for (auto _ : state) {
        size_t before = heldBytes.load();
        peakBytes.store(before);
        {
            BMessage document;
            ReadDocumentFile(path.c_str(), &document);
            Epoch container;
            EpochPortal portal(nullptr, &container);
            BodyNaming naming;
            portal.WriteLock();
            TakeEpochs(&document, &portal, &naming);
            portal.WriteUnlock();
            benchmark::DoNotOptimize(portal.FocusEpoch());
            worstPeak = std::max(worstPeak, peakBytes.load() - before);
            state.PauseTiming();
        }
        state.ResumeTiming();
    }
    state.counters["file_bytes"] = fileBytes;
    state.counters["read_peak_per_file_byte"] = double(worstPeak) / fileBytes;
    std::filesystem::remove(path);
}

} // namespace

// 100 bodies in each epoch make 10,000 bodies in the document; 1,000 in each show how the
// times grow; 10,000 in each, a file of about 480 MB, is the largest case, measured once.
BENCHMARK(SaveLargeDocument)->Arg(100)->Arg(1000)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(OpenLargeDocument)->Arg(100)->Arg(1000)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(SaveLargeDocument)->Arg(10000)->Iterations(1)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(OpenLargeDocument)->Arg(10000)->Iterations(1)->Unit(benchmark::kMillisecond)->UseRealTime();
