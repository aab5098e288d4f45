/*
 * Compares the animation window with stored images at two pairs of calculator settings: 1 and 1,
 * then 30 and 100. The fixture points a portal at an epoch and at the calculator, and the window's
 * two factories get that portal with the calculator's setters and getters. The settings are made
 * before the window is built and redisplayed, so the picture shows them.
 */
#include "AuxiliaryGolden.h"

#include "Interface Widgets/AnimationWindow.h"
#include "app/SimApp.h"
#include "commands/CalcIntFactory.h"
#include "commands/UndoChain.h"
#include "engine/TaylorCalculator.h"
#include "model/Epoch.h"
#include "model/EpochPortal.h"

namespace {

class AnimationGolden : public AuxiliaryGolden {
protected:
    AnimationGolden()
        : portal(&chain, &container)
    {
        auto* first = new Epoch;
        container.AddChild(first);
        portal.SetEpochTo(first);
        portal.SetCalculator(&calculator);
    }
    // The window with the calculator at these settings.
    void CheckAt(const std::string& name, long segmentLength, long updatesPerSecond)
    {
        calculator.SetSegmentLength(segmentLength);
        calculator.SetUpdatesPerSecond(updatesPerSecond);
        auto* window = new AnimationWindow(
            std::make_unique<CalcIntFactory>(&portal, &Calculator::SetSegmentLength, &Calculator::SegmentLength),
            std::make_unique<CalcIntFactory>(&portal, &Calculator::SetUpdatesPerSecond, &Calculator::UpdatesPerSecond),
            nullptr);
        window->Redisplay();
        CheckWindow(name, window);
    }

    SimApp app;
    Epoch container;
    UndoChain chain;
    EpochPortal portal;
    std::vector<CalculatorDisplay*> displays;
    // Takes the addresses of portal and displays, so it is declared after them and destroyed
    // before them.
    TaylorCalculator calculator { &portal, &displays, nullptr };
};

TEST_F(AnimationGolden, SmoothestAndSlowest)
{
    CheckAt("animation-left-ends", 1, 1);
}

TEST_F(AnimationGolden, MostJaggedAndFastest)
{
    CheckAt("animation-right-ends", 30, 100);
}

} // namespace
