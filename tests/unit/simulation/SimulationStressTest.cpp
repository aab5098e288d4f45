#include "SimulationFixture.h"

namespace {

// Go and Pause over and over while edits and undos arrive in between, the calculator
// running through half of them: the run state stays whole, nothing waits for ever, and the
// last edit, which no undo followed, is there.
TEST_F(SimulationTest, GoAndPauseInALoopWithEditsAndUndosPostedLosesNothing)
{
    OpenTemplate();
    ASSERT_EQ(Portal()->FocusSystem()->ID(), 1);
    constexpr int ROUNDS = 500;
    BMessage toggle('tgps'), undo('undo');
    // More than the window's queue holds: a full queue is waited out.
    for (int i = 0; i < ROUNDS; i++) {
        Simulation::PostWithRetry(&toggle, simulation);
        if (i % 10 == 0)
            Simulation::PostWithRetry(&undo, simulation);
        BMessage relativeTo('rel2');
        relativeTo.AddInt64(BODY_ID, i % 2 == 1 ? 0 : -2);
        Simulation::PostWithRetry(&relativeTo, simulation);
        Simulation::PostWithRetry(&toggle, simulation);
    }
    ASSERT_TRUE(InputRobot::WaitIdle(simulation, 60000000));
    EXPECT_EQ(Portal()->FocusSystem()->RelativeTo(), 0);
    EXPECT_EQ(CountBodies(), 2);
    EXPECT_GE(simulation->PauseCount(), 0);
    EXPECT_LE(simulation->PauseCount(), 1);
    EXPECT_EQ(simulation->IsRunning(), !simulation->UserPaused());
    // The last Go's branch, then the last edit.
    Post('undo');
    EXPECT_EQ(Portal()->FocusSystem()->RelativeTo(), 0);
    Post('undo');
    EXPECT_EQ(Portal()->FocusSystem()->RelativeTo(), -2);
}

} // namespace
