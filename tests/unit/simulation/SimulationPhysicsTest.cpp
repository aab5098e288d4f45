#include "SimulationFixture.h"

#include "Interface Widgets/TextBox.h"
#include "model/ThreeVector.h"

#include <cmath>

namespace {

double Length(ThreeVector v)
{
    return std::sqrt(v.x * v.x + v.y * v.y + v.z * v.z);
}

double Component(ThreeVector v, int axis)
{
    return axis == 0 ? v.x : axis == 1 ? v.y : v.z;
}

struct Motion {
    ThreeVector momentum;
    ThreeVector massMoment;
    double mass = 0;
    double largestPosition = 0;
    double largestSpeed = 0;
};

Motion MotionOf(EpochPortal* portal)
{
    Motion motion;
    EXPECT_TRUE(portal->ReadLock());
    MassSystem* root = portal->FocusEpoch()->RootSystem();
    for (long i = 0; i < root->CountChildren(); i++) {
        MassSystem* body = root->ChildAt(i);
        motion.mass += body->M();
        motion.momentum = motion.momentum + body->M() * body->Velocity();
        motion.massMoment = motion.massMoment + body->M() * body->Position();
        motion.largestPosition = std::max(motion.largestPosition, Length(body->Position()));
        motion.largestSpeed = std::max(motion.largestSpeed, Length(body->Velocity()));
    }
    portal->ReadUnlock();
    return motion;
}

class CollisionTest : public SimulationTest {
protected:
    // Sol, heavy and drifting, and Sirius coming at it head on: they touch within seconds.
    void SetHeadOnCourse()
    {
        ASSERT_TRUE(Portal()->WriteLock());
        Focus()->SetCOMOnGo(false);
        MassSystem* sol = Body(0);
        MassSystem* sirius = Body(1);
        sol->SetPosition(ThreeVector(0, 0, 0));
        sol->SetVelocity(ThreeVector(5e3, 1e3, 0));
        sol->SetRadius(7e8);
        sirius->SetPosition(ThreeVector(1e9, 0, 0));
        sirius->SetVelocity(ThreeVector(-3e5, 0, 2e3));
        sirius->SetRadius(1e8);
        Portal()->WriteUnlock();
    }
};

TEST_F(CollisionTest, TouchingBodiesMergeKeepingMassAndMomentumOutsideTheUndoHistory)
{
    OpenTemplate();
    SetHeadOnCourse();
    Motion before = MotionOf(Portal());
    double solMass = Body(0)->M(), siriusMass = Body(1)->M();
    Post('tgps');
    long executed = simulation->GetUndoChain()->ExecutedCount();
    AbEpoch* run = Focus();

    ASSERT_TRUE(SpinUntil([&] { return CountBodiesNow() == 1; }));
    Settle();
    // The run goes on with the merged body.
    EXPECT_TRUE(simulation->IsRunning());
    Post('tgps');
    ASSERT_EQ(CountBodies(), 1);
    MassSystem* merged = Body(0);
    ASSERT_NE(merged, nullptr);
    EXPECT_EQ(merged->M(), solMass + siriusMass);
    EXPECT_NEAR(merged->Radius(), std::cbrt(7e8 * 7e8 * 7e8 + 1e8 * 1e8 * 1e8), 1e-6);
    EXPECT_EQ(merged->Name(), "Sol & Sirius");
    EXPECT_EQ(Portal()->FocusSystem(), merged);
    Motion after = MotionOf(Portal());
    for (int axis = 0; axis < 3; axis++)
        EXPECT_NEAR(Component(after.momentum, axis), Component(before.momentum, axis), 1e-12 * Length(before.momentum))
            << axis;

    // The merge is no step of its own: undo takes back Go's branch, redo brings the run's
    // epoch back as the merge left it.
    EXPECT_EQ(simulation->GetUndoChain()->ExecutedCount(), executed);
    Post('undo');
    EXPECT_EQ(CountBodies(), 2);
    EXPECT_NE(Focus(), run);
    // The boxes show the bodies of the epoch now focused, so nothing of the merged body is
    // committed into it.
    EXPECT_STREQ(View<TextBox>("Name Box")->Text(), Portal()->FocusSystem()->Name().String());
    Post('redo');
    EXPECT_EQ(Focus(), run);
    EXPECT_EQ(CountBodies(), 1);
}

TEST_F(CollisionTest, ACollisionReportedForAnEpochNoLongerFocusedMergesNothing)
{
    OpenTemplate();
    BMessage collision('clsn');
    collision.AddInt64("p", 1);
    collision.AddInt64("q", 0);
    // Reported after the user paused the run it happened in: merged there, still paused.
    Post('tgps');
    Post('tgps');
    Post(&collision);
    EXPECT_EQ(CountBodies(), 1);
    EXPECT_FALSE(simulation->IsRunning());
    EXPECT_EQ(simulation->PauseCount(), 1);

    // Reported after an undo refocused another epoch: its bodies are not the ones that
    // touched.
    Post('undo');
    Post('tgps');
    Post('undo');
    ASSERT_EQ(CountBodies(), 2);
    Post(&collision);
    EXPECT_EQ(CountBodies(), 2);
    // A message without pairs, or with pairs that name no body, changes nothing.
    Post('tgps');
    BMessage empty('clsn');
    Post(&empty);
    BMessage strangers('clsn');
    strangers.AddInt64("p", 40);
    strangers.AddInt64("q", 41);
    Post(&strangers);
    EXPECT_EQ(CountBodiesNow(), 2);
    EXPECT_TRUE(simulation->IsRunning());
}

TEST_F(SimulationTest, CenterOfMassNowIsOneUndoStepAndOnGoEnterNoHistory)
{
    OpenTemplate();
    Motion before = MotionOf(Portal());
    ASSERT_GT(Length(before.massMoment), 1e-7 * before.mass * before.largestPosition);
    long executed = simulation->GetUndoChain()->ExecutedCount();
    Post('2com');
    Motion centred = MotionOf(Portal());
    EXPECT_EQ(simulation->GetUndoChain()->ExecutedCount(), executed + 1);
    for (int axis = 0; axis < 3; axis++) {
        EXPECT_NEAR(Component(centred.massMoment, axis) / centred.mass, 0, 1e-12 * centred.largestPosition);
        EXPECT_NEAR(Component(centred.momentum, axis) / centred.mass, 0, 1e-12 * centred.largestSpeed);
    }
    Post('undo');
    Motion undone = MotionOf(Portal());
    for (int axis = 0; axis < 3; axis++) {
        EXPECT_EQ(Component(undone.massMoment, axis), Component(before.massMoment, axis));
        EXPECT_EQ(Component(undone.momentum, axis), Component(before.momentum, axis));
    }

    // The template moves the centre of mass on every Go; only Go's branch is a step.
    ASSERT_TRUE(Focus()->COMOnGo());
    executed = simulation->GetUndoChain()->ExecutedCount();
    Post('tgps');
    Post('tgps');
    EXPECT_EQ(simulation->GetUndoChain()->ExecutedCount(), executed + 1);
    Motion onGo = MotionOf(Portal());
    for (int axis = 0; axis < 3; axis++)
        EXPECT_NEAR(Component(onGo.momentum, axis) / onGo.mass, 0, 1e-12 * onGo.largestSpeed);
}

} // namespace
