// Number text is made on every repaint of the boxes: print_double for one value, and
// re-showing a vector box (reading the model's vector through its factory, choosing the
// unit, formatting and showing three numbers), each per value shown, with the body at rest
// and moving.

#include "Interface Widgets/VectorBox.h"
#include "app/SimApp.h"
#include "commands/EditFactories.h"
#include "commands/UndoChain.h"
#include "model/Body.h"
#include "model/Epoch.h"
#include "model/EpochPortal.h"
#include "model/NumberText.h"
#include "platform/interface/Window.h"
#include "platform/server/headless/HeadlessServer.h"

#include <benchmark/benchmark.h>

#include <array>

namespace {

void PrintDouble(benchmark::State& state)
{
    const std::array<double, 8> values
        = { 1.0, 1.4959787066e11, -0.000123456789, 29780.5, 6.672e-11, 1234567.0, 0.5, -9.87654321e-20 };
    size_t i = 0;
    for (auto _ : state) {
        benchmark::DoNotOptimize(print_double(values[i], 6, -3, 5));
        i = (i + 1) % values.size();
    }
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(PrintDouble);

void VectorBoxRedisplay(benchmark::State& state)
{
    HeadlessServer server({ BRect(0, 0, 799, 599) });
    set_window_server(&server);
    {
        SimApp app;
        Epoch container;
        UndoChain chain;
        EpochPortal portal(&chain, &container);
        auto* epoch = new Epoch;
        container.AddChild(epoch);
        auto* body = new Body("Body", 1, { 1, 2, 3, 255 }, { 4, 5, 6, 255 }, ORIGIN_SYSTEM_ID);
        body->SetPosition(ThreeVector(1.5e11, -2.5e10, 3.0e9));
        body->SetPositionUval(1.4959787066e11);
        epoch->RootSystem()->AddChild(body);
        portal.SetEpochTo(epoch);

        static const char* const labels[3] = { "X:", "Y:", "Z:" };
        auto* window = new BWindow(BRect(0, 0, 399, 199), "Bench", B_TITLED_WINDOW, 0);
        auto* box = new VectorBox(
            "position", "Position", labels, app.DistanceUnitMenuArchive(), MakePositionFactory(&portal).release());
        window->AddChild(box);
        window->Lock();
        // Every other showing reads a moved body, as while the simulation runs.
        bool moved = state.range(0) != 0;
        long count = 0;
        for (auto _ : state) {
            if (moved) {
                double step = (double)(++count % 1000) * 1e6;
                body->SetPosition(ThreeVector(1.5e11 + step, -2.5e10 - step, 3.0e9 + step));
            }
            box->Redisplay();
        }
        window->Quit();
    }
    set_window_server(nullptr);
    state.SetItemsProcessed(state.iterations() * 3);
}
BENCHMARK(VectorBoxRedisplay)->ArgName("moved")->Arg(0)->Arg(1);

} // namespace
