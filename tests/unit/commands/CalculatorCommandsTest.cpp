/*
 * Edits the animation settings of a calculator attached to the fixture's portal, and changes the
 * focused epoch while it is attached. The settings are reached through factories and pass through
 * the undo chain, while switching or branching makes the epoch being left store a message with the
 * calculator's state. TakeFlags empties the observer, so a flag check covers what was told since
 * the previous one.
 */
#include "CommandFixture.h"

#include "commands/EditFactories.h"
#include "commands/NewEpochCommand.h"
#include "commands/SetEpochToCommand.h"
#include "engine/TaylorCalculator.h"

namespace {

class CalculatorCommandsTest : public CommandFixture {
protected:
    CalculatorCommandsTest()
    {
        portal.SetCalculator(&calculator);
        // What the new calculator told when it first stopped.
        observer.TakeFlags();
    }
    // These members are destroyed before the fixture's portal, so the portal must let go of the
    // calculator first.
    ~CalculatorCommandsTest() override { portal.SetCalculator(nullptr); }

    std::vector<CalculatorDisplay*> displays;
    TaylorCalculator calculator { &portal, &displays, nullptr };
};

TEST_F(CalculatorCommandsTest, AnimationSettingsAreUndoableSteps)
{
    auto segment = MakeSegmentLengthFactory(&portal);
    auto updates = MakeUpdatesPerSecondFactory(&portal);
    EXPECT_EQ(segment->GetValue(), 2);
    EXPECT_EQ(updates->GetValue(), 80);

    Run(segment->GetCommand(5, true));
    Run(updates->GetCommand(4, true));
    EXPECT_EQ(calculator.SegmentLength(), 5);
    EXPECT_EQ(calculator.UpdatesPerSecond(), 4);
    // 5 / 4 = 1.25, scaled by a million.
    EXPECT_EQ(calculator.PacingWindow(), 1250000);
    EXPECT_EQ(observer.TakeFlags(), ANIMATION_CHANGED);

    chain.Undo();
    chain.Undo();
    EXPECT_EQ(calculator.SegmentLength(), 2);
    EXPECT_EQ(calculator.UpdatesPerSecond(), 80);
    EXPECT_EQ(first->CountChildren(), 0);
}

TEST_F(CalculatorCommandsTest, SliderOfAnAnimationSettingMakesOneStep)
{
    auto segment = MakeSegmentLengthFactory(&portal);
    segment->GetCommand(2, 3, false)->Execute();
    segment->GetCommand(3, 3, false)->Execute();
    segment->GetCommand(3, 9, false)->Execute();
    // The closing command names 2, where the drag began, so undo skips the intermediate 3.
    Run(segment->GetCommand(2, 9, true));
    EXPECT_EQ(chain.CountCommands(), 1);
    chain.Undo();
    EXPECT_EQ(calculator.SegmentLength(), 2);
}

TEST_F(CalculatorCommandsTest, LeavingAnEpochStoresTheCalculatorStateOnce)
{
    Epoch* second = new Epoch;
    container.AddChild(second);
    Run(std::make_unique<SetEpochToCommand>(&portal, second));
    ASSERT_NE(first->CalculatorState(), nullptr);
    EXPECT_EQ(first->CalculatorState()->what, 'ARCV');
    const BMessage* stored = first->CalculatorState();

    Run(std::make_unique<SetEpochToCommand>(&portal, first));
    ASSERT_NE(second->CalculatorState(), nullptr);
    Run(std::make_unique<SetEpochToCommand>(&portal, second));
    // Leaving first a second time keeps the message already stored: the pointer is compared, not
    // the contents.
    EXPECT_EQ(first->CalculatorState(), stored);
}

TEST_F(CalculatorCommandsTest, BranchStoresTheStateInTheEpochItLeaves)
{
    Run(std::make_unique<NewEpochCommand>(&portal));
    EXPECT_NE(first->CalculatorState(), nullptr);
    EXPECT_EQ(first->ChildAt(0)->CalculatorState(), nullptr);
}

} // namespace
