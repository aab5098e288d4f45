/*
 * Checks how a running simulation stops when its next step would take bodies beyond finite
 * numbers: the run ends paused as if by the user, its epoch can no longer be written, and one
 * notice names the bodies. Two tests post the stop message by hand; the last lets the calculation
 * itself overflow. Notices are read back from the relay, which fills on its own thread, so the
 * tests wait for them before comparing.
 */
#include "SimulationFixture.h"

#include "engine/TaylorCalculator.h"
#include "model/ThreeVector.h"
#include "platform/interface/controls/Button.h"

#include <string>

namespace {

constexpr uint32 NOTICE = 'dprb';

class NonFiniteTest : public SimulationTest {
protected:
    // The texts of the notices the window asked the application to show.
    std::vector<std::string> Notices()
    {
        std::vector<std::string> texts;
        for (const BMessage& message : relay->Received()) {
            const char* text = nullptr;
            if (message.what == NOTICE && message.FindString("Text", &text) == B_OK)
                texts.push_back(text);
        }
        return texts;
    }
    // The relay takes them on its own thread.
    std::vector<std::string> NoticesOnceThere(size_t count)
    {
        // Waits for at least this many but returns the whole list, so a surplus notice that has
        // arrived makes the caller's comparison fail too.
        EXPECT_TRUE(SpinUntil([&] { return Notices().size() >= count; }));
        return Notices();
    }

    // Needs the epoch that was focused during the run, read before the stop, since losing its
    // writeability is part of what is checked.
    void ExpectStoppedAsByPause(AbEpoch* run)
    {
        EXPECT_FALSE(simulation->IsRunning());
        EXPECT_TRUE(simulation->UserPaused());
        EXPECT_EQ(simulation->PauseCount(), 1);
        EXPECT_STREQ(View<BButton>("Pause/Go Button")->Label(), "Go");
        EXPECT_TRUE(View<BButton>("Now")->IsEnabled());
        EXPECT_FALSE(run->Writeable());
    }

    static BMessage NonFinite(std::initializer_list<int64> ids)
    {
        BMessage message(NON_FINITE_MESSAGE);
        for (int64 id : ids)
            message.AddInt64(NON_FINITE_BODY_FIELD, id);
        message.AddDouble(NON_FINITE_TIME_FIELD, 0.0);
        return message;
    }
};

const char* const BOTH_NAMED
    = "The run stopped: its next step would carry Sol and Sirius beyond the numbers a computer can "
      "hold.";

const char* const ONE_NAMED
    = "The run stopped: its next step would carry Sirius beyond the numbers a computer can hold.";

TEST_F(NonFiniteTest, AReportedStopPausesTheRunAsPauseWouldAndNamesTheBodies)
{
    OpenTemplate();
    Post('tgps');
    AbEpoch* run = Focus();
    ASSERT_TRUE(simulation->IsRunning());
    // Ids 0 and 1 are Sol and Sirius, so the notice has to join both names.
    BMessage stop = NonFinite({ 0, 1 });
    Post(&stop);
    ExpectStoppedAsByPause(run);
    EXPECT_EQ(NoticesOnceThere(1), std::vector<std::string> { BOTH_NAMED });

    // Go runs again from there, in a branch of its own.
    Post('tgps');
    EXPECT_TRUE(simulation->IsRunning());
    EXPECT_EQ(Focus()->Parent(), run);
    Post('tgps');
}

TEST_F(NonFiniteTest, AStopForAnotherEpochOrWithoutBodiesIsDropped)
{
    OpenTemplate();
    Post('tgps');
    Post('tgps');
    // Takes back Go's branch, so the stop posted next meets an epoch that is not running.
    Post('undo');
    ASSERT_FALSE(simulation->IsRunning());
    BMessage stale = NonFinite({ 0 });
    Post(&stale);

    // Nested inside another pause (a save's), it still becomes the user's: the other
    // pause's end does not restart the run.
    Post('tgps');
    ASSERT_TRUE(simulation->IsRunning());
    BMessage empty(NON_FINITE_MESSAGE);
    Post(&empty);
    EXPECT_TRUE(simulation->IsRunning());
    simulation->Lock();
    simulation->Pause();
    simulation->Unlock();
    // The run is held by one pause that is not the user's. UnPause below ends only that one, so
    // the run must stay stopped.
    BMessage stop = NonFinite({ 1 });
    Post(&stop);
    simulation->Lock();
    simulation->UnPause();
    simulation->Unlock();
    EXPECT_FALSE(simulation->IsRunning());
    EXPECT_TRUE(simulation->UserPaused());
    // Notices arrive in the order posted: had a dropped one been sent, it would be first.
    EXPECT_EQ(NoticesOnceThere(1), std::vector<std::string> { ONE_NAMED });
}

TEST_F(NonFiniteTest, BodiesWhoseNextStepOverflowsStopTheRunWhereTheyWere)
{
    OpenTemplate();
    ASSERT_TRUE(Portal()->WriteLock());
    // Moving to the centre of mass on Go would shift the bodies and spoil the exact comparisons at
    // the end.
    Focus()->SetCOMOnGo(false);
    for (long id : { 0, 1 }) {
        Body(id)->SetM(1.0);
        // With any real radius, bodies this close would touch and merge instead.
        Body(id)->SetRadius(0);
        Body(id)->SetVelocity(ThreeVector(0, 0, 0));
    }
    Body(0)->SetPosition(ThreeVector(0, 0, 0));
    // The squared distance is 1e-320, and one over that is about 1e320, past the largest double of
    // about 1.8e308.
    Body(1)->SetPosition(ThreeVector(1e-160, 0, 0));
    Portal()->WriteUnlock();
    Post('tgps');
    AbEpoch* run = Focus();

    ASSERT_TRUE(SpinUntil([&] { return !Notices().empty(); }));
    Settle();
    ExpectStoppedAsByPause(run);
    EXPECT_EQ(NoticesOnceThere(1), std::vector<std::string> { BOTH_NAMED });
    // Compared exactly: no part of the step that overflowed may have reached the bodies.
    EXPECT_EQ(Body(1)->Position(), ThreeVector(1e-160, 0, 0));
    EXPECT_EQ(Body(0)->Velocity(), ThreeVector(0, 0, 0));
}

} // namespace
