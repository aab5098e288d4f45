/*
 * Presses the undo and redo keys in a simulation's auxiliary windows and checks that its epoch
 * tree follows. Each window in turn gets a new epoch to undo, and a last redo in the epoch list
 * window brings one back. Focus is polled under the portal's read lock, and rows are counted once
 * the list's window is idle.
 */
#include "unit/simulation/SimulationFixture.h"

#include "Interface Widgets/EpochListView.h"
#include "Interface Widgets/EpochWindow.h"
#include "platform/app/AppDefs.h"

namespace {

// The focus epoch's parent, or the focus epoch, read as the simulation's thread may change it.
AbEpoch* FocusNow(EpochPortal* portal, bool parent = false)
{
    portal->ReadLock();
    AbEpoch* epoch = parent ? portal->FocusEpoch()->Parent() : portal->FocusEpoch();
    portal->ReadUnlock();
    return epoch;
}

// The simulation's main keys work in its auxiliary windows too: they reach the simulation.
TEST_F(SimulationTest, UndoAndRedoKeysInAnAuxiliaryWindowUndoAndRedoInTheSimulation)
{
    OpenTemplate();
    AbEpoch* genesis = Focus();
    auto* epochs = static_cast<EpochWindow*>(simulation->EpochAuxiliary());
    for (BWindow* window :
        { simulation->EpochAuxiliary(), simulation->AnimationAuxiliary(), simulation->TrailDiscAuxiliary() }) {
        ASSERT_NE(window, nullptr);
        window->Lock();
        window->Show();
        window->Unlock();
        robot.Activate(window);
        Post('lgep');
        // Without a new focus epoch here, the wait for genesis below would succeed before the key
        // did anything.
        ASSERT_NE(Focus(), genesis);
        robot.Key(window, "z", B_COMMAND_KEY);
        ASSERT_TRUE(SpinUntil([&] { return FocusNow(Portal()) == genesis; })) << window->Title();
        Settle();
        InputRobot::WaitIdle(epochs);
        epochs->Lock();
        EXPECT_EQ(epochs->List()->CountItems(), 1) << "the list follows the undo";
        epochs->Unlock();
    }
    robot.Activate(epochs);
    robot.Key(epochs, "Z", B_COMMAND_KEY | B_SHIFT_KEY);
    // The redone epoch is a child of genesis, so its parent is enough to recognise it.
    EXPECT_TRUE(SpinUntil([&] { return FocusNow(Portal(), true) == genesis; }));
    Settle();
    InputRobot::WaitIdle(epochs);
    epochs->Lock();
    EXPECT_EQ(epochs->List()->CountItems(), 2);
    epochs->Unlock();
}

} // namespace
