// Opens arbitrary bytes as the application opens a document file: written to a file on
// disk, read through the file kit, and shown in a simulation window on the headless
// server with its displays and auxiliary windows. Nothing may crash, read out of bounds,
// take memory without bound or hang: whatever opens must end in a built, shown window,
// and closing it must take every window and thread it started away.

#include "app/OpenedDocument.h"
#include "app/SimApp.h"
#include "app/Simulation.h"
#include "app/SimulationRelay.h"
#include "platform/app/Looper.h"
#include "platform/interface/Window.h"
#include "platform/server/headless/HeadlessServer.h"
#include "platform/storage/Entry.h"
#include "platform/storage/Resources.h"
#include "support/SpinUntil.h"
#include "support/TempFolder.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>

namespace {

// Does with the window's build steps what the application does.
class Relay : public BLooper {
public:
    Relay()
        : BLooper("relay")
    {
    }
    void MessageReceived(BMessage* message) override { relay_simulation_message(message); }
};

// One headless server, application and relay for the whole run.
struct Desktop {
    Desktop()
    {
        set_window_server(&server);
        relay->Run();
    }

    HeadlessServer server { { BRect(0, 0, 1023, 767) } };
    BResources resources { embedded_resources() };
    SimApp app { &resources };
    Relay* relay = new Relay;
    TempFolder folder;
    std::string path = folder / "fuzzed.orvane";
};

// The threads of the process: a window's looper and drawing threads free what they keep
// for themselves only as they end, after the window has gone from the server.
size_t CountThreads()
{
    return size_t(std::distance(std::filesystem::directory_iterator("/proc/self/task"), {}));
}

bool Shown(Simulation* simulation)
{
    simulation->Lock();
    bool shown = simulation->ControlsBuilt() && !simulation->IsHidden();
    simulation->Unlock();
    return shown;
}

} // namespace

// Fontconfig keeps what the first text drawn in a window's thread loads for the life of
// the process: the leak check after each input must not take it for ours.
extern "C" const char* __lsan_default_suppressions()
{
    return "leak:libfontconfig.so\n";
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static Desktop* desktop = new Desktop;
    {
        std::ofstream file(desktop->path, std::ios::binary | std::ios::trunc);
        file.write(reinterpret_cast<const char*>(data), std::streamsize(size));
    }
    entry_ref ref;
    if (BEntry(desktop->path.c_str()).GetRef(&ref) != B_OK)
        std::abort();
    OpenedDocument opened;
    if (opened.Read(ref, std::nullopt) != B_OK)
        return 0;

    size_t threads = CountThreads();
    auto* simulation = new Simulation(BRect(40, 40, 240, 240), desktop->relay);
    simulation->Init(new BMessage(std::move(opened.document)), opened.directory, opened.name.c_str(), false);
    if (!SpinUntil([&] { return Shown(simulation); }))
        std::abort();
    simulation->Lock();
    simulation->Quit();
    if (!SpinUntil([&] { return desktop->server.CountWindows() == 0 && CountThreads() <= threads; }))
        std::abort();
    return 0;
}
