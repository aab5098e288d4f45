#pragma once

// A simulation window on a headless server, built from the new-simulation template by its
// build chain. The chain passes through a relay looper that does what the application does
// with it, and keeps what the window asks of the application.

#include "unit/interface/WindowFixture.h"

#include "app/SimApp.h"
#include "app/Simulation.h"
#include "app/SimulationRelay.h"
#include "model/AbEpoch.h"
#include "model/EpochPortal.h"
#include "model/MassSystem.h"
#include "platform/app/Looper.h"

#include <mutex>

class ChainRelay : public BLooper {
public:
    ChainRelay()
        : BLooper("chain relay")
    {
    }
    void MessageReceived(BMessage* message) override
    {
        if (message->what == SIMULATION_SHOWN) {
            shown++;
            return;
        }
        // Kept before it is relayed: once the window is deleted, a test may look.
        if (!IsChainStep(message->what)) {
            std::lock_guard<std::mutex> hold(lock);
            received.push_back(*message);
        }
        relay_simulation_message(message);
    }
    // How many times a window told that it had shown itself.
    std::atomic<int> shown { 0 };
    std::vector<BMessage> Received()
    {
        std::lock_guard<std::mutex> hold(lock);
        return received;
    }

private:
    static bool IsChainStep(uint32 what)
    {
        for (uint32 step :
            { BUILD_MENU_BAR, BUILD_ROOT_VIEW, BUILD_BODY_SETTINGS, BUILD_GLOBAL_CONTROLS, ARRANGE_WINDOW, BUILD_DONE })
            if (what == step)
                return true;
        return false;
    }

    std::mutex lock;
    std::vector<BMessage> received;
};

// Counts the repaints and the flags they were given.
class CountingSimulation : public Simulation {
public:
    using Simulation::Simulation;
    void Redisplay(long flags) override
    {
        repaints++;
        repaintedFlags |= flags;
        Simulation::Redisplay(flags);
    }
    std::atomic<int> repaints { 0 };
    std::atomic<long> repaintedFlags { 0 };
};

class SimulationTest : public WindowTest {
protected:
    SimulationTest()
    {
        relay = new ChainRelay();
        relay->Run();
    }
    ~SimulationTest() override
    {
        if (simulation && !closed) {
            simulation->Lock();
            simulation->Quit();
        }
        relay->Lock();
        relay->Quit();
    }

    // Opens the template and waits until the window is built and shown.
    CountingSimulation* OpenTemplate()
    {
        simulation = new CountingSimulation(BRect(40, 40, 240, 240), relay);
        entry_ref folder;
        simulation->Init(new BMessage(app.NewSimTemplate()), folder, nullptr, true);
        EXPECT_TRUE(SpinUntil([&] { return simulation->ControlsBuilt(); }));
        Settle();
        return simulation;
    }

    // Posts to the window and waits until it has handled that and what followed.
    void Post(uint32 what)
    {
        BMessage message(what);
        Post(&message);
    }
    void Post(BMessage* message)
    {
        simulation->PostMessage(message);
        Settle();
    }
    void Settle() { ASSERT_TRUE(InputRobot::WaitIdle(simulation)); }

    template <typename V>
    V* View(const char* name)
    {
        simulation->Lock();
        auto* view = dynamic_cast<V*>(simulation->FindView(name));
        simulation->Unlock();
        EXPECT_NE(view, nullptr) << name;
        return view;
    }

    EpochPortal* Portal() { return simulation->Portal(); }
    AbEpoch* Focus() { return Portal()->FocusEpoch(); }
    long CountBodies()
    {
        Settle();
        return CountBodiesNow();
    }
    // Under the epoch lock, so that it may be asked while the simulation runs.
    long CountBodiesNow()
    {
        if (!Portal()->ReadLock())
            return -1;
        long count = Focus()->RootSystem()->CountChildren();
        Portal()->ReadUnlock();
        return count;
    }
    MassSystem* Body(long long id) { return Focus()->RootSystem()->SystemFromID(id); }

    // Waits until the window has closed itself through the relay.
    bool WaitClosed()
    {
        closed = SpinUntil([&] { return !any_simulation_open(); });
        return closed;
    }

    SimApp app;
    ChainRelay* relay;
    CountingSimulation* simulation = nullptr;
    bool closed = false;
};
