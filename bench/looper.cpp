// Messages per second through a looper: a small message posted from one thread and handled
// on the looper's thread, and a synchronous round trip.

#include "platform/app/Looper.h"
#include "platform/app/Message.h"
#include "platform/app/Messenger.h"

#include <benchmark/benchmark.h>

#include <atomic>

namespace {

// Two benchmarks drive a looper running on its own thread. One posts 'tick' messages and then
// waits until the atomic count of handled messages reaches the number posted; the other sends a
// 'ping' and blocks until the 'pong' comes back. The loopers are made with new because Quit,
// called with the lock held, deletes them.
class Counter : public BLooper {
public:
    Counter()
        : BLooper("counter", B_NORMAL_PRIORITY, 100000)
    {
    }
    void MessageReceived(BMessage* message) override
    {
        if (message->what == 'ping') {
            BMessage reply('pong');
            message->SendReply(&reply);
        }
        handled.fetch_add(1, std::memory_order_relaxed);
    }
    std::atomic<int64> handled { 0 };
};

void PostAndHandle(benchmark::State& state)
{
    auto* looper = new Counter();
    looper->Run();
    BMessage message('tick');
    message.AddInt32("n", 1);
    message.AddDouble("t", 2.5);
    int64 posted = 0;
    for (auto _ : state) {
        // A full port makes the post fail, so it is retried. Only accepted messages are counted in
        // posted; counting a refused one would leave the wait below without an end.
        while (looper->PostMessage(&message) != B_OK)
            snooze(10);
        posted++;
    }
    while (looper->handled.load() < posted)
        snooze(10);
    state.SetItemsProcessed(posted);
    looper->Lock();
    looper->Quit();
}
BENCHMARK(PostAndHandle)->UseRealTime();

void SynchronousRoundTrip(benchmark::State& state)
{
    auto* looper = new Counter();
    looper->Run();
    BMessenger messenger(nullptr, looper);
    BMessage ping('ping');
    BMessage reply;
    for (auto _ : state)
        messenger.SendMessage(&ping, &reply);
    state.SetItemsProcessed(state.iterations());
    looper->Lock();
    looper->Quit();
}
BENCHMARK(SynchronousRoundTrip)->UseRealTime();

} // namespace
