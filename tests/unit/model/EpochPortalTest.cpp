/*
 * Checks how a portal tracks a focus epoch and a focus system over a tree of epochs. The fixture
 * builds a container with two child epochs that share one body ID, and the tests move the portal
 * between them and read the focus back. Changing the epoch looks the focus system up again by ID,
 * and a missing focus shows as a null object with ID -1 instead of a null pointer. The later tests
 * cover the sorted listings and what a copied or assigned portal takes over.
 */
#include "ModelFixtures.h"

#include "model/Epoch.h"
#include "model/EpochPortal.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

class Portal : public testing::Test {
protected:
    Portal()
        : portal(nullptr, &container)
    {
        first = new Epoch;
        second = new Epoch;
        container.AddChild(first);
        container.AddChild(second);
        // ID 7 is in both epochs, so it can follow a switch; 3 and 9 exist on one side only.
        // Adding 7 before 3 shows that the fallback picks the lowest ID, not the first body added.
        first->RootSystem()->AddChild(NewBody(7));
        first->RootSystem()->AddChild(NewBody(3));
        second->RootSystem()->AddChild(NewBody(7));
        second->RootSystem()->AddChild(NewBody(9));
    }

    // Declared before portal, so it is constructed first and destroyed last; the portal refers to
    // it by address.
    Epoch container;
    Epoch* first;
    Epoch* second;
    EpochPortal portal;
};

template <typename System>
std::vector<long long> IDs(const std::vector<System*>& systems)
{
    std::vector<long long> ids;
    for (System* s : systems)
        ids.push_back(s->ID());
    return ids;
}

} // namespace

TEST_F(Portal, StartsFocusedOnItsNullObjects)
{
    EXPECT_EQ(portal.RootEpoch(), &container);
    EXPECT_EQ(portal.GetUndoChain(), nullptr);
    EXPECT_EQ(portal.GetCalculator(), nullptr);
    EXPECT_EQ(portal.FocusEpoch()->RootSystem(), nullptr);
    EXPECT_EQ(portal.FocusSystem()->ID(), -1);
    EXPECT_TRUE(portal.SystemsInIDOrder().empty());
    EXPECT_TRUE(portal.BodiesInMassOrder().empty());

    // Going back to null must also drop the system that was focused in first.
    portal.SetEpochTo(first);
    portal.SetEpochTo(nullptr);
    EXPECT_EQ(portal.FocusEpoch()->RootSystem(), nullptr);
    EXPECT_EQ(portal.FocusSystem()->ID(), -1);
}

TEST_F(Portal, KeepsTheFocusSystemByIDAcrossEpochs)
{
    portal.SetEpochTo(first);
    EXPECT_EQ(portal.FocusSystem()->ID(), 3) << "nothing was focused: the lowest ID";
    portal.SetSystemFromID(7);
    MassSystem* inFirst = portal.FocusSystem();
    portal.SetEpochTo(second);
    EXPECT_EQ(portal.FocusEpoch(), second);
    EXPECT_EQ(portal.FocusSystem()->ID(), 7);
    EXPECT_NE(portal.FocusSystem(), inFirst) << "body 7 of the new epoch";
    EXPECT_EQ(portal.FocusSystem(), second->SystemFromID(7));

    // The fallback in first is 3, although 7 was focused there earlier: the portal remembers no
    // focus per epoch.
    portal.SetSystemFromID(9);
    portal.SetEpochTo(first);
    EXPECT_EQ(portal.FocusSystem()->ID(), 3) << "no 9 here: the lowest-ID top-level system";

    auto* empty = new Epoch;
    container.AddChild(empty);
    portal.SetEpochTo(empty);
    EXPECT_EQ(portal.FocusSystem()->ID(), -1);

    portal.SetEpochTo(first);
    portal.SetSystemFromID(-2);
    EXPECT_EQ(portal.FocusSystem()->ID(), -1) << "the origin is not found this way";
    portal.SetSystemTo(first->SystemFromID(7));
    EXPECT_EQ(portal.FocusSystem()->ID(), 7);
    portal.SetSystemTo(nullptr);
    EXPECT_EQ(portal.FocusSystem()->ID(), -1);
}

TEST_F(Portal, ListsSystemsByIDAndBodiesByMass)
{
    // A root holding body 5 and composite 2, which holds bodies 9 and 1.
    Epoch* epoch = new Epoch;
    container.AddChild(epoch);
    epoch->RootSystem()->AddChild(NewBody(5, 2));
    CompositeSystem* group = NewComposite(2);
    group->AddChild(NewBody(9, 8));
    group->AddChild(NewBody(1, 1));
    epoch->RootSystem()->AddChild(group);
    portal.SetEpochTo(epoch);
    EXPECT_EQ(IDs(portal.SystemsInIDOrder()), (std::vector<long long> { 1, 2, 5, 9 }));
    // Composite 2 is missing here because this listing holds bodies only; the masses 8, 2 and 1
    // give 9, 5, 1.
    EXPECT_EQ(IDs(portal.BodiesInMassOrder()), (std::vector<long long> { 9, 5, 1 }));

    epoch->RootSystem()->AddChild(NewBody(4, 1));
    epoch->RootSystem()->AddChild(NewBody(3, 1));
    EXPECT_EQ(IDs(portal.BodiesInMassOrder()), (std::vector<long long> { 9, 5, 1, 3, 4 })) << "equal masses by ID";
}

TEST_F(Portal, CopiesShareTheSubjectAndKeepAFocusOfTheirOwn)
{
    portal.SetEpochTo(first);
    {
        EpochPortal copy(portal);
        EXPECT_EQ(copy.FocusEpoch(), first);
        EXPECT_EQ(copy.FocusSystem(), portal.FocusSystem());
        copy.SetEpochTo(second);
        EXPECT_EQ(portal.FocusEpoch(), first) << "each copy has its own focus";
    }
    EpochPortal unfocused(nullptr, &container);
    EpochPortal assigned(unfocused);
    EXPECT_NE(assigned.FocusEpoch(), unfocused.FocusEpoch()) << "a null focus maps to the copy's own";
    EXPECT_EQ(assigned.FocusEpoch()->RootSystem(), nullptr);
    assigned = portal;
    EXPECT_EQ(assigned.FocusEpoch(), first);
    assigned = unfocused;
    EXPECT_NE(assigned.FocusSystem(), unfocused.FocusSystem());
    EXPECT_EQ(assigned.FocusSystem()->ID(), -1);
    // The reference makes the next line a self-assignment, which must keep the null focus intact.
    EpochPortal& same = assigned;
    assigned = same;
    EXPECT_EQ(assigned.FocusSystem()->ID(), -1);
}
