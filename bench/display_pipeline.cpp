// The whole pipeline: a calculator paced at the default 80 updates a second and one
// projection display window on the headless server, for the two-body template and for
// 1,000 bodies. Reported per run of a few seconds: the frames the display drew each second
// and the share of one core its drawing thread used.

#include "display/DisplayFactory.h"
#include "display/ProjectionDisplay.h"
#include "engine/TaylorCalculator.h"
#include "model/Body.h"
#include "model/Epoch.h"
#include "model/EpochPortal.h"
#include "platform/app/Looper.h"
#include "platform/server/headless/HeadlessServer.h"

#include <benchmark/benchmark.h>

#include <chrono>
#include <cmath>
#include <dirent.h>
#include <fstream>
#include <random>
#include <sstream>
#include <string>
#include <thread>
#include <unistd.h>

namespace {

constexpr double SUN_GM = 1.3271244e20;
constexpr double AU = 149597870660.0;

Body* MakeBody(long long id, double gm, ThreeVector r, ThreeVector v, double radius)
{
    auto* body = new Body("b", id, make_color(255, 51, 30), make_color(30, 255, 225), ORIGIN_SYSTEM_ID);
    body->SetM(gm);
    body->SetRadius(radius);
    body->SetPosition(r);
    body->SetVelocity(v);
    return body;
}

// A star and massless bodies on circular orbits between 0.5 and 2 AU: the calculator then
// delivers far more than the display can draw, which is what this measures.
void AddBodies(AbEpoch* epoch, int32 count)
{
    epoch->RootSystem()->AddChild(MakeBody(0, SUN_GM, {}, {}, 6.96e8));
    if (count == 2) {
        epoch->RootSystem()->AddChild(
            MakeBody(1, 398600448000000.0, { 2 * AU, 0, 0 }, { 3000.0, 14000.0, -4000.0 }, 6378137.0));
        return;
    }
    std::mt19937 random(3);
    std::uniform_real_distribution<double> distance(0.5 * AU, 2 * AU), phase(0, 6.2832);
    for (int32 b = 1; b < count; b++) {
        double r = distance(random), a = phase(random), speed = std::sqrt(SUN_GM / r);
        epoch->RootSystem()->AddChild(MakeBody(b, 0, { r * std::cos(a), r * std::sin(a), 0 },
            { -speed * std::sin(a), speed * std::cos(a), 0 }, 6378137.0));
    }
}

// User and system time of the process's thread of that name, in seconds.
double ThreadSeconds(const std::string& name)
{
    double seconds = 0;
    DIR* tasks = opendir("/proc/self/task");
    while (dirent* task = tasks ? readdir(tasks) : nullptr) {
        std::string folder = std::string("/proc/self/task/") + task->d_name;
        std::string comm;
        std::getline(std::ifstream(folder + "/comm"), comm);
        if (comm != name)
            continue;
        std::string stat;
        std::getline(std::ifstream(folder + "/stat"), stat);
        // After the name in parentheses: fields 3 onward; utime and stime are 14 and 15.
        std::istringstream fields(stat.substr(stat.rfind(')') + 2));
        std::string field;
        double ticks = 0;
        for (int i = 3; i <= 15 && fields >> field; i++)
            ticks += i >= 14 ? std::stod(field) : 0;
        seconds += ticks / double(sysconf(_SC_CLK_TCK));
    }
    if (tasks)
        closedir(tasks);
    return seconds;
}

class Owner : public BLooper {
public:
    Owner()
        : BLooper("simulation")
    {
    }
};

void BM_DisplayPipeline(benchmark::State& state)
{
    HeadlessServer server { { BRect(0, 0, 1279, 1023) } };
    set_window_server(&server);
    Epoch container;
    auto* epoch = new Epoch;
    container.AddChild(epoch);
    EpochPortal portal(nullptr, &container);
    portal.SetEpochTo(epoch);
    AddBodies(epoch, int32(state.range(0)));
    auto* owner = new Owner;
    std::vector<CalculatorDisplay*> displays;
    auto calculator = std::make_unique<TaylorCalculator>(&portal, &displays, owner);
    portal.SetCalculator(calculator.get());
    Display* display = make_display(PROJECTION_DISPLAY_TYPE, nullptr, &portal, calculator.get(), BMessenger(owner));
    display->Open("Bench");
    // Pacing settles the batch size within a few of its one-second windows.
    calculator->UnPause();
    std::this_thread::sleep_for(std::chrono::seconds(3));
    calculator->Pause();

    double frames = 0, drawing = 0, seconds = 0;
    for (auto _ : state) {
        int64 drawnBefore = display->BatchesDrawn();
        double cpuBefore = ThreadSeconds("Display Thread");
        auto start = std::chrono::steady_clock::now();
        calculator->UnPause();
        std::this_thread::sleep_for(std::chrono::seconds(4));
        calculator->Pause();
        double wall = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        state.SetIterationTime(wall);
        frames += double(display->BatchesDrawn() - drawnBefore);
        drawing += ThreadSeconds("Display Thread") - cpuBefore;
        seconds += wall;
    }
    state.counters["frames_per_s"] = frames / seconds;
    state.counters["display_thread_core_share"] = drawing / seconds;
    state.counters["reports_per_draw"] = calculator->ReportsPerDraw();
    display->Close();
    portal.SetCalculator(nullptr);
    calculator.reset();
    owner->Quit();
    set_window_server(nullptr);
}
BENCHMARK(BM_DisplayPipeline)->Arg(2)->Arg(1000)->UseManualTime()->Iterations(2)->Unit(benchmark::kSecond);

} // namespace
