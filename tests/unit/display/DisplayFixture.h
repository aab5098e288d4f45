#pragma once

// Display windows on the headless server over a running simulation: the application object
// for the labels, the template's two bodies in one epoch, its portal and calculator, and
// an owner looper in place of the simulation window.

#include "unit/engine/CalculatorFixtures.h"
#include "unit/interface/WindowFixture.h"

#include "app/SimApp.h"
#include "display/DisplayFactory.h"
#include "display/ProjectionDisplay.h"

class DisplayTest : public WindowTest {
protected:
    DisplayTest()
        : portal(nullptr, &container)
        , owner(new OwnerLooper)
    {
        epoch = new Epoch;
        container.AddChild(epoch);
        portal.SetEpochTo(epoch);
        AddTemplateBodies(epoch);
        // Colours that show on black.
        for (Body* body : portal.BodiesInMassOrder()) {
            body->SetTrailColor(make_color(255, 51, 30));
            body->SetDiscColor(make_color(30, 255, 225));
        }
        calculator = std::make_unique<TaylorCalculator>(&portal, &displays, owner);
        portal.SetCalculator(calculator.get());
    }
    ~DisplayTest() override
    {
        calculator->Pause();
        while (!displays.empty())
            dynamic_cast<Display*>(displays.back())->Close();
        portal.SetCalculator(nullptr);
        calculator.reset();
        owner->Quit();
    }

    ProjectionDisplay* OpenDisplay(BMessage* archive = nullptr, const char* name = "Orbit")
    {
        auto* display = static_cast<ProjectionDisplay*>(
            make_display(PROJECTION_DISPLAY_TYPE, archive, &portal, calculator.get(), BMessenger(owner)));
        EXPECT_EQ(display->Open(name), B_OK);
        InputRobot::WaitIdle(display);
        return display;
    }

    double Time()
    {
        portal.ReadLock();
        double t = epoch->Time();
        portal.ReadUnlock();
        return t;
    }

    SimApp app;
    Epoch container;
    Epoch* epoch;
    EpochPortal portal;
    std::vector<CalculatorDisplay*> displays;
    OwnerLooper* owner;
    std::unique_ptr<TaylorCalculator> calculator;
};
