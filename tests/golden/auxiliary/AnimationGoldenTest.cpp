#include "GoldenFixture.h"

#include "Interface Widgets/AnimationWindow.h"
#include "app/SimApp.h"
#include "commands/CalcIntFactory.h"
#include "commands/UndoChain.h"
#include "engine/TaylorCalculator.h"
#include "model/Epoch.h"
#include "model/EpochPortal.h"

namespace {

class AnimationGolden : public golden::Golden {
protected:
    AnimationGolden()
        : portal(&chain, &container)
    {
        imageFolder = "tests/golden/auxiliary/images";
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
        window->Show();
        ASSERT_TRUE(InputRobot::WaitIdle(window));
        std::vector<uint32> pixels;
        int32 width = 0, height = 0;
        ASSERT_TRUE(server.WindowPixels(window->ServerId(), &pixels, &width, &height));
        window->Lock();
        window->Quit();
        Compare(name, pixels, width, height);
    }

    SimApp app;
    Epoch container;
    UndoChain chain;
    EpochPortal portal;
    std::vector<CalculatorDisplay*> displays;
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
