// Message speed: flattening and unflattening a document-sized message that holds 10,000
// body archives, copying one archive out, and adding to and finding in a small message.

#include "platform/app/Message.h"

#include <benchmark/benchmark.h>

#include <vector>

namespace {

// Builds one large nested message from generated archives and times separately how it is written
// to bytes, read back and searched by index; a small flat message gives the cost without nesting.
// The document and its buffers are built before the timed loops, so only the message operations
// are measured.
constexpr int BODIES = 10000;

// An archive shaped like a body's: a dozen numbers, a name, colours and flags.
BMessage BodyArchive(int64 id)
{
    BMessage body('ARCV');
    body.AddInt64("ID", id);
    body.AddString("Body Name", "Planet X");
    body.AddDouble("r Uval", 1.496e11);
    body.AddDouble("v Uval", 1000);
    body.AddDouble("M Uval", 5.97e24);
    body.AddDouble("Rad Uval", 1000);
    uint8 colour[4] = { 200, 100, 50, 255 };
    body.AddData("Trail Color", B_RGB_COLOR_TYPE, colour, 4);
    body.AddData("Disc Color", B_RGB_COLOR_TYPE, colour, 4);
    body.AddBool("Trail On", true);
    body.AddBool("Disc On", true);
    body.AddInt64("Rel to", -2);
    // Adding under one name again appends to that field, so "r" and "v" each hold three values, at
    // index 0 to 2. With id 2 the "v" values are 29998, 59998 and 89998, so the numbers differ
    // from body to body.
    for (int axis = 0; axis < 3; axis++) {
        body.AddDouble("r", 1.5e11 * (axis + 1) + (double)id);
        body.AddDouble("v", 3e4 * (axis + 1) - (double)id);
    }
    body.AddDouble("Mass", 3.986e14);
    body.AddDouble("Radius", 6.371e6);
    body.AddString("class", "Body");
    return body;
}

BMessage Document()
{
    BMessage root('ARCV');
    root.AddInt64("ID", -3);
    for (int i = 0; i < BODIES; i++) {
        BMessage body = BodyArchive(i);
        // The message takes its own copy, so the local body may go at the end of each pass.
        root.AddMessage("Bodies", &body);
    }
    root.AddString("class", "CompositeSystem");
    return root;
}

void Flatten(benchmark::State& state)
{
    BMessage document = Document();
    std::vector<char> bytes((size_t)document.FlattenedSize());
    for (auto _ : state) {
        // The size is worked out again in every iteration, so its cost counts as part of
        // flattening; the buffer itself is allocated just once.
        ssize_t size = document.FlattenedSize();
        benchmark::DoNotOptimize(document.Flatten(bytes.data(), size));
        benchmark::ClobberMemory();
    }
    // Items are bodies, so one iteration counts as 10,000 and the rate reads per body, not per
    // document.
    state.SetItemsProcessed(state.iterations() * BODIES);
    state.SetBytesProcessed(state.iterations() * (int64)bytes.size());
    state.counters["bytes"] = (double)bytes.size();
}
BENCHMARK(Flatten)->Unit(benchmark::kMillisecond);

void Unflatten(benchmark::State& state)
{
    BMessage document = Document();
    std::vector<char> bytes((size_t)document.FlattenedSize());
    document.Flatten(bytes.data(), (ssize_t)bytes.size());
    for (auto _ : state) {
        // A fresh message each time, so building and destroying it is part of the time.
        BMessage read;
        if (read.Unflatten(bytes.data(), (ssize_t)bytes.size()) != B_OK)
            state.SkipWithError("unflatten failed");
        benchmark::DoNotOptimize(read);
    }
    state.SetItemsProcessed(state.iterations() * BODIES);
    state.SetBytesProcessed(state.iterations() * (int64)bytes.size());
}
BENCHMARK(Unflatten)->Unit(benchmark::kMillisecond);

// What a reader does for every body: copy its archive out and read its fields.
void FindEveryArchive(benchmark::State& state)
{
    BMessage document = Document();
    for (auto _ : state) {
        BMessage body;
        double sum = 0;
        // The loop ends when the index passes the last archive: 0 to 9999 are found, and 10000
        // returns an error.
        for (int32 i = 0; document.FindMessage("Bodies", i, &body) == B_OK; i++) {
            double mass = 0;
            body.FindDouble("Mass", &mass);
            sum += mass;
        }
        benchmark::DoNotOptimize(sum);
    }
    state.SetItemsProcessed(state.iterations() * BODIES);
}
BENCHMARK(FindEveryArchive)->Unit(benchmark::kMillisecond);

void AddAndFindSmall(benchmark::State& state)
{
    for (auto _ : state) {
        BMessage m('clsn');
        m.AddInt64("p", 1);
        m.AddInt64("q", 2);
        // Only the address is stored, so the message can hold a pointer to itself.
        m.AddPointer("Simulation", &m);
        m.AddString("New Sim Name", "Untitled");
        int64 p = 0;
        void* pointer = nullptr;
        const char* name = nullptr;
        m.FindInt64("p", &p);
        m.FindPointer("Simulation", &pointer);
        // The string is not copied out: name points into the message's own data and is valid only
        // while m lives.
        m.FindString("New Sim Name", &name);
        benchmark::DoNotOptimize(p);
        benchmark::DoNotOptimize(pointer);
        benchmark::DoNotOptimize(name);
    }
    // One item is a whole cycle of four adds and three finds.
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(AddAndFindSmall);

} // namespace
