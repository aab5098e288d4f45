/*
 * Checks the live behaviour of bodies, composites and the null system. A composite keeps its
 * members sorted by ID, one per ID, and derives mass, position and velocity from them instead of
 * storing its own; setting its position or velocity shifts every member by the same amount. The
 * tests build small trees, move or remove members, and compare the results with sums worked out by
 * hand. They also fix who owns a system after a refused add or a removal, and the orders used for
 * sorting.
 */
#include "ModelFixtures.h"

#include "model/NullMassSystem.h"
#include "model/Uval.h"
#include "platform/app/Message.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>

namespace {

// Lists direct members only; the members of a nested composite do not appear.
std::vector<long long> ChildIDs(const MassSystem& system)
{
    std::vector<long long> ids;
    for (long i = 0; i < system.CountChildren(); i++)
        ids.push_back(system.ChildAt(i)->ID());
    return ids;
}

// Allows for the rounding of weighted sums and divisions, which can miss the exact value by a few
// last digits.
void ExpectNear(ThreeVector actual, ThreeVector expected)
{
    EXPECT_NEAR(actual.x, expected.x, 1e-12);
    EXPECT_NEAR(actual.y, expected.y, 1e-12);
    EXPECT_NEAR(actual.z, expected.z, 1e-12);
}

} // namespace

TEST(Body, StartsDisplayedAtTheOriginWithThePreferredUnits)
{
    Body body("Vega", 3, { 10, 20, 30, 0 }, { 1, 1, 1, 255 }, -2);
    EXPECT_STREQ(body.Name().String(), "Vega");
    EXPECT_EQ(body.ID(), 3);
    EXPECT_TRUE(body.TrailOn());
    EXPECT_TRUE(body.DiscOn());
    EXPECT_EQ(body.TrailColor(), (rgb_color { 10, 20, 30, 0 })) << "the constructor stores colours unchanged";
    EXPECT_EQ(body.Position(), ThreeVector(0, 0, 0));
    EXPECT_EQ(body.M(), 0);
    EXPECT_EQ(body.PositionUval(), POSITION_UVAL_PREF);
    EXPECT_EQ(body.SpeedUval(), SPEED_UVAL_PREF);
    EXPECT_EQ(body.MassUval(), MASS_UVAL_PREF);
    EXPECT_EQ(body.RadiusUval(), RADIUS_UVAL_PREF);
    // Bodies are leaves: adding to one is refused, so other stays with the test and may live on
    // the stack.
    Body other("o", 4, {}, {}, -2);
    EXPECT_EQ(body.AddChild(&other), -1);
    EXPECT_EQ(body.CountChildren(), 0);
    EXPECT_EQ(body.SystemFromID(3), &body);
    EXPECT_EQ(body.SystemFromID(4), nullptr);
}

TEST(DisplayedSystem, SettersRefuseWhatTheyCannotStore)
{
    Body body("b", 5, {}, {}, -2);
    body.SetRelativeTo(5);
    EXPECT_EQ(body.RelativeTo(), -2) << "never relative to itself";
    // No system 9 exists here. The setter compares with the own ID alone and does not look the
    // target up.
    body.SetRelativeTo(9);
    EXPECT_EQ(body.RelativeTo(), 9);

    // A unit must be finite and greater than zero; zero, a negative value, infinity and NaN each
    // leave the preferred unit in place.
    body.SetMassUval(0);
    body.SetRadiusUval(-1);
    body.SetPositionUval(INFINITY);
    body.SetSpeedUval(NAN);
    EXPECT_EQ(body.MassUval(), MASS_UVAL_PREF);
    EXPECT_EQ(body.RadiusUval(), RADIUS_UVAL_PREF);
    EXPECT_EQ(body.PositionUval(), POSITION_UVAL_PREF);
    EXPECT_EQ(body.SpeedUval(), SPEED_UVAL_PREF);
    body.SetSpeedUval(1000);
    EXPECT_EQ(body.SpeedUval(), 1000);

    // The setters make every colour opaque, unlike the constructor, which keeps the alpha it is
    // given.
    body.SetTrailColor({ 10, 20, 30, 0 });
    body.SetDiscColor({ 1, 2, 3, 77 });
    EXPECT_EQ(body.TrailColor(), (rgb_color { 10, 20, 30, 255 }));
    EXPECT_EQ(body.DiscColor(), (rgb_color { 1, 2, 3, 255 }));

    // The sign is dropped here instead of the value being refused, so -5 becomes 5.
    body.SetM(-5);
    body.SetRadius(-2.5);
    EXPECT_EQ(body.M(), 5);
    EXPECT_EQ(body.Radius(), 2.5);
}

TEST(NullMassSystem, AnswersEmptyAndIgnoresChanges)
{
    NullMassSystem null;
    null.SetName("x");
    null.SetPosition({ 1, 2, 3 });
    null.SetTrailColor({ 1, 2, 3, 4 });
    Body body("b", 1, {}, {}, -2);
    EXPECT_EQ(null.AddChild(&body), -1);
    EXPECT_EQ(null.ID(), -1);
    EXPECT_EQ(null.RelativeTo(), -2);
    EXPECT_STREQ(null.Name().String(), "");
    EXPECT_TRUE(std::isnan(null.Position().x) && std::isnan(null.Velocity().z));
    EXPECT_TRUE(std::isnan(null.M()) && std::isnan(null.Radius()));
    EXPECT_EQ(null.TrailColor(), (rgb_color { 0, 0, 0, 0 }));
    EXPECT_FALSE(null.TrailOn() || null.DiscOn());
    EXPECT_EQ(null.MassUval(), 1.0);
    EXPECT_EQ(null.MaxSystemID(), -1);
    EXPECT_EQ(null.Copy(), nullptr);
    // Its own ID is -1, but a search does not find it, so a lookup for "no ID" cannot return a
    // null system as a hit.
    EXPECT_EQ(null.SystemFromID(-1), nullptr);
}

TEST(CompositeSystem, KeepsMembersInIDOrderAndFirstOfAnID)
{
    auto root = NewRoot();
    EXPECT_FALSE(root->TrailOn() || root->DiscOn());
    // Added out of order, so the sorted result cannot come from the order of the calls.
    for (long long id : { 5, 1, 9, 3 })
        ASSERT_EQ(root->AddChild(NewBody(id)), 0);
    EXPECT_EQ(ChildIDs(*root), (std::vector<long long> { 1, 3, 5, 9 }));
    for (long i = 0; i < root->CountChildren(); i++)
        EXPECT_EQ(root->ChildAt(i)->Parent(), root.get());

    // A refused system stays with the caller, which is why twin is held by a unique_ptr while
    // accepted members are not.
    std::unique_ptr<Body> twin(NewBody(5, 99));
    EXPECT_EQ(root->AddChild(twin.get()), -1) << "another system with a present ID is not taken";
    EXPECT_EQ(twin->Parent(), nullptr);
    EXPECT_EQ(root->ChildAt(2)->M(), 0) << "the first system with ID 5 stays";
    EXPECT_EQ(root->AddChild(root->ChildAt(2)), 0) << "a member added again stays where it is";
    EXPECT_EQ(root->CountChildren(), 4);

    // IndexOfChild goes by ID, not by address: twin is no member, but it shares the ID 5, which is
    // at index 2 of 1, 3, 5, 9. An index is therefore no proof of membership.
    EXPECT_EQ(root->IndexOfChild(twin.get()), 2) << "found by ID";
    std::unique_ptr<Body> stranger(NewBody(4));
    EXPECT_EQ(root->IndexOfChild(stranger.get()), -1);
    EXPECT_EQ(root->ChildAt(-1), nullptr);
    EXPECT_EQ(root->ChildAt(4), nullptr);
    EXPECT_EQ(root->AddChild(nullptr), -1);
}

TEST(CompositeSystem, AddingAMemberOfAnotherCompositeMovesIt)
{
    auto root = NewRoot();
    CompositeSystem* group = NewComposite(2);
    root->AddChild(group);
    Body* body = NewBody(7);
    group->AddChild(body);
    // No RemoveChild is needed before this. AddChild takes the body out of group itself, so that
    // it is never owned by two parents.
    ASSERT_EQ(root->AddChild(body), 0);
    EXPECT_EQ(group->CountChildren(), 0) << "the old parent no longer lists it";
    EXPECT_EQ(body->Parent(), root.get());
    EXPECT_EQ(ChildIDs(*root), (std::vector<long long> { 2, 7 }));
}

TEST(CompositeSystem, RefusesToHoldItselfOrAnAncestor)
{
    auto root = NewRoot();
    CompositeSystem* outer = NewComposite(1);
    CompositeSystem* inner = NewComposite(2);
    root->AddChild(outer);
    outer->AddChild(inner);
    // Itself, its parent and its grandparent: each would close a loop in the tree. The checks
    // below show that a refused move leaves the old links as they were.
    EXPECT_EQ(inner->AddChild(inner), -1);
    EXPECT_EQ(inner->AddChild(outer), -1);
    EXPECT_EQ(inner->AddChild(root.get()), -1);
    EXPECT_EQ(outer->Parent(), root.get());
    EXPECT_EQ(ChildIDs(*root), (std::vector<long long> { 1 }));
}

TEST(CompositeSystem, RemovesOnlyTheMemberItself)
{
    auto root = NewRoot();
    Body* body = NewBody(4);
    root->AddChild(body);
    // Has the ID of a member but is another object. RemoveChild has to compare the pointer, or it
    // would drop body and leave the caller with nothing that owns it.
    std::unique_ptr<Body> twin(NewBody(4));
    std::unique_ptr<Body> stranger(NewBody(8));
    root->RemoveChild(twin.get());
    root->RemoveChild(stranger.get());
    root->RemoveChild(nullptr);
    EXPECT_EQ(root->CountChildren(), 1);

    root->RemoveChild(body);
    // Removal hands the body back, so from here on the test has to delete it.
    std::unique_ptr<Body> removed(body);
    EXPECT_EQ(root->CountChildren(), 0);
    EXPECT_EQ(removed->Parent(), nullptr);
    EXPECT_EQ(removed->ID(), 4) << "the caller owns it, alive";
}

TEST(CompositeSystem, IsTheCentreOfMassOfItsMembers)
{
    auto root = NewRoot();
    EXPECT_EQ(root->M(), 0);
    EXPECT_EQ(root->Radius(), 0);
    EXPECT_EQ(root->Position(), ThreeVector(0, 0, 0)) << "no members";
    EXPECT_EQ(root->Velocity(), ThreeVector(0, 0, 0));

    // The means are weighted by mass, 3 and 1. Position x is (3 * 0 + 1 * 4) / 4 = 1; the velocity
    // is (3 * 1 / 4, 1 * 2 / 4, 0) = (0.75, 0.5, 0).
    root->AddChild(NewBody(0, 3, { 0, 0, 0 }, { 1, 0, 0 }));
    CompositeSystem* pair = NewComposite(1);
    root->AddChild(pair);
    Body* far = NewBody(2, 1, { 4, 0, 0 }, { 0, 2, 0 });
    far->SetRadius(7);
    pair->AddChild(far);
    EXPECT_EQ(root->M(), 4);
    EXPECT_EQ(root->Radius(), 7);
    ExpectNear(root->Position(), { 1, 0, 0 });
    ExpectNear(root->Velocity(), { 0.75, 0.5, 0 });

    // Both calls are ignored: neither value is stored in a composite, so there is nothing they
    // could change.
    root->SetM(100);
    root->SetRadius(100);
    EXPECT_EQ(root->M(), 4) << "a composite's mass follows its members";
    EXPECT_EQ(root->Radius(), 7);
}

TEST(CompositeSystem, MovesItsMembersRigidly)
{
    auto root = NewRoot();
    Body* a = NewBody(0, 3, { 0, 0, 0 }, { 0, 0, 0 });
    CompositeSystem* pair = NewComposite(1);
    Body* b = NewBody(2, 1, { 4, 0, 0 }, { 0, 0, 1 });
    root->AddChild(a);
    root->AddChild(pair);
    pair->AddChild(b);
    // The centre is at (1, 0, 0), so reaching (11, 1, 0) takes a shift of (10, 1, 0), which is
    // added to a and b alike. Their distance stays 4.
    root->SetPosition({ 11, 1, 0 });
    ExpectNear(root->Position(), { 11, 1, 0 });
    ExpectNear(a->Position(), { 10, 1, 0 });
    // A nested member gets the same shift.
    ExpectNear(b->Position(), { 14, 1, 0 });
    // The mean velocity is (0, 0, 0.25), from 1 of 4 mass units moving at 1. Stopping the centre
    // subtracts 0.25 from both bodies but does not stop them.
    root->SetVelocity({ 0, 0, 0 });
    ExpectNear(a->Velocity(), { 0, 0, -0.25 });
    ExpectNear(b->Velocity(), { 0, 0, 0.75 });
}

TEST(CompositeSystem, WithoutMassTakesThePlainAverageAndNeverNaN)
{
    auto root = NewRoot();
    // With no mass at all, a weighted mean would divide zero by zero. The plain average takes its
    // place, with each direct member counted once.
    Body* a = NewBody(0, 0, { 0, 0, 0 }, { 2, 0, 0 });
    Body* b = NewBody(1, 0, { 6, 3, 0 }, { 0, 0, 0 });
    CompositeSystem* pair = NewComposite(5);
    Body* c = NewBody(6, 0, { 0, 0, 3 }, { 1, 0, 0 });
    Body* d = NewBody(7, 0, { 0, 0, 9 }, { 0, 0, 0 });
    pair->AddChild(c);
    pair->AddChild(d);
    root->AddChild(a);
    root->AddChild(b);
    root->AddChild(pair);
    // The nested pair counts as one member, at its own average (0, 0, 6).
    ExpectNear(root->Position(), { 2, 1, 2 });
    // The x velocities are 2 for a, 0 for b and 0.5 for the pair, the average of 1 and 0; their
    // sum 2.5 is divided by 3 members.
    ExpectNear(root->Velocity(), { 2.5 / 3, 0, 0 });

    // The average moves from (2, 1, 2) to (5, 5, 5), a shift of (3, 4, 3). It reaches c and d
    // unchanged through the pair.
    root->SetPosition({ 5, 5, 5 });
    ExpectNear(a->Position(), { 3, 4, 3 });
    ExpectNear(b->Position(), { 9, 7, 3 });
    ExpectNear(c->Position(), { 3, 4, 6 });
    ExpectNear(d->Position(), { 3, 4, 12 });
    ExpectNear(root->Position(), { 5, 5, 5 });
    root->SetVelocity({ 0, 0, 0 });
    EXPECT_FALSE(std::isnan(a->Velocity().x));
    ExpectNear(root->Velocity(), { 0, 0, 0 });
    ExpectNear(a->Velocity(), { 2 - 2.5 / 3, 0, 0 });

    // Three members averaging 5 and one at 0 give 15 / 4 = 3.75 on each axis.
    CompositeSystem* empty = NewComposite(9);
    root->AddChild(empty);
    // An empty composite counts too, at (0, 0, 0).
    ExpectNear(root->Position(), { 3.75, 3.75, 3.75 });

    // Stored masses may be negative and sum to zero.
    auto mixed = NewRoot();
    // SetM drops the sign, so a negative mass can only get in through an archive: minus is written
    // out, its mass is replaced, and a new body is read from the result.
    BMessage archive;
    Body* plus = NewBody(0, 1, { 1, 0, 0 });
    Body* minus = NewBody(1, 1, { 3, 0, 0 });
    minus->Archive(&archive);
    archive.ReplaceDouble("Mass", -1);
    delete minus;
    mixed->AddChild(plus);
    // The masses 1 and -1 cancel, so the test for the plain average has to look at the sum, not at
    // the single masses. The average of x is (1 + 3) / 2 = 2.
    mixed->AddChild(new Body(&archive));
    EXPECT_EQ(mixed->M(), 0);
    ExpectNear(mixed->Position(), { 2, 0, 0 });
}

TEST(MassSystem, FindsSystemsByIDDepthFirst)
{
    auto root = NewRoot();
    CompositeSystem* outer = NewComposite(1);
    CompositeSystem* inner = NewComposite(3);
    Body* deep = NewBody(7);
    root->AddChild(NewBody(0));
    root->AddChild(outer);
    outer->AddChild(inner);
    inner->AddChild(deep);
    // The search starts with the system it is called on, so the root finds itself by its ID -3.
    EXPECT_EQ(root->SystemFromID(-3), root.get());
    EXPECT_EQ(root->SystemFromID(7), deep);
    EXPECT_EQ(root->SystemFromID(3), inner);
    EXPECT_EQ(root->SystemFromID(8), nullptr);
    EXPECT_EQ(root->SystemFromID(-2), nullptr) << "the origin belongs to no tree";
}

TEST(MassSystem, MaxSystemIDIgnoresNegativeIDs)
{
    auto root = NewRoot();
    EXPECT_EQ(root->MaxSystemID(), -1);
    root->AddChild(NewBody(0));
    root->AddChild(NewBody(4));
    root->AddChild(NewBody(2));
    EXPECT_EQ(root->MaxSystemID(), 4);
    // The composite has the ID 3, below the 4 already present, so the new maximum of 12 must come
    // from the body inside it.
    CompositeSystem* group = NewComposite(3);
    group->AddChild(NewBody(12));
    root->AddChild(group);
    EXPECT_EQ(root->MaxSystemID(), 12);
}

TEST(MassSystem, CopiesDeeplyWithTheSameIDs)
{
    auto root = NewRoot();
    CompositeSystem* group = NewComposite(1);
    root->AddChild(group);
    group->AddChild(NewBody(2, 5, { 1, 2, 3 }, { 4, 5, 6 }));
    root->AddChild(NewBody(0, 1));
    root->SetName("named");
    root->SetMassUval(42);

    std::unique_ptr<MassSystem> copy(root->Copy());
    EXPECT_EQ(copy->Parent(), nullptr);
    EXPECT_STREQ(copy->Name().String(), "named");
    EXPECT_EQ(copy->MassUval(), 42);
    // Body 2 is missing from this list because it sits inside group; the lookup below finds it one
    // level down.
    EXPECT_EQ(ChildIDs(*copy), (std::vector<long long> { 0, 1 }));
    MassSystem* copied = copy->SystemFromID(2);
    ASSERT_NE(copied, nullptr);
    EXPECT_NE(copied, root->SystemFromID(2));
    // The parent links of a copy must lead within the copy. A link back to the original group
    // would mix the two trees.
    EXPECT_EQ(copied->Parent(), copy->SystemFromID(1));
    EXPECT_EQ(copied->Velocity(), ThreeVector(4, 5, 6));
    // Moving the copied body must leave the original where it was, which shows that no member is
    // shared.
    copied->SetPosition({ 0, 0, 0 });
    EXPECT_EQ(root->SystemFromID(2)->Position(), ThreeVector(1, 2, 3));

    std::unique_ptr<MassSystem> inTree(root->SystemFromID(2)->Copy());
    EXPECT_EQ(inTree->Parent(), nullptr) << "a copy belongs to no parent";
}

TEST(MassSystem, OrdersByIDAndByMass)
{
    std::vector<std::unique_ptr<Body>> owned;
    // Masses 1 for IDs 4 and 3, 5 for 1, 0 for 9 and 7 for 2. Heaviest first gives 2, 1, then 3
    // before 4 by ID, then 9.
    for (auto [id, mass] : { std::pair { 4LL, 1.0 }, { 3, 1.0 }, { 1, 5.0 }, { 9, 0.0 }, { 2, 7.0 } })
        owned.emplace_back(NewBody(id, mass));
    std::vector<MassSystem*> systems;
    for (auto& body : owned)
        systems.push_back(body.get());

    auto ids = [&] {
        std::vector<long long> result;
        for (MassSystem* s : systems)
            result.push_back(s->ID());
        return result;
    };
    std::sort(systems.begin(), systems.end(), CompareIDs);
    EXPECT_EQ(ids(), (std::vector<long long> { 1, 2, 3, 4, 9 }));
    std::sort(systems.begin(), systems.end(), CompareMassSystems);
    EXPECT_EQ(ids(), (std::vector<long long> { 2, 1, 3, 4, 9 }));

    // A stored NaN mass must not break the sort: NaNs go last, by ID.
    for (long long id = 10; id < 60; id++) {
        // IDs 10 to 59, with NaN for each multiple of 3 and many equal masses among the rest.
        // Growing owned moves the unique_ptrs but not the bodies, so the pointers in systems stay
        // valid.
        owned.emplace_back(NewBody(id, id % 3 == 0 ? NAN : (double)(id % 7)));
        systems.push_back(owned.back().get());
    }
    std::sort(systems.begin(), systems.end(), CompareMassSystems);
    // std::sort needs a strict weak ordering, and a plain comparison with NaN breaks it, with
    // undefined behaviour as the result. After the sort, no system may order before its
    // predecessor.
    for (size_t i = 1; i < systems.size(); i++)
        EXPECT_FALSE(CompareMassSystems(systems[i], systems[i - 1])) << i;
    EXPECT_TRUE(std::isnan(systems.back()->M()));
    EXPECT_FALSE(std::isnan(systems.front()->M()));
}
