#pragma once

// A simulation for the calculator's tests: a container epoch holding one focus epoch, its
// portal, the list of displays, and an owner looper that records the messages it is sent.

#include "engine/TaylorCalculator.h"
#include "model/Body.h"
#include "model/Epoch.h"
#include "model/EpochPortal.h"
#include "model/MassSystem.h"
#include "platform/app/Looper.h"
#include "support/TestBodies.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

// The two bodies of the new-simulation template.
inline void AddTemplateBodies(AbEpoch* epoch)
{
    epoch->RootSystem()->AddChild(NewBody(0, 1.3271244e20, {}, {}, 637813700.0));
    epoch->RootSystem()->AddChild(
        NewBody(1, 398600448000000.0, { 299195741320.0, 0, 0 }, { 3000.0, 14000.0, -4000.0 }, 6378137.0));
}

// Never run: a test pumps its queue.
class OwnerLooper : public BLooper {
public:
    OwnerLooper()
        : BLooper("simulation")
    {
    }
    void MessageReceived(BMessage* message) override { received.push_back(*message); }
    std::vector<BMessage> received;
};

class Simulation : public testing::Test {
protected:
    Simulation()
        : portal(nullptr, &container)
        , owner(new OwnerLooper)
    {
        epoch = new Epoch;
        container.AddChild(epoch);
        portal.SetEpochTo(epoch);
    }
    ~Simulation() override
    {
        calculator.reset();
        owner->Quit();
    }

    TaylorCalculator& Start()
    {
        calculator = std::make_unique<TaylorCalculator>(&portal, &displays, owner);
        return *calculator;
    }

    double Time()
    {
        portal.ReadLock();
        double t = epoch->Time();
        portal.ReadUnlock();
        return t;
    }

    Epoch container;
    Epoch* epoch;
    EpochPortal portal;
    std::vector<CalculatorDisplay*> displays;
    OwnerLooper* owner;
    std::unique_ptr<TaylorCalculator> calculator;
};
