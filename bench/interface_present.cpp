// The window server on SDL (run it under scripts/with-display): from Invalidate of a full
// 1000x800 view to the frame presented, and the round trip of a wake-up from a window's
// side to the server's thread and back. Without a display both are skipped.

#include "platform/interface/View.h"
#include "platform/interface/Window.h"
#include "platform/server/WindowServer.h"
#include "platform/server/sdl/SdlServer.h"

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <memory>
#include <thread>

namespace {

class FilledView : public BView {
public:
    explicit FilledView(BRect frame)
        : BView(frame, "filled", B_FOLLOW_ALL, B_WILL_DRAW)
    {
        SetViewColor(0, 0, 0);
    }
    void Draw(BRect update) override
    {
        // A different picture each time, so that every frame really changes.
        shade += 16;
        SetHighColor(shade, 255 - shade, 128);
        FillRect(update.InsetByCopy(100, 100));
        SetHighColor(255, 255, 255);
        StrokeEllipse(update.InsetByCopy(200, 200));
    }

private:
    uint8 shade = 0;
};

// The server's loop runs on a thread of its own here, as the main thread runs the benchmarks.
struct Display {
    std::unique_ptr<WindowServer> server = make_sdl_server();
    std::thread loop;
    BWindow* window = nullptr;
    FilledView* view = nullptr;

    Display()
    {
        set_window_server(server.get());
        loop = std::thread([this] { run_server_loop(server.get()); });
        window = new BWindow(BRect(40, 40, 1039, 839), "Present benchmark", B_TITLED_WINDOW, B_NOT_RESIZABLE);
        view = new FilledView(window->Bounds());
        window->AddChild(view);
        window->Show();
        window->Lock();
        window->UpdateIfNeeded();
        window->Sync();
        window->Unlock();
    }
    ~Display()
    {
        window->Lock();
        window->Quit();
        stop_server_loop(server.get());
        // Xlib ends the process from the server's thread when the display goes away.
        if (loop.get_id() == std::this_thread::get_id())
            loop.detach();
        else
            loop.join();
        set_window_server(nullptr);
    }
};

Display* SharedDisplay(benchmark::State& state)
{
    if (std::getenv("DISPLAY") == nullptr) {
        state.SkipWithError("no DISPLAY: run under scripts/with-display");
        return nullptr;
    }
    static Display display;
    return &display;
}

// One frame: with redraw, the whole view is invalidated, drawn and presented; without,
// only the round trip to the server's thread is left.
void Frames(benchmark::State& state, bool redraw)
{
    Display* display = SharedDisplay(state);
    if (!display)
        return;
    BWindow* window = display->window;
    for (auto _ : state) {
        window->Lock();
        if (redraw) {
            display->view->Invalidate();
            window->UpdateIfNeeded();
        }
        window->Sync();
        window->Unlock();
    }
}

void BM_InvalidateToPresented(benchmark::State& state)
{
    Frames(state, true);
}
BENCHMARK(BM_InvalidateToPresented)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_ServerRoundTrip(benchmark::State& state)
{
    Frames(state, false);
}
BENCHMARK(BM_ServerRoundTrip)->Unit(benchmark::kMicrosecond)->UseRealTime();

} // namespace
