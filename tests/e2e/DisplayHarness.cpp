// display-harness: one projection display window over the new-simulation template's two
// bodies, running from the start, so that the display windows can be tried on a real
// screen before the simulation window opens them itself. Ctrl+Q quits.

#include "app/SimApp.h"
#include "display/DisplayFactory.h"
#include "display/ProjectionDisplay.h"
#include "engine/TaylorCalculator.h"
#include "model/Body.h"
#include "model/Epoch.h"
#include "model/EpochPortal.h"
#include "platform/app/AppDefs.h"

#include <memory>

namespace {

// Sets up a two-body simulation in memory and runs it under one projection display until that
// display closes or the application quits. The constructor hangs the bodies from MakeBody under an
// epoch and points the portal at it. ReadyToRun then adds the calculator, opens the display and
// starts the calculation. QuitRequested takes these down in reverse, since display and calculator
// both work through the portal.
Body* MakeBody(long long id, double gm, ThreeVector r, ThreeVector v, double radius, rgb_color trail, rgb_color disc)
{
    auto* body = new Body(id == 0 ? "Sirius" : "Earth", id, trail, disc, ORIGIN_SYSTEM_ID);
    body->SetM(gm);
    body->SetRadius(radius);
    body->SetPosition(r);
    body->SetVelocity(v);
    return body;
}

class HarnessApp : public SimApp {
public:
    HarnessApp()
        : portal(nullptr, &container)
    {
        auto* epoch = new Epoch;
        container.AddChild(epoch);
        portal.SetEpochTo(epoch);
        epoch->RootSystem()->AddChild(
            MakeBody(0, 1.3271244e20, {}, {}, 637813700.0, make_color(22, 255, 225), make_color(22, 255, 225)));
        epoch->RootSystem()->AddChild(MakeBody(1, 398600448000000.0, { 299195741320.0, 0, 0 },
            { 3000.0, 14000.0, -4000.0 }, 6378137.0, make_color(255, 51, 30), make_color(255, 195, 30)));
    }

    void ReadyToRun() override
    {
        calculator = std::make_unique<TaylorCalculator>(&portal, &displays, this);
        portal.SetCalculator(calculator.get());
        display = make_display(PROJECTION_DISPLAY_TYPE, nullptr, &portal, calculator.get(), BMessenger(this));
        // On failure the pointer is cleared first, so that QuitRequested does not call Close on a
        // display that never opened.
        if (display->Open("Harness") != B_OK) {
            display = nullptr;
            PostMessage(B_QUIT_REQUESTED);
            return;
        }
        // Reached only once the display is open; a failed open returns with the calculator not
        // started.
        calculator->UnPause();
    }

    void MessageReceived(BMessage* message) override
    {
        // Closing the display ends the harness.
        if (message->what == DOOMED_DISPLAY_MESSAGE) {
            PostMessage(B_QUIT_REQUESTED);
            return;
        }
        SimApp::MessageReceived(message);
    }

    bool QuitRequested() override
    {
        // False if quitting comes before ReadyToRun. The portal lets go of the calculator before
        // reset destroys it, so it never keeps a dangling pointer.
        if (calculator) {
            calculator->Pause();
            if (display)
                display->Close();
            display = nullptr;
            portal.SetCalculator(nullptr);
            calculator.reset();
        }
        return SimApp::QuitRequested();
    }

private:
    // Must stay declared before the portal, whose constructor takes its address.
    Epoch container;
    EpochPortal portal;
    std::vector<CalculatorDisplay*> displays;
    std::unique_ptr<TaylorCalculator> calculator;
    Display* display = nullptr;
};

} // namespace

int main(int argc, char** argv)
{
    HarnessApp app;
    app.SetLaunchArguments(argc, argv);
    app.Run();
    return 0;
}
