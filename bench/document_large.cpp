// Saving and opening a large simulation as the program does, through the document file:
// a chain of 100 logged epochs, each holding the bodies of its moment. Saving archives the
// epochs and writes, syncs and renames the file; opening reads the file and builds the
// epochs. The counter read_peak_per_file_byte is the most heap that reading held at once
// (the message and the epochs) over the size of the file; the file itself is mapped, its
// pages those of the page cache that reading it in any way fills.
//
// The counters ending in _ms give each stage's share of the last iteration. A save is
// archive_ms (the epochs into a message) and write_document_ms (the whole of writing the
// file), which the same bytes, written again stage by stage, split into flatten_ms (the
// message into one buffer), write_ms (the buffer into a new file) and commit_ms (the sync,
// the rename and the folder's sync). An open is read_ms (mapping and unflattening) and
// build_ms (the epochs from the message), with map_ms, the first touch of every page of
// the mapping, measured apart. The folder is TMPDIR's, so that a run on /dev/shm shows the
// costs without a disk.

#include "document/DocumentEpochs.h"
#include "document/DocumentFile.h"
#include "model/Body.h"
#include "model/Epoch.h"
#include "model/EpochPortal.h"
#include "platform/storage/AtomicFile.h"
#include "platform/storage/File.h"
#include "platform/storage/FileMapping.h"

#include <benchmark/benchmark.h>

#include <atomic>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <malloc.h>
#include <memory>
#include <new>
#include <string>
#include <unistd.h>

namespace {

std::atomic<ptrdiff_t> heldBytes { 0 };
std::atomic<ptrdiff_t> peakBytes { 0 };

// Each thread counts on its own and adds its count to the shared one a megabyte at a
// time, so that threads that allocate side by side do not queue on one counter; the peak
// is then true to within a megabyte a thread.
constexpr ptrdiff_t COUNTED_STEP = 1 << 20;
thread_local ptrdiff_t unreported = 0;

void Held(ptrdiff_t bytes)
{
    unreported += bytes;
    if (unreported < COUNTED_STEP && unreported > -COUNTED_STEP)
        return;
    ptrdiff_t now = heldBytes.fetch_add(unreported) + unreported;
    unreported = 0;
    ptrdiff_t peak = peakBytes.load();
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
    Held(ptrdiff_t(malloc_usable_size(block)));
    return block;
}

void operator delete(void* block) noexcept
{
    if (block)
        Held(-ptrdiff_t(malloc_usable_size(block)));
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

// Milliseconds since it was made or last read.
class Stopwatch {
public:
    double Lap()
    {
        auto now = std::chrono::steady_clock::now();
        double ms = std::chrono::duration<double, std::milli>(now - start).count();
        start = now;
        return ms;
    }

private:
    std::chrono::steady_clock::time_point start = std::chrono::steady_clock::now();
};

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
    BMessage document;
    for (auto _ : state) {
        document.MakeEmpty();
        Stopwatch clock;
        portal.ReadLock();
        SetEpochs(&document, &portal, true);
        portal.ReadUnlock();
        state.counters["archive_ms"] = clock.Lap();
        if (WriteDocumentFile(path.c_str(), document) != B_OK)
            state.SkipWithError("the document was not written");
        state.counters["write_document_ms"] = clock.Lap();
    }
    state.counters["file_bytes"] = double(std::filesystem::file_size(path));

    Stopwatch clock;
    size_t size = size_t(document.FlattenedSize());
    std::unique_ptr<char[]> flat(new char[size]);
    document.Flatten(flat.get(), ssize_t(size));
    state.counters["flatten_ms"] = clock.Lap();
    AtomicFile file(path.c_str());
    file.Write(SAVE_FILE_MAGIC_TAG, SAVE_FILE_MAGIC_LENGTH);
    file.Write(flat.get(), size);
    state.counters["write_ms"] = clock.Lap();
    if (file.Commit() != B_OK)
        state.SkipWithError("the flattened document was not written");
    state.counters["commit_ms"] = clock.Lap();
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
    ptrdiff_t worstPeak = 0;
    for (auto _ : state) {
        ptrdiff_t before = heldBytes.load();
        peakBytes.store(before);
        {
            Stopwatch clock;
            BMessage document;
            if (ReadDocumentFile(path.c_str(), &document) != B_OK)
                state.SkipWithError("the document did not read");
            state.counters["read_ms"] = clock.Lap();
            Epoch container;
            EpochPortal portal(nullptr, &container);
            BodyNaming naming;
            portal.WriteLock();
            TakeEpochs(&document, &portal, &naming);
            portal.WriteUnlock();
            state.counters["build_ms"] = clock.Lap();
            benchmark::DoNotOptimize(portal.FocusEpoch());
            worstPeak = std::max(worstPeak, peakBytes.load() - before);
            state.PauseTiming();
        }
        state.ResumeTiming();
    }
    state.counters["file_bytes"] = fileBytes;
    state.counters["read_peak_per_file_byte"] = double(worstPeak) / fileBytes;

    Stopwatch clock;
    {
        BFile file(path.c_str(), B_READ_ONLY);
        FileMapping mapping(file, size_t(fileBytes));
        long sum = 0;
        for (size_t at = 0; at < mapping.Size(); at += 4096)
            sum += mapping.Data()[at];
        benchmark::DoNotOptimize(sum);
    }
    state.counters["map_ms"] = clock.Lap();
    std::filesystem::remove(path);
}

} // namespace

// 100 bodies in each epoch make 10,000 bodies in the document; 1,000 in each show how the
// times grow; 10,000 in each, a file of about 480 MB, is the largest case, measured once.
BENCHMARK(SaveLargeDocument)->Arg(100)->Arg(1000)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(OpenLargeDocument)->Arg(100)->Arg(1000)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(SaveLargeDocument)->Arg(10000)->Iterations(1)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(OpenLargeDocument)->Arg(10000)->Iterations(1)->Unit(benchmark::kMillisecond)->UseRealTime();
