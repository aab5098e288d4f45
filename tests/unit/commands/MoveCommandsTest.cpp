/*
 * Moves and boosts systems, first with bare commands from DisplaceCommand and BoostCommand run on
 * a system pointer, then with SetCompVectorCommand, which finds its target in the focused epoch by
 * ID and goes through the undo chain. Moving a composite shifts its members by one common vector,
 * so their offsets from each other stay. Undoing a bare move goes to the `from` vector it was
 * given, not to the position it found.
 */
#include "CommandFixture.h"

#include "commands/SetCompVectorCommand.h"
#include "commands/VectorCommandMaker.h"
#include "model/CompositeSystem.h"

namespace {

class MoveCommandsTest : public CommandFixture {
protected:
    // Bodies 11 (mass 3 at x = 0) and 12 (mass 1 at x = 4) in composite 10: its centre of
    // mass is at x = 1.
    CompositeSystem* AddPair()
    {
        auto pair = std::make_unique<CompositeSystem>("Pair", 10, rgb_color {}, rgb_color {}, ORIGIN_SYSTEM_ID);
        auto heavy = MakeBody(11, ThreeVector(0, 0, 0));
        heavy->SetM(3);
        auto light = MakeBody(12, ThreeVector(4, 0, 0));
        light->SetM(1);
        pair->AddChild(heavy.release());
        pair->AddChild(light.release());
        // The pointer is taken before release() hands the pair to the root system, which owns it
        // from then on.
        CompositeSystem* added = pair.get();
        first->RootSystem()->AddChild(pair.release());
        return added;
    }
};

TEST_F(MoveCommandsTest, CompositeMovesAsAWholeAndComesBackToFrom)
{
    CompositeSystem* pair = AddPair();
    // The centre is at x = 1, so the shift is 11 - 1 = 10 and the members go from 0 and 4 to 10
    // and 14. `from` is another place, -5, so undo gives -5 - 1 = -6 and -5 + 3 = -2.
    std::unique_ptr<LCommand> move = DisplaceCommand(pair, ThreeVector(-5, 0, 0), ThreeVector(11, 2, 0));
    move->Execute();
    EXPECT_EQ(pair->Position(), ThreeVector(11, 2, 0));
    EXPECT_EQ(System(11)->Position(), ThreeVector(10, 2, 0));
    EXPECT_EQ(System(12)->Position(), ThreeVector(14, 2, 0));
    // Undone, the centre goes to `from` and the members keep their offsets from it.
    move->Undo();
    EXPECT_EQ(System(11)->Position(), ThreeVector(-6, 0, 0));
    EXPECT_EQ(System(12)->Position(), ThreeVector(-2, 0, 0));
}

TEST_F(MoveCommandsTest, BoostSetsVelocitiesAndTheNullSystemMakesNoCommand)
{
    MassSystem* body = System(1);
    std::unique_ptr<LCommand> boost = BoostCommand(body, ThreeVector(), ThreeVector(0, 0, 7));
    boost->Execute();
    EXPECT_EQ(body->Velocity(), ThreeVector(0, 0, 7));
    EXPECT_EQ(body->Position(), ThreeVector(1, 0, 0));
    boost->Undo();
    EXPECT_EQ(body->Velocity(), ThreeVector());

    NullMassSystem none;
    EXPECT_EQ(DisplaceCommand(&none, ThreeVector(), ThreeVector(1, 1, 1)), nullptr);
}

TEST_F(MoveCommandsTest, CentreOfMassToTheOriginIsOneStep)
{
    AddPair();
    // Every body moved by the same shift: the root's centre of mass lands at the origin.
    auto toOrigin = std::make_unique<SetCompVectorCommand>(&portal, &DisplaceCommand, &MassSystem::Position,
        ThreeVector(), nullptr, nullptr, 1.0, POSITION_CHANGED, ROOT_SYSTEM_ID);
    const ThreeVector before = first->RootSystem()->Position();
    Run(std::move(toOrigin));
    const ThreeVector after = first->RootSystem()->Position();
    // The centre of mass is a weighted mean in floating point, so it may miss 0 by rounding.
    EXPECT_NEAR(after.x, 0, 1e-12);
    EXPECT_EQ(System(12)->Position().x - System(11)->Position().x, 4);
    EXPECT_EQ(observer.TakeFlags(), POSITION_CHANGED);
    chain.Undo();
    EXPECT_NEAR(first->RootSystem()->Position().x, before.x, 1e-12);
    EXPECT_NEAR(System(11)->Position().x, 0, 1e-12);
}

TEST_F(MoveCommandsTest, RedoReusesTheMoveOfTheFirstExecution)
{
    first->SetWriteable(false);
    // NULL_SYSTEM_ID stands for the focused system, here body 1. With first read-only, the run
    // branches and moves the branch's copy.
    Run(std::make_unique<SetCompVectorCommand>(&portal, &DisplaceCommand, &MassSystem::Position, ThreeVector(9, 0, 0),
        &MassSystem::SetPositionUval, &MassSystem::PositionUval, 5.0, POSITION_CHANGED, NULL_SYSTEM_ID));
    AbEpoch* branch = FocusEpoch();
    ASSERT_NE(branch, first);
    EXPECT_EQ(System(1)->Position(), ThreeVector(9, 0, 0));
    EXPECT_EQ(System(1)->PositionUval(), 5);
    EXPECT_EQ(first->SystemFromID(1)->Position(), ThreeVector(1, 0, 0));
    chain.Undo();
    EXPECT_EQ(FocusEpoch(), first);
    EXPECT_EQ(first->CountChildren(), 0);
    // Undo took the branch out without destroying it, so redo can put it back and apply the move
    // made for its body again.
    chain.Redo();
    EXPECT_EQ(FocusEpoch(), branch);
    EXPECT_EQ(branch->SystemFromID(1)->Position(), ThreeVector(9, 0, 0));
    EXPECT_EQ(branch->SystemFromID(1)->PositionUval(), 5);
}

TEST_F(MoveCommandsTest, MissingTargetMovesNothingButIsAStep)
{
    // No system here has ID 99, so the command finds nothing to move, yet it still enters the
    // chain and can be undone.
    Run(std::make_unique<SetCompVectorCommand>(
        &portal, &DisplaceCommand, ThreeVector(), ThreeVector(5, 5, 5), nullptr, 1.0, 1.0, POSITION_CHANGED, 99));
    EXPECT_EQ(System(1)->Position(), ThreeVector(1, 0, 0));
    EXPECT_EQ(chain.CountCommands(), 1);
    chain.Undo();
    EXPECT_EQ(System(1)->Position(), ThreeVector(1, 0, 0));
}

} // namespace
