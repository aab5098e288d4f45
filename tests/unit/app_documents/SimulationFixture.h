/*
 * Builds simulations from documents, feeds them messages and reads their bodies back, for tests of
 * saving and opening. Open gives a simulation a copy of the document and returns once its controls
 * are built; Handle then sends a message and waits for it to be done. What a simulation reports
 * goes to the relay on another thread, where problems are collected under a mutex and the rest is
 * passed on as in the application. The relay has to outlive the simulations, which keep sending to
 * it.
 */
#pragma once

// A simulation window built headless from a document, and the relay that does with its
// messages what the application does.

#include "unit/interface/WindowFixture.h"

#include "Interface Widgets/TextViewBox.h"
#include "app/MessageWindow.h"
#include "app/OpenedDocument.h"
#include "app/SimApp.h"
#include "app/Simulation.h"
#include "app/SimulationRelay.h"
#include "document/DocumentEpochs.h"
#include "document/DocumentFields.h"
#include "document/DocumentFile.h"
#include "model/AbEpoch.h"
#include "model/EpochPortal.h"
#include "model/MassSystem.h"
#include "platform/app/AppDefs.h"
#include "platform/app/Looper.h"
#include "platform/app/Messenger.h"
#include "platform/interface/text/TextView.h"
#include "platform/storage/Entry.h"
#include "platform/storage/Path.h"
#include "support/Locked.h"
#include "support/TempFolder.h"

#include <cstring>
#include <filesystem>
#include <mutex>
#include <random>
#include <string>
#include <vector>

inline constexpr uint32 DOCUMENT_PROBLEM = 'dprb';

// Does with the windows' messages what the application does, and keeps the notices they
// ask for.
class Relay : public BLooper {
public:
    Relay()
        : BLooper("relay")
    {
    }
    void MessageReceived(BMessage* message) override
    {
        if (message->what == DOCUMENT_PROBLEM) {
            // Stays empty if the message has no text, so the problem is still recorded and a test
            // that expects none fails.
            const char* text = "";
            message->FindString("Text", &text);
            std::lock_guard<std::mutex> hold(lock);
            problems.push_back(text);
            return;
        }
        relay_simulation_message(message);
    }
    // Returns a copy, because the relay's thread may add to the list while the test reads it.
    std::vector<std::string> Problems()
    {
        std::lock_guard<std::mutex> hold(lock);
        return problems;
    }

private:
    std::mutex lock;
    std::vector<std::string> problems;
};

// A body's state as it reads back, bit for bit.
struct BodyState {
    long long id;
    std::string name;
    ThreeVector r, v;
    double m;

    // Comparing bytes is stricter than ==: 0.0 and -0.0 differ, while a NaN equals the same NaN. A
    // rounding in the last bit on the way through a file is therefore noticed.
    bool operator==(const BodyState& o) const
    {
        return id == o.id && name == o.name && std::memcmp(&r, &o.r, sizeof r) == 0
            && std::memcmp(&v, &o.v, sizeof v) == 0 && std::memcmp(&m, &o.m, sizeof m) == 0;
    }
};

class SimulationSave : public WindowTest {
protected:
    SimulationSave() { relay->Run(); }
    // Simulations quit before the relay they report to. The wait then lets the windows disappear
    // before the folder and the application are destroyed as members.
    ~SimulationSave() override
    {
        for (Simulation* simulation : simulations) {
            simulation->Lock();
            simulation->Quit();
        }
        relay->Lock();
        relay->Quit();
        SpinUntil([&] { return server.CountWindows() == 0; });
    }

    // A null name marks a document that has not been named yet, which Init is told by its last
    // argument. The simulation is listed at once, so the destructor quits it even if the wait
    // fails.
    Simulation* Open(const BMessage& document, const char* name)
    {
        auto* simulation = new Simulation(BRect(40, 40, 240, 240), relay);
        simulations.push_back(simulation);
        entry_ref directory;
        BEntry(folder.Path().c_str()).GetRef(&directory);
        simulation->Init(new BMessage(document), directory, name, name == nullptr);
        EXPECT_TRUE(SpinUntil([&] { return Locked(simulation, [&] { return simulation->ControlsBuilt(); }); }));
        return simulation;
    }
    static BMessage Reply(uint32 code, const std::string& folder, const char* name)
    {
        BMessage reply(code);
        entry_ref directory;
        BEntry(folder.c_str()).GetRef(&directory);
        reply.AddRef("directory", &directory);
        reply.AddString("name", name);
        return reply;
    }
    // Sends the message and waits until the window has handled it: a message handled
    // without a reply answers B_NO_REPLY once it is done with.
    static void Handle(Simulation* simulation, BMessage message)
    {
        // The caller must not hold the window's lock: the window's thread needs it to handle the
        // message, and this call blocks until that is done.
        BMessage reply;
        ASSERT_EQ(BMessenger(simulation).SendMessage(&message, &reply), B_OK);
    }
    // Copies the root's direct children under the read lock, so the states belong together and
    // stay valid after it is released. Bodies nested deeper are not visited.
    static std::vector<BodyState> Bodies(Simulation* simulation)
    {
        std::vector<BodyState> bodies;
        EpochPortal* portal = simulation->Portal();
        portal->ReadLock();
        MassSystem* root = portal->FocusEpoch()->RootSystem();
        for (long i = 0; i < root->CountChildren(); i++) {
            MassSystem* body = root->ChildAt(i);
            bodies.push_back({ body->ID(), body->Name().String(), body->Position(), body->Velocity(), body->M() });
        }
        portal->ReadUnlock();
        return bodies;
    }

    // Declared before the application, which is given its address, and so destroyed after it.
    BResources resources { embedded_resources() };
    SimApp app { &resources };
    Relay* relay = new Relay;
    TempFolder folder;
    std::vector<Simulation*> simulations;
};
