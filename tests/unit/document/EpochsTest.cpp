/*
 * Checks that the epoch tree, the focus and the body naming survive a trip through a document. A
 * test fills a TestSimulation and saves it, or puts epoch items together by hand; a simulation
 * then reads the message, and the test compares its tree, its focus epoch and system, and its
 * naming counters. Save(true) stores the whole tree and Save(false) the focus epoch alone, so the
 * focus has to be set before saving. Hand-made items cover what these saves do not produce: flat
 * layouts, a missing root, a wrong class.
 */
#include "DocumentFixtures.h"

#include "document/DocumentFields.h"
#include "document/EpochForest.h"
#include "model/BodyNames.h"
#include "model/CompositeSystem.h"

#include <gtest/gtest.h>

namespace {

// Genesis with the children A (no children) and B (with the child C): pre-order numbers
// Genesis 0, A 1, B 2, C 3. A second top-level epoch, Later, is number 4.
void BuildBranchedTree(TestSimulation* simulation)
{
    // The body IDs matter to the tests below: 3 occurs in B alone, so it can serve as the focus
    // system there; 1 is the lowest ID in Genesis and in B; the 9 in Later is the largest of the
    // tree.
    Epoch* genesis = NewEpoch("Genesis", { 1, 2 });
    simulation->container.AddChild(genesis);
    genesis->AddChild(NewEpoch("A", { 1 }));
    Epoch* b = NewEpoch("B", { 1, 2, 3 });
    genesis->AddChild(b);
    b->AddChild(NewEpoch("C", { 4 }));
    simulation->container.AddChild(NewEpoch("Later", { 9 }));
}

int32 CurEpoch(const BMessage& document)
{
    // No test expects −99, so a number that was never read cannot pass for the 2 or the 4 that the
    // tests compare with.
    int32 number = -99;
    document.FindInt32(CUR_EPOCH_FIELD, &number);
    return number;
}

// An "Epochs" item of the flat older layout.
BMessage FlatItem(const char* name, int64 epochID, const int64* copyOf = nullptr)
{
    // The epoch serves only as the source of the archive and is deleted on return. Its single body
    // takes the epoch's ID as its own.
    std::unique_ptr<Epoch> epoch(NewEpoch(name, { epochID }));
    BMessage item = ArchiveOf(*epoch);
    item.AddInt64(EPOCH_ID_FIELD, epochID);
    // A null pointer leaves the field out, which differs from storing −1: an item without the
    // field hangs under the item before it, while −1 marks a top-level epoch.
    if (copyOf)
        item.AddInt64(COPY_OF_FIELD, *copyOf);
    return item;
}

// The order of the items is kept under the one repeated field, and it carries meaning: the flat
// layouts take chains and the order of children from it.
BMessage DocumentOf(const std::vector<BMessage>& items)
{
    BMessage document;
    for (const BMessage& item : items)
        document.AddMessage(EPOCHS_FIELD, &item);
    return document;
}

} // namespace

TEST(DocumentEpochs, AFullSaveStoresTheTreeAndNumbersTheFocusInPreOrder)
{
    TestSimulation simulation;
    BuildBranchedTree(&simulation);
    // Child 1 of Genesis is B. It is neither the first epoch nor a top-level one, so a focus that
    // fell back to the first epoch would show.
    AbEpoch* b = simulation.container.ChildAt(0)->ChildAt(1);
    simulation.portal.SetEpochTo(b);
    simulation.portal.SetSystemFromID(3);
    b->SetWriteable(false);

    BMessage document = simulation.Save(true);
    ASSERT_EQ(simulation.status, B_OK);
    EXPECT_EQ(CurEpoch(document), 2);
    // Starts as the opposite of the stored value, so the check below passes only when the lookup
    // has written false.
    bool writeable = true;
    EXPECT_EQ(document.FindBool(CUR_EP_WRIT_FIELD, &writeable), B_OK);
    EXPECT_FALSE(writeable);
    type_code type = 0;
    int32 items = 0;
    // Two items, not five: A, B and C travel inside the item of Genesis, and only top-level epochs
    // have an item of their own in the document.
    EXPECT_EQ(document.GetInfo(EPOCHS_FIELD, &type, &items), B_OK);
    EXPECT_EQ(items, 2);

    TestSimulation reopened;
    reopened.Read(document);
    // Tree lists the epochs in pre-order, with one dash for each level below the top, so a
    // misplaced epoch changes either the order or a prefix.
    EXPECT_EQ(reopened.Tree(), (std::vector<std::string> { "Genesis", "-A", "-B", "--C", "Later" }));
    // Compares pointers: the focus must be the very epoch that hangs in the tree, not an equal one
    // beside it.
    EXPECT_EQ(reopened.Focus(), reopened.container.ChildAt(0)->ChildAt(1));
    EXPECT_FALSE(reopened.Focus()->Writeable());
    EXPECT_EQ(reopened.portal.FocusSystem()->ID(), 3);
    // The 9 that decides this is in Later, outside the focus epoch; counting B alone would give 4.
    EXPECT_EQ(reopened.naming.nextBodyID, 10) << "one more than the largest ID anywhere in the tree";
}

TEST(DocumentEpochs, ACurrentEpochSaveHoldsTheFocusAloneWithTheNameItShows)
{
    TestSimulation simulation;
    BuildBranchedTree(&simulation);
    AbEpoch* b = simulation.container.ChildAt(0)->ChildAt(1);
    // B now shows the name of its parent. The parent is not saved with it, so the item has to
    // carry the shown name, or the reopened epoch would be called B.
    b->SetNameFromParent(true);
    ASSERT_EQ(std::string(b->Name().String()), "Genesis");
    simulation.portal.SetEpochTo(b);
    b->SetCalculatorState(new BMessage('ARCV'));

    BMessage document = simulation.Save(false);
    ASSERT_EQ(simulation.status, B_OK);
    EXPECT_FALSE(document.HasInt32(CUR_EPOCH_FIELD));
    BMessage item;
    ASSERT_EQ(document.FindMessage(EPOCHS_FIELD, &item), B_OK);
    // Index 1 would be a second top-level item. Together with the missing children below, this
    // shows that neither the parent, nor the siblings, nor C came along.
    EXPECT_FALSE(document.HasMessage(EPOCHS_FIELD, 1));
    EXPECT_FALSE(item.HasMessage("Children"));
    EXPECT_TRUE(item.HasMessage("Calc"));

    TestSimulation reopened;
    reopened.Read(document);
    EXPECT_EQ(reopened.Tree(), std::vector<std::string> { "Genesis" });
    EXPECT_EQ(reopened.Focus(), reopened.container.ChildAt(0));
    EXPECT_EQ(reopened.Focus()->RootSystem()->CountChildren(), 3);
    EXPECT_NE(reopened.Focus()->CalculatorState(), nullptr);
    EXPECT_EQ(reopened.portal.FocusSystem()->ID(), 1) << "the lowest-ID top-level system, without Cur Sys";
}

TEST(DocumentEpochs, ANegativeFocusSystemIsNotStoredAndTheLowestIDIsFocusedOnReading)
{
    TestSimulation simulation;
    // The larger ID comes first, so choosing the lowest ID, 5, gives a different answer from
    // choosing the first child, 7.
    simulation.container.AddChild(NewEpoch("Genesis", { 7, 5 }));
    simulation.portal.SetEpochTo(simulation.container.ChildAt(0));
    // Puts the focus on the root system itself, whose ID is the negative one that the save leaves
    // out.
    simulation.portal.SetSystemTo(simulation.Focus()->RootSystem());
    BMessage document = simulation.Save(true);
    EXPECT_FALSE(document.HasInt64(CUR_SYS_FIELD));
    TestSimulation reopened;
    reopened.Read(document);
    EXPECT_EQ(reopened.portal.FocusSystem()->ID(), 5);
}

TEST(DocumentEpochs, ATopLevelEpochThatInheritedItsNameKeepsItAsItsOwn)
{
    std::unique_ptr<Epoch> inheriting(NewEpoch("Stored", { 1 }));
    BMessage item = ArchiveOf(*inheriting);
    // Sets the flag in the archive by hand, for an epoch that will have no parent epoch to take a
    // name from. Reading has to clear the flag and keep the stored name.
    item.ReplaceBool("N Inh", true);
    TestSimulation simulation;
    simulation.Read(DocumentOf({ item }));
    EXPECT_EQ(simulation.FocusName(), "Stored");
    EXPECT_FALSE(simulation.Focus()->NameFromParent());
}

TEST(DocumentEpochs, AnEpochWithoutRootTakesItsBodiesAsItsSystems)
{
    std::unique_ptr<Epoch> source(NewEpoch("Old", { 3, 4 }));
    BMessage item = ArchiveOf(*source);
    BMessage root;
    ASSERT_EQ(item.FindMessage("Root", &root), B_OK);
    // The root was copied out above, so its bodies can still be read after it is removed here and
    // then be added to the item directly.
    item.RemoveName("Root");
    BMessage body;
    // Ends at the first index that holds no body, here 2, after moving the bodies 3 and 4 in their
    // order.
    for (int32 i = 0; root.FindMessage("Bodies", i, &body) == B_OK; i++)
        item.AddMessage("Bodies", &body);

    TestSimulation simulation;
    simulation.Read(DocumentOf({ item }));
    MassSystem* systems = simulation.Focus()->RootSystem();
    EXPECT_EQ(systems->ID(), ROOT_SYSTEM_ID);
    ASSERT_EQ(systems->CountChildren(), 2);
    EXPECT_EQ(systems->ChildAt(0)->ID(), 3);
    EXPECT_EQ(simulation.portal.FocusSystem()->ID(), 3);
    EXPECT_EQ(simulation.naming.bodyNameIndex, 2) << "without an index: the most top-level systems of an epoch";
}

TEST(DocumentEpochs, FlatLayoutsLinkTheirEpochsByID)
{
    // The links are named constants because FlatItem takes them by address, null being its sign
    // for no field at all. No item carries the ID 99, so a link to it leads nowhere.
    const int64 top = -1;
    const int64 ten = 10;
    const int64 eleven = 11;
    const int64 none = 99;
    struct Case {
        const char* what;
        std::vector<BMessage> items;
        std::vector<std::string> tree;
    };
    // In the second case Eleven names 10 as its source but stands before Ten, so a link has to
    // work whichever item comes first. In the loop case 10 and 11 name each other; no path leads
    // to them from the top-level Kept, and both disappear.
    std::vector<Case> cases = {
        { "no Copy of: a chain", { FlatItem("Ten", 10), FlatItem("Eleven", 11), FlatItem("Twelve", 12) },
            { "Ten", "-Eleven", "--Twelve" } },
        { "branches, children in item order",
            { FlatItem("Eleven", 11, &ten), FlatItem("Ten", 10, &top), FlatItem("Twelve", 12, &ten),
                FlatItem("Thirteen", 13, &eleven) },
            { "Ten", "-Eleven", "--Thirteen", "-Twelve" } },
        { "the last top wins, other trees are left out",
            { FlatItem("First", 1, &top), FlatItem("Second", 2, &top), FlatItem("Child", 3) }, { "Second", "-Child" } },
        { "no top: every tree the links leave",
            { FlatItem("Orphan", 20, &none), FlatItem("Child", 21), FlatItem("Other", 22, &none) },
            { "Orphan", "-Child", "Other" } },
        { "a loop is left out",
            { FlatItem("Ten", 10, &eleven), FlatItem("Eleven", 11, &ten), FlatItem("Kept", 12, &top) }, { "Kept" } },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        TestSimulation simulation;
        simulation.Read(DocumentOf(c.items));
        EXPECT_EQ(simulation.Tree(), c.tree);
        // These documents store no focus number, so the first top-level epoch is expected to take
        // the focus.
        EXPECT_EQ(simulation.Focus(), simulation.container.ChildAt(0));
        for (long i = 0; i < simulation.container.CountChildren(); i++)
            EXPECT_FALSE(simulation.container.ChildAt(i)->NameFromParent());
    }
}

// A focus named past the end, or before the start, and a document without epochs, still
// leave a focus epoch with a root system to show and edit.
TEST(DocumentEpochs, AStoredFocusThatNamesNoEpochFallsBackToTheFirst)
{
    TestSimulation simulation;
    BuildBranchedTree(&simulation);
    simulation.portal.SetEpochTo(simulation.container.ChildAt(1));
    BMessage document = simulation.Save(true);
    ASSERT_EQ(CurEpoch(document), 4);
    // With the stored system gone, the fallback can be checked for the system as well: the lowest
    // ID in Genesis is 1.
    document.RemoveName(CUR_SYS_FIELD);
    // The tree holds the numbers 0 to 4, so 5 and −1 lie just outside on either side, and the
    // other two far outside.
    for (int32 number : { 5, 1000000, -1, -2000000000 }) {
        SCOPED_TRACE(number);
        document.ReplaceInt32(CUR_EPOCH_FIELD, number);
        TestSimulation reopened;
        reopened.Read(document);
        EXPECT_EQ(reopened.Focus(), reopened.container.ChildAt(0));
        EXPECT_EQ(reopened.portal.FocusSystem()->ID(), 1);
    }

    TestSimulation empty;
    // A message without fields still has to give one epoch to work in. It has no bodies, so no
    // system is in focus and body IDs start at 0.
    empty.Read(BMessage());
    ASSERT_EQ(empty.container.CountChildren(), 1);
    EXPECT_EQ(empty.Focus(), empty.container.ChildAt(0));
    EXPECT_NE(empty.Focus()->RootSystem(), nullptr);
    EXPECT_EQ(empty.FocusName(), "") << "a new epoch, not one named after the container";
    EXPECT_EQ(empty.portal.FocusSystem()->ID(), NULL_SYSTEM_ID);
    EXPECT_EQ(empty.naming.nextBodyID, 0);
}

TEST(DocumentEpochs, ANestedItemThatIsNoEpochIsDroppedWithTheEpochsItHolds)
{
    TestSimulation simulation;
    BuildBranchedTree(&simulation);
    // D follows B among the children of Genesis, which shows that the items after a dropped one
    // are still read.
    simulation.container.ChildAt(0)->AddChild(NewEpoch("D", { 5 }));
    BMessage genesis = ArchiveOf(*simulation.container.ChildAt(0), true);
    // The pointer reaches the item inside genesis, so the class replaced below changes the archive
    // that is read afterwards. C goes with B although its own item is sound.
    BMessage* b = nullptr;
    ASSERT_EQ(genesis.FindMessage("Children", 1, &b), B_OK);
    ASSERT_EQ(b->ReplaceString("class", "Body"), B_OK);

    TestSimulation reopened;
    reopened.Read(DocumentOf({ genesis }));
    EXPECT_EQ(reopened.Tree(), (std::vector<std::string> { "Genesis", "-A", "-D" }));
}

TEST(DocumentEpochs, EpochsOfManyBodiesBuiltSideBySideKeepTheirPlacesAndBodies)
{
    // Enough bodies for several threads to build the epochs and archive their systems.
    constexpr long long BODIES = 20000;
    TestSimulation simulation;
    Epoch* genesis = NewEpoch("Genesis");
    simulation.container.AddChild(genesis);
    const char* names[] = { "A", "B", "C" };
    // A and B go under Genesis and C under A, which must be in place by then: hence the order of
    // the loop and the test for e == 2.
    for (long long e = 0; e < 3; e++) {
        Epoch* epoch = NewEpoch(names[e]);
        // The IDs repeat in the three epochs but the values do not: body 10000 of C gets 2 · 20000
        // + 10000 + 1 = 50001. A body that landed in another epoch therefore shows.
        for (long long id = 0; id < BODIES; id++)
            epoch->RootSystem()->AddChild(NewBody(id, double(e * BODIES + id + 1), { double(id), double(e), 0 }));
        (e == 2 ? genesis->ChildAt(0) : genesis)->AddChild(epoch);
    }
    simulation.portal.SetEpochTo(genesis->ChildAt(1));

    TestSimulation reopened;
    reopened.Read(simulation.Save(true));
    ASSERT_EQ(reopened.Tree(), (std::vector<std::string> { "Genesis", "-A", "--C", "-B" }));
    EXPECT_EQ(reopened.Focus(), reopened.container.ChildAt(0)->ChildAt(1));
    AbEpoch* top = reopened.container.ChildAt(0);
    // Listed in the order they were built, A, B, C, so that the index e gives back the value each
    // body was made with; the tree's own order is A, C, B.
    AbEpoch* built[] = { top->ChildAt(0), top->ChildAt(1), top->ChildAt(0)->ChildAt(0) };
    for (long long e = 0; e < 3; e++) {
        MassSystem* root = built[e]->RootSystem();
        ASSERT_EQ(root->CountChildren(), BODIES) << names[e];
        for (long long id : { 0LL, BODIES / 2, BODIES - 1 }) {
            MassSystem* body = root->SystemFromID(id);
            ASSERT_NE(body, nullptr);
            EXPECT_EQ(body->M(), double(e * BODIES + id + 1)) << names[e] << " " << id;
        }
    }
}

TEST(DocumentEpochs, ReadingReplacesTheEpochsHeldBefore)
{
    TestSimulation simulation;
    BuildBranchedTree(&simulation);
    simulation.portal.SetEpochTo(simulation.container.ChildAt(1));
    std::unique_ptr<Epoch> other(NewEpoch("Other", { 2 }));
    // Reads into the simulation that still holds the five epochs and has its focus on Later, so
    // both the tree and the focus must be replaced.
    simulation.Read(DocumentOf({ ArchiveOf(*other) }));
    EXPECT_EQ(simulation.Tree(), std::vector<std::string> { "Other" });
    EXPECT_EQ(simulation.portal.FocusSystem()->ID(), 2);
}

TEST(DocumentEpochs, TheBodyNameIndexReplaysTheColoursOfTheNamesUsed)
{
    TestSimulation simulation;
    BMessage document;
    document.AddInt32(BODY_NAME_INDEX_FIELD, 5);
    simulation.Read(document);
    EXPECT_EQ(simulation.naming.bodyNameIndex, 5);
    // Five draws bring a new set of colours to where the reader should have left its own, so the
    // sixth colour of both must agree.
    BodyColors fresh;
    for (int i = 0; i < 5; i++)
        fresh.GetBodyColor();
    EXPECT_EQ(simulation.naming.colors.GetBodyColor(), fresh.GetBodyColor());

    // No document holds more names than there are; a huge index costs no more: the colours
    // replayed stop at one for each name.
    document.ReplaceInt32(BODY_NAME_INDEX_FIELD, 2000000000);
    // The same simulation reads again after six colours were replayed or drawn. The comparison
    // counts from a new set, so reading has to start the colours over and not go on from the
    // sixth.
    simulation.Read(document);
    EXPECT_EQ(simulation.naming.bodyNameIndex, 2000000000);
    BodyColors allNames;
    for (long i = 0; i < MAX_BODY_NAMES_COUNT; i++)
        allNames.GetBodyColor();
    EXPECT_EQ(simulation.naming.colors.GetBodyColor(), allNames.GetBodyColor());
}

TEST(DocumentEpochs, AFlatChainDeeperThanAThousandReadsWhole)
{
    constexpr long LINKS = 1500;
    std::vector<BMessage> items;
    // Without a link each item hangs under the one before it, so the items form a single chain,
    // with the ID 0 at its top.
    for (int64 id = 0; id < LINKS; id++)
        items.push_back(FlatItem("Link", id));
    TestSimulation simulation;
    simulation.Read(DocumentOf(items));
    long depth = 0;
    // Follows first children in a loop and counts the top epoch as 1, so a whole chain gives
    // exactly LINKS.
    for (AbEpoch* e = simulation.container.ChildAt(0); e != nullptr; e = e->ChildAt(0))
        depth++;
    EXPECT_EQ(depth, LINKS);
}
