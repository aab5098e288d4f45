/*
 * Checks how epochs are stored in a BMessage and read back. Some tests build an archive by hand,
 * with fields missing, odd or in the older layout, and look at the epoch that Rebuild makes of it;
 * others archive a live tree and compare the result. The "class" field decides what gets built,
 * "Root" holds the system tree, and "Children" holds one nested archive for each child epoch.
 */
#include "ModelFixtures.h"
#include "support/SmallStack.h"

#include "model/Epoch.h"
#include "model/Uval.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// The archive comes by value, so a caller can alter its own message and rebuild from it again. The
// result is null when nothing is built or when the object is no epoch.
std::unique_ptr<AbEpoch> Rebuild(BMessage archive)
{
    return std::unique_ptr<AbEpoch>(dynamic_cast<AbEpoch*>(instantiate_object(&archive)));
}

// The smallest archive that still builds an epoch: with nothing but the class name, each other
// field counts as missing.
BMessage EpochClass()
{
    BMessage archive('ARCV');
    archive.AddString("class", "Epoch");
    return archive;
}

// The body is gone on return; the message carries its data on its own.
BMessage BodyArchive(long long id)
{
    std::unique_ptr<Body> body(NewBody(id, 1));
    BMessage archive;
    body->Archive(&archive);
    return archive;
}

} // namespace

TEST(EpochArchive, WritesItsFieldsInOrder)
{
    Epoch epoch;
    epoch.SetName("Genesis");
    epoch.AddChild(new Epoch);
    // The state goes to the parent alone, so "Calc" shows up in the deep archive's fields and not
    // in the child's.
    epoch.SetCalculatorState(new BMessage('ARCV'));
    BMessage deep;
    ASSERT_EQ(epoch.Archive(&deep, true), B_OK);
    EXPECT_EQ(deep.what, 'ARCV');
    EXPECT_EQ(FieldNames(deep),
        (std::vector<std::string> { "Epoch Name", "Time", "T Uval", "Reason", "Cutoff", "Order", "COM on Go", "Writ",
            "N Inh", "Root", "Children", "Calc", "class" }));

    BMessage shallow;
    ASSERT_EQ(epoch.ChildAt(0)->Archive(&shallow, false), B_OK);
    EXPECT_EQ(FieldNames(shallow),
        (std::vector<std::string> {
            "Time", "T Uval", "Reason", "Cutoff", "Order", "COM on Go", "Writ", "N Inh", "Root", "class" }))
        << "an inheriting epoch writes no name, and no children unless deep";
    // The root system is written even in a shallow archive, as a nested message with a class name
    // of its own.
    BMessage root;
    ASSERT_EQ(shallow.FindMessage("Root", &root), B_OK);
    const char* className = nullptr;
    EXPECT_EQ(root.FindString("class", &className), B_OK);
    EXPECT_STREQ(className, "CompositeSystem");
}

// Two of these differ from what a new Epoch starts with: the circumstance is 8 instead of 1, and
// the epoch is not writeable.
TEST(EpochArchive, MissingFieldsTakeTheirDefaults)
{
    std::unique_ptr<AbEpoch> epoch = Rebuild(EpochClass());
    ASSERT_NE(epoch, nullptr);
    EXPECT_EQ(epoch->Time(), 0);
    EXPECT_EQ(epoch->TimeUval(), TIME_UVAL_PREF);
    EXPECT_EQ(epoch->Circumstance(), 8);
    EXPECT_EQ(epoch->Cutoff(), 1e-11);
    EXPECT_EQ(epoch->Order(), 4);
    EXPECT_TRUE(epoch->COMOnGo());
    EXPECT_FALSE(epoch->Writeable()) << "an epoch stored without \"Writ\" is read-only";
    EXPECT_TRUE(epoch->NameFromParent());
    EXPECT_STREQ(epoch->Name().String(), "");
    EXPECT_EQ(epoch->CountChildren(), 0);
    EXPECT_EQ(epoch->CalculatorState(), nullptr);
    ASSERT_NE(epoch->RootSystem(), nullptr);
    EXPECT_EQ(epoch->RootSystem()->ID(), -3);
    EXPECT_STREQ(epoch->RootSystem()->Name().String(), "Root system");
}

TEST(EpochArchive, ReadsValuesAsStoredAndTheNameFlagAfterTheName)
{
    BMessage archive = EpochClass();
    archive.AddString("Epoch Name", "Kept");
    // SetCutoff would ignore 0.5 and SetTimeUval would ignore 0, so finding both afterwards shows
    // that reading bypasses the setters.
    archive.AddDouble("Cutoff", 0.5);
    archive.AddDouble("T Uval", 0);
    archive.AddInt32("Reason", 42);
    archive.AddBool("Writ", true);
    archive.AddBool("N Inh", true);
    std::unique_ptr<AbEpoch> epoch = Rebuild(archive);
    ASSERT_NE(epoch, nullptr);
    EXPECT_EQ(epoch->Cutoff(), 0.5) << "the setters' ranges are not applied";
    EXPECT_EQ(epoch->TimeUval(), 0);
    EXPECT_EQ(epoch->Circumstance(), 42);
    EXPECT_TRUE(epoch->Writeable());
    EXPECT_TRUE(epoch->NameFromParent()) << "a stored true flag wins over the name";
    // There is no parent to take a name from, so clearing the flag brings out the stored name,
    // which was kept while the flag hid it.
    epoch->SetNameFromParent(false);
    EXPECT_STREQ(epoch->Name().String(), "Kept");

    // Adding to a name that already exists in a BMessage appends a second value. The old flag has
    // to go first, or the later false would sit behind the true.
    archive.RemoveName("N Inh");
    epoch = Rebuild(archive);
    EXPECT_TRUE(epoch->NameFromParent()) << "a missing flag reads true as well";
    archive.AddBool("N Inh", false);
    epoch = Rebuild(archive);
    EXPECT_FALSE(epoch->NameFromParent());
    EXPECT_STREQ(epoch->Name().String(), "Kept");
}

TEST(EpochArchive, ReadsTheOlderLayoutWithoutARoot)
{
    BMessage archive = EpochClass();
    // The IDs arrive as 4, 1, 4, and the root ends up with 1 and then 4: the bodies are put in
    // order of ID, and the second 4 is left out.
    BMessage a = BodyArchive(4), b = BodyArchive(1), twin = BodyArchive(4);
    archive.AddMessage("Bodies", &a);
    archive.AddMessage("Bodies", &b);
    archive.AddMessage("Bodies", &twin);
    // With no class name this message builds nothing, and it must not stop the bodies before it
    // from being read.
    BMessage junk('junk');
    archive.AddMessage("Bodies", &junk);
    std::unique_ptr<AbEpoch> epoch = Rebuild(archive);
    ASSERT_NE(epoch, nullptr);
    MassSystem* root = epoch->RootSystem();
    EXPECT_STREQ(root->Name().String(), "Root system");
    EXPECT_EQ(root->ID(), -3);
    ASSERT_EQ(root->CountChildren(), 2);
    EXPECT_EQ(root->ChildAt(0)->ID(), 1);
    EXPECT_EQ(root->ChildAt(1)->ID(), 4);
}

TEST(EpochArchive, ARootOrChildThatBuildsNothingIsReplacedOrDropped)
{
    BMessage archive = EpochClass();
    // This archive does build an object, but an epoch and not a system, so the default root with
    // ID -3 takes its place.
    BMessage notASystem = EpochClass();
    archive.AddMessage("Root", &notASystem);
    BMessage child = EpochClass();
    child.AddDouble("Time", 9);
    // The body comes first among the children. Once it is dropped, the real child moves up to
    // index 0, where its time of 9 identifies it.
    BMessage body = BodyArchive(3);
    archive.AddMessage("Children", &body);
    archive.AddMessage("Children", &child);
    std::unique_ptr<AbEpoch> epoch = Rebuild(archive);
    ASSERT_NE(epoch, nullptr);
    ASSERT_NE(epoch->RootSystem(), nullptr);
    EXPECT_EQ(epoch->RootSystem()->ID(), -3);
    ASSERT_EQ(epoch->CountChildren(), 1);
    EXPECT_EQ(epoch->ChildAt(0)->Time(), 9);
    EXPECT_EQ(epoch->ChildAt(0)->Parent(), epoch.get());

    // Called directly, without instantiate_object choosing the class, Instantiate still turns away
    // an archive of another class.
    BMessage body2 = BodyArchive(3);
    EXPECT_EQ(Epoch::Instantiate(&body2), nullptr);
}

TEST(EpochArchive, RoundTripsChildrenSystemsAndCalculatorState)
{
    Epoch container;
    auto* genesis = new Epoch;
    genesis->SetName("Genesis");
    genesis->SetTime(1.5e7);
    genesis->SetOrder(3);
    genesis->SetWriteable(false);
    CompositeSystem* pair = NewComposite(1);
    pair->AddChild(NewBody(2, 3, { 1, 2, 3 }, { 4, 5, 6 }));
    genesis->RootSystem()->AddChild(pair);
    genesis->RootSystem()->AddChild(NewBody(0, 9));
    // genesis takes the message over, but the pointer stays good for the comparison below, since
    // genesis lives as long as container.
    auto* state = new BMessage('ARCV');
    state->AddInt64("IDs", 2);
    state->AddDouble("DelR", 0.25);
    genesis->SetCalculatorState(state);
    container.AddChild(genesis);
    // Copy runs before AddChild and leaves children out, so genesis gets exactly one child. Being
    // made last, the copy has the systems and the state, and it takes its name from genesis.
    genesis->AddChild(genesis->Copy());

    BMessage archive;
    ASSERT_EQ(genesis->Archive(&archive, true), B_OK);
    std::unique_ptr<AbEpoch> read = Rebuild(archive);
    ASSERT_NE(read, nullptr);
    EXPECT_STREQ(read->Name().String(), "Genesis");
    EXPECT_EQ(read->Time(), 1.5e7);
    EXPECT_EQ(read->Order(), 3);
    EXPECT_FALSE(read->Writeable());
    ASSERT_EQ(read->CountChildren(), 1);
    EXPECT_STREQ(read->ChildAt(0)->Name().String(), "Genesis");
    EXPECT_TRUE(read->ChildAt(0)->NameFromParent());
    ASSERT_NE(read->CalculatorState(), nullptr);
    EXPECT_EQ(read->CalculatorState()->what, 'ARCV');
    EXPECT_TRUE(read->CalculatorState()->HasSameData(*state));
    ASSERT_NE(read->ChildAt(0)->CalculatorState(), nullptr) << "the copy took the state along";
    // Looking up the parent as well shows that body 2 still sits inside composite 1 and was not
    // moved up to the root.
    MassSystem* body = read->SystemFromID(2);
    ASSERT_NE(body, nullptr);
    EXPECT_EQ(body->Parent(), read->SystemFromID(1));
    EXPECT_EQ(body->Velocity(), ThreeVector(4, 5, 6));

    // Archiving what was read must give the same data again. This also covers fields not checked
    // one by one above, such as those of the child.
    BMessage again;
    ASSERT_EQ(read->Archive(&again, true), B_OK);
    EXPECT_TRUE(again.HasSameData(archive));
}

TEST(EpochArchive, BranchesAndHistoriesDeeperThanTheStackRoundTripInOrder)
{
    // With 100,000 levels, one nested call for each level would run out of stack, so archiving,
    // reading and naming must all manage without it.
    OnASmallStack([] {
        // P with children Q and S, Q with R; below S a chain of 100,000 logged states.
        constexpr int CHAIN = 100000;
        auto named = [](const char* name, double time) {
            auto* epoch = new Epoch;
            epoch->SetName(name);
            epoch->SetTime(time);
            return epoch;
        };
        Epoch* p = named("P", 0);
        Epoch* q = named("Q", 1);
        Epoch* s = named("S", 2);
        p->AddChild(q);
        p->AddChild(s);
        q->AddChild(named("R", 3));
        s->SetCalculatorState(new BMessage('ARCV'));
        // The bottom epoch keeps time 0 and the one added in round i gets time i, so the top of
        // the chain has 99,999.
        AbEpoch* chainTop = new Epoch;
        for (int i = 1; i < CHAIN; i++) {
            auto* above = new Epoch;
            above->SetTime(i);
            above->AddChild(chainTop);
            chainTop = above;
        }
        s->AddChild(chainTop);
        // Owned inside the lambda, the tree is also destroyed on the small stack.
        std::unique_ptr<Epoch> tree(p);

        BMessage archive;
        ASSERT_EQ(tree->Archive(&archive, true), B_OK);
        // Looks at the nested archive of S in place, so it has to be done before the archive is
        // moved away below.
        const BMessage* sArchive = nullptr;
        ASSERT_EQ(archive.FindMessage("Children", 1, &sArchive), B_OK);
        std::vector<std::string> fields = FieldNames(*sArchive);
        // Guards the end() - 4 in the next check, which would point before the start of a shorter
        // list.
        ASSERT_GE(fields.size(), 4u);
        EXPECT_EQ(std::vector<std::string>(fields.end() - 4, fields.end()),
            (std::vector<std::string> { "Root", "Children", "Calc", "class" }));

        // Moving spares a copy of 100,000 nested messages.
        std::unique_ptr<AbEpoch> read = Rebuild(std::move(archive));
        ASSERT_NE(read, nullptr);
        ASSERT_EQ(read->CountChildren(), 2);
        AbEpoch* readQ = read->ChildAt(0);
        AbEpoch* readS = read->ChildAt(1);
        EXPECT_STREQ(readQ->Name().String(), "Q");
        EXPECT_STREQ(readS->Name().String(), "S");
        ASSERT_EQ(readQ->CountChildren(), 1);
        EXPECT_STREQ(readQ->ChildAt(0)->Name().String(), "R");
        EXPECT_EQ(readQ->ChildAt(0)->Parent(), readQ);
        EXPECT_NE(readS->CalculatorState(), nullptr);
        // Times fall by one on the way down: 99,999 at depth 0 and 0 at depth 99,999. The
        // assertion ends the test at the first mismatch, where an expectation could report one for
        // each level.
        int depth = 0;
        AbEpoch* bottom = readS;
        for (AbEpoch* e = readS->ChildAt(0); e != nullptr; e = e->ChildAt(0), depth++) {
            ASSERT_EQ(e->Time(), CHAIN - 1 - depth);
            bottom = e;
        }
        EXPECT_EQ(depth, CHAIN);
        EXPECT_STREQ(bottom->Name().String(), "S") << "the chain inherits its name";
    });
}
