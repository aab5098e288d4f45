/*
 * Hands collision messages built by hand to MergeCollisions, moves bodies with ToCenterOfMass, and
 * reads the outcome back through the fixture's portal, observer and command chain. A merge changes
 * the epoch in place, read-only or not, and adds no command. A centre-of-mass move adds one
 * command when its flag is true and none when it is false, and it branches from a read-only epoch
 * instead of changing it. The expected numbers are exact where the arithmetic allows it.
 */
#include "unit/commands/CommandFixture.h"

#include "commands/SetSystemToCommand.h"
#include "commands/merge/CenterOfMass.h"
#include "commands/merge/CollisionMerge.h"
#include "engine/Calculator.h"

#include <cmath>

namespace {

// Compared for equality together with SYSTEM_REMOVED, so one flag too many fails just as one too
// few does.
constexpr long COLLISION_FLAGS
    = NAME_CHANGED | MASS_CHANGED | RADIUS_CHANGED | POSITION_CHANGED | VELOCITY_CHANGED | TRAIL_DISC_CHANGED;

// In the pairs that merge in these tests, q is the body that survives and p the one absorbed.
struct Pair {
    int64 p;
    int64 q;
};

// Writes the pairs as two parallel fields: value i of "p" belongs with value i of "q", in the
// order given. The order matters, since an earlier pair can absorb a body that a later one names.
BMessage Collision(std::initializer_list<Pair> pairs)
{
    BMessage message(COLLISION_MESSAGE);
    for (Pair pair : pairs) {
        message.AddInt64("p", pair.p);
        message.AddInt64("q", pair.q);
    }
    return message;
}

class Merge : public CommandFixture {
protected:
    // Bodies 1, 2 and 3 of the fixture, given what a case needs.
    void Set(long long id, const char* name, double mass, ThreeVector r, ThreeVector v, double radius,
        rgb_color trail = { 0, 0, 0, 255 }, rgb_color disc = { 0, 0, 0, 255 })
    {
        // The body must be live, because the pointer is used unchecked. A test that loops over
        // cases therefore has to put an absorbed body back before it calls this again.
        MassSystem* body = System(id);
        body->SetName(name);
        body->SetM(mass);
        body->SetPosition(r);
        body->SetVelocity(v);
        body->SetRadius(radius);
        body->SetTrailColor(trail);
        body->SetDiscColor(disc);
    }

    // Returns the number of pairs that were merged, not the number given. The flags raised by Set
    // are taken and dropped first, so those the observer holds afterwards come from the merge
    // alone.
    int32 Collide(std::initializer_list<Pair> pairs)
    {
        observer.TakeFlags();
        return MergeCollisions(&portal, Collision(pairs), " & ");
    }

    std::vector<long long> IDs() const
    {
        std::vector<long long> ids;
        for (MassSystem* system : portal.SystemsInIDOrder())
            ids.push_back(system->ID());
        return ids;
    }
};

} // namespace

// With masses 3 and 1, x is (3*0 + 1*4) / 4 = 1 and the velocity is (0, 12/4, 8/4). The radius
// keeps the volume: 2^3 + 1^3 = 9, then the cube root. Trail green is (3*100 + 201) / 4 = 125.25,
// cut to 125, and blue is 255 / 4 = 63.75, cut to 63 and not rounded to 64.
TEST_F(Merge, ThePairBecomesOneBodyWithTheTotalMassAtTheCentreOfMass)
{
    Set(1, "Big", 3, { 0, 0, 0 }, { 0, 4, 0 }, 2, { 200, 100, 0, 255 }, { 0, 0, 100, 255 });
    Set(2, "Small", 1, { 4, 0, 0 }, { 0, 0, 8 }, 1, { 0, 201, 255, 255 }, { 255, 255, 255, 255 });
    EXPECT_EQ(Collide({ { 2, 1 } }), 1);

    EXPECT_EQ(IDs(), (std::vector<long long> { 1, 3 }));
    MassSystem* merged = System(1);
    EXPECT_EQ(merged->Position(), ThreeVector(1, 0, 0));
    EXPECT_EQ(merged->Velocity(), ThreeVector(0, 3, 2));
    EXPECT_EQ(merged->M(), 4);
    EXPECT_DOUBLE_EQ(merged->Radius(), std::cbrt(9.0));
    EXPECT_EQ(merged->TrailColor(), (rgb_color { 150, 125, 63, 255 })) << "weighted by mass, then cut";
    EXPECT_EQ(merged->DiscColor(), (rgb_color { 63, 63, 138, 255 }));
    EXPECT_STREQ(merged->Name().String(), "Big & Small");
    EXPECT_EQ(observer.TakeFlags(), COLLISION_FLAGS | SYSTEM_REMOVED);
    EXPECT_EQ(FocusEpoch(), first) << "a writeable epoch is merged in place";
    EXPECT_EQ(chain.CountCommands(), 0) << "a collision is motion, not an edit";
}

// Dividing by a total mass of zero would give no number, so two massless bodies are weighted
// equally: x is (2 + 4) / 2 = 3 and blue is (50 + 201) / 2 = 125.5, cut to 125. Beside a mass of
// 5, the massless body changes neither motion nor colour.
TEST_F(Merge, MasslessBodiesWeighNothingOrEqually)
{
    struct Case {
        const char* what;
        double survivorMass;
        ThreeVector r;
        ThreeVector v;
        rgb_color color;
    };
    const Case cases[] = {
        { "a test particle absorbed", 5, { 2, 0, 0 }, { 0, 2, 0 }, { 100, 0, 50, 255 } },
        { "two test particles: plain averages", 0, { 3, 0, 0 }, { 0, 1, 1 }, { 150, 0, 125, 255 } },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Set(1, "S", c.survivorMass, { 2, 0, 0 }, { 0, 2, 0 }, 3, { 100, 0, 50, 255 }, { 100, 0, 50, 255 });
        Set(2, "P", 0, { 4, 0, 0 }, { 0, 0, 2 }, 4, { 200, 0, 201, 255 }, { 200, 0, 201, 255 });
        Collide({ { 2, 1 } });
        MassSystem* merged = System(1);
        ASSERT_NE(merged, nullptr);
        EXPECT_EQ(System(2), nullptr);
        EXPECT_EQ(merged->Position(), c.r);
        EXPECT_EQ(merged->Velocity(), c.v);
        EXPECT_EQ(merged->M(), c.survivorMass);
        EXPECT_EQ(merged->TrailColor(), c.color);
        EXPECT_EQ(merged->DiscColor(), c.color);
        // Volumes add whatever the masses are, so both cases expect 3^3 + 4^3 = 91 under the root.
        EXPECT_DOUBLE_EQ(merged->Radius(), std::cbrt(91.0));
        EXPECT_STREQ(merged->Name().String(), "S & P");
        // Back to the fixture's three bodies for the next case.
        first->RootSystem()->AddChild(MakeBody(2, {}).release());
    }
}

TEST_F(Merge, ThreeBodiesTouchingAtOnceBecomeOne)
{
    Set(1, "First", 3, { 0, 0, 0 }, {}, 1);
    Set(2, "Second", 2, { 6, 0, 0 }, {}, 1);
    Set(3, "Third", 1, { 12, 0, 0 }, {}, 1);
    // The integrator's reverse pair order: (third, second), (third, first), (second, first).
    EXPECT_EQ(Collide({ { 3, 2 }, { 3, 1 }, { 2, 1 } }), 2);
    // The first pair absorbs body 3, so the second names a body that is gone and is passed over.
    // The third then absorbs body 2, which makes two merges out of three pairs.
    EXPECT_EQ(IDs(), std::vector<long long> { 1 });
    MassSystem* merged = System(1);
    EXPECT_STREQ(merged->Name().String(), "First & Second & Third");
    EXPECT_EQ(merged->M(), 6);
    // Second and Third first meet at (2*6 + 1*12) / 3 = 8 with mass 3. Merging that with First
    // gives (3*0 + 3*8) / 6 = 4, the same as weighing all three at once.
    EXPECT_DOUBLE_EQ(merged->Position().x, 4.0);
    EXPECT_DOUBLE_EQ(merged->Radius(), std::cbrt(3.0));
}

TEST_F(Merge, TheFocusMovesToTheSurvivor)
{
    Set(1, "Heavy", 2, {}, {}, 1);
    Set(3, "Light", 1, {}, {}, 1);
    LockingCommand::Run(std::make_unique<SetSystemToCommand>(&portal, 3), &portal, false);
    // The focus has to be on the body about to be absorbed, or the check after the merge would
    // prove nothing.
    ASSERT_EQ(Focus()->ID(), 3);
    Collide({ { 3, 1 } });
    EXPECT_EQ(Focus()->ID(), 1);
    EXPECT_EQ(IDs(), (std::vector<long long> { 1, 2 }));
}

TEST_F(Merge, PairsThatNameNoLiveBodyAreSkipped)
{
    Set(1, "A", 3, {}, {}, 1);
    Set(2, "B", 2, {}, {}, 1);
    Set(3, "C", 1, {}, {}, 1);
    // The pair (2, 1) must come before (2, 3): once body 2 is absorbed, the last pair can no
    // longer touch body 3, which keeps its mass of 1.
    BMessage message = Collision({ { 99, 1 }, { 2, 99 }, { 2, 2 }, { 2, 1 }, { 2, 3 } });
    // Leaves six values in "p" against five in "q".
    message.AddInt64("p", 3);
    observer.TakeFlags();
    EXPECT_EQ(MergeCollisions(&portal, message, " & "), 1)
        << "an unknown body on either side, a body with itself, a body already absorbed, a pair without q";
    EXPECT_EQ(IDs(), (std::vector<long long> { 1, 3 }));
    EXPECT_STREQ(System(1)->Name().String(), "A & B");
    EXPECT_EQ(System(3)->M(), 1);
}

// A NaN mass makes every weighted average NaN, and converting NaN to an integer colour channel is
// undefined in C++. Black is the fixed answer instead, while the mass itself stays NaN.
TEST_F(Merge, MassesThatAreNoNumbersGiveNoColour)
{
    Set(1, "A", NAN, {}, {}, 1, { 9, 9, 9, 255 });
    Set(2, "B", 1, {}, {}, 1, { 9, 9, 9, 255 });
    Collide({ { 2, 1 } });
    EXPECT_EQ(System(1)->TrailColor(), (rgb_color { 0, 0, 0, 255 }));
    EXPECT_TRUE(std::isnan(System(1)->M()));
}

// A pause can make the epoch read-only between the collision and its merge; the merge
// belongs to the motion of that epoch all the same, so nothing is branched.
TEST_F(Merge, AReadOnlyEpochIsMergedInPlace)
{
    Set(1, "A", 2, {}, {}, 1);
    Set(2, "B", 1, {}, {}, 1);
    first->SetWriteable(false);
    Collide({ { 2, 1 } });
    EXPECT_EQ(first->CountChildren(), 0);
    EXPECT_EQ(FocusEpoch(), first);
    EXPECT_FALSE(first->Writeable());
    EXPECT_EQ(IDs(), (std::vector<long long> { 1, 3 }));
}

// The focus change to body 3 is the only command in the chain. One Undo therefore takes the focus
// back to body 1 and leaves nothing more to undo, and the merge is not reversed.
TEST_F(Merge, UndoAfterACollisionUndoesTheEditBeforeIt)
{
    Set(1, "A", 2, {}, {}, 1);
    Set(2, "B", 1, {}, {}, 1);
    Run(std::make_unique<SetSystemToCommand>(&portal, 3));
    Collide({ { 2, 1 } });
    chain.Undo();
    EXPECT_EQ(IDs(), (std::vector<long long> { 1, 3 })) << "the absorbed body stays gone";
    EXPECT_EQ(Focus()->ID(), 1);
    EXPECT_EQ(chain.CanUndo(), false);
}

// The centre starts at (3*1 + 5, 4, 0) / 4 = (2, 1, 0), moving at (0, 0, 0.5). Subtracting that
// from each body leaves the distance between A and B at (4, 4, 0).
TEST_F(Merge, TheCentreOfMassMovesToTheOriginAtRestAsOneUndoableStep)
{
    Set(1, "A", 3, { 1, 0, 0 }, { 0, 1, 0 }, 0);
    Set(2, "B", 1, { 5, 4, 0 }, { 0, -3, 2 }, 0);
    ToCenterOfMass(&portal, true);
    EXPECT_EQ(chain.CountCommands(), 1);
    MassSystem* root = FocusEpoch()->RootSystem();
    EXPECT_NEAR(root->Position().x, 0, 1e-15);
    EXPECT_NEAR(root->Position().y, 0, 1e-15);
    EXPECT_NEAR(root->Velocity().z, 0, 1e-15);
    EXPECT_EQ(System(2)->Position() - System(1)->Position(), ThreeVector(4, 4, 0)) << "every body moves alike";
    EXPECT_EQ(observer.TakeFlags() & (POSITION_CHANGED | VELOCITY_CHANGED), POSITION_CHANGED | VELOCITY_CHANGED);

    chain.Undo();
    EXPECT_EQ(System(1)->Position(), ThreeVector(1, 0, 0));
    EXPECT_EQ(System(2)->Velocity(), ThreeVector(0, -3, 2));
}

// Equal masses at x = 2 and 4 put the centre at 3, moving at 6 / 2 = 3 along z. A thus goes to -1
// and keeps 6 - 3 = 3, and the resting body 3 gets -3.
TEST_F(Merge, TheCentreOfMassMoveOnGoEntersNoHistory)
{
    Set(1, "A", 1, { 2, 0, 0 }, { 0, 0, 6 }, 0);
    Set(2, "B", 1, { 4, 0, 0 }, {}, 0);
    ToCenterOfMass(&portal, false);
    EXPECT_EQ(chain.CountCommands(), 0);
    EXPECT_EQ(System(1)->Position(), ThreeVector(-1, 0, 0));
    EXPECT_EQ(System(1)->Velocity(), ThreeVector(0, 0, 3));
    EXPECT_EQ(System(3)->Velocity(), ThreeVector(0, 0, -3)) << "a test particle is carried along";
}

TEST_F(Merge, TheCentreOfMassMoveBranchesFromAReadOnlyEpoch)
{
    Set(1, "A", 1, { 2, 0, 0 }, {}, 0);
    first->SetWriteable(false);
    ToCenterOfMass(&portal, true);
    AbEpoch* branch = BranchOfFirst();
    ASSERT_NE(branch, nullptr);
    EXPECT_EQ(first->RootSystem()->SystemFromID(1)->Position(), ThreeVector(2, 0, 0));
    // System looks in the focused epoch, which is now the branch, so the same body reads 0 here
    // and still 2 in the epoch it came from.
    EXPECT_EQ(System(1)->Position(), ThreeVector(0, 0, 0));
}
