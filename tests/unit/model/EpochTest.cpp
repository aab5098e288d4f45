/*
 * Exercises epochs as a live tree, along with the NullEpoch that stands in for none and the
 * EpochCursor that walks the tree. Names are looked up towards the ancestors, while change stamps
 * spread from a changed epoch to its ancestors. A parent destroys its children, so tests create
 * them with new and hand them to AddChild; a child that is removed belongs to the test again,
 * which must delete it.
 */
#include "ModelFixtures.h"
#include "support/SmallStack.h"

#include "model/Epoch.h"
#include "model/EpochCursor.h"
#include "model/NullEpoch.h"
#include "model/OriginSystem.h"
#include "model/Uval.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

namespace {

// An epoch with n children, named "0", "1", ... so that tests can see where each went.
std::unique_ptr<Epoch> WithChildren(long n)
{
    auto parent = std::make_unique<Epoch>();
    for (long i = 0; i < n; i++) {
        auto* child = new Epoch;
        child->SetName(BString(std::to_string(i)));
        parent->AddChild(child);
    }
    return parent;
}

// Joins the names with nothing between them, so "0", "1" and "e" give "01e". One-character names
// keep the result unambiguous.
std::string ChildNames(const AbEpoch& epoch)
{
    std::string names;
    for (long i = 0; i < epoch.CountChildren(); i++)
        names += epoch.ChildAt(i)->Name().String();
    return names;
}

} // namespace

TEST(Epoch, StartsWithItsDefaults)
{
    Epoch epoch;
    EXPECT_EQ(epoch.Parent(), nullptr);
    EXPECT_EQ(epoch.CountChildren(), 0);
    EXPECT_EQ(epoch.CalculatorState(), nullptr);
    EXPECT_STREQ(epoch.Name().String(), "") << "inheriting, with no parent to inherit from";
    EXPECT_TRUE(epoch.NameFromParent());
    EXPECT_EQ(epoch.Circumstance(), 1);
    EXPECT_EQ(epoch.Time(), 0);
    EXPECT_EQ(epoch.TimeUval(), TIME_UVAL_PREF);
    EXPECT_EQ(epoch.Cutoff(), 1e-11);
    EXPECT_EQ(epoch.Order(), 4);
    EXPECT_TRUE(epoch.COMOnGo());
    EXPECT_TRUE(epoch.Writeable());
    MassSystem* root = epoch.RootSystem();
    ASSERT_NE(root, nullptr);
    EXPECT_STREQ(root->Name().String(), "Root system");
    EXPECT_EQ(root->ID(), -3);
    // The root is placed relative to -2, the ID of the origin. SystemFromID answers that ID with
    // the one shared origin object, and -3 with the epoch's own root.
    EXPECT_EQ(root->RelativeTo(), -2);
    EXPECT_EQ(root->CountChildren(), 0);
    EXPECT_EQ(epoch.SystemFromID(-3), root);
    EXPECT_EQ(epoch.SystemFromID(-2), AbEpoch::origin);
    EXPECT_EQ(AbEpoch::origin, &ORIGIN_SYSTEM);
    EXPECT_STREQ(epoch.SystemFromID(-2)->Name().String(), "Origin");
    EXPECT_EQ(epoch.SystemFromID(0), nullptr);
}

TEST(Epoch, SettersKeepTheirRanges)
{
    Epoch epoch;
    // Values out of range are ignored, not clamped: the default is still there after all four. NaN
    // needs its own case because every ordered comparison with it is false.
    for (double bad : { 0.001, 0.0, -1e-9, (double)NAN })
        epoch.SetCutoff(bad);
    EXPECT_EQ(epoch.Cutoff(), 1e-11);
    epoch.SetCutoff(0.0001);
    EXPECT_EQ(epoch.Cutoff(), 0.0001);
    // Zero and infinity are ignored in the same way, which leaves the preferred unit in place.
    epoch.SetTimeUval(0);
    epoch.SetTimeUval(INFINITY);
    EXPECT_EQ(epoch.TimeUval(), TIME_UVAL_PREF);
    epoch.SetTimeUval(3600);
    EXPECT_EQ(epoch.TimeUval(), 3600);
}

TEST(Epoch, NamesComeFromTheNearestAncestorWithAName)
{
    auto top = std::make_unique<Epoch>();
    top->SetName("Genesis");
    auto* middle = new Epoch;
    auto* bottom = new Epoch;
    top->AddChild(middle);
    middle->AddChild(bottom);
    EXPECT_STREQ(bottom->Name().String(), "Genesis");

    bottom->SetName("x");
    EXPECT_STREQ(bottom->Name().String(), "x");
    EXPECT_FALSE(bottom->NameFromParent());

    // Clearing the flag copies the name shown at that moment, so the later renaming of top passes
    // middle by. Setting the flag again makes middle follow top once more.
    middle->SetNameFromParent(false);
    EXPECT_STREQ(middle->Name().String(), "Genesis") << "the shown name becomes its own";
    top->SetName("Renamed");
    EXPECT_STREQ(middle->Name().String(), "Genesis");
    middle->SetNameFromParent(true);
    EXPECT_STREQ(middle->Name().String(), "Renamed");

    // With no ancestor to copy from, the name taken over is the empty one.
    Epoch orphan;
    orphan.SetNameFromParent(false);
    EXPECT_STREQ(orphan.Name().String(), "");
}

TEST(Epoch, AHistoryDeeperThanTheStackIsNamedSearchedAndDestroyed)
{
    OnASmallStack([] {
        // Logged state after state, each named by the one before: 100,000 inheriting
        // epochs. Built from the bottom up, so that each link is added at once.
        constexpr int DEPTH = 100000;
        // Puts DEPTH - 1 new epochs above the given one, so the chain counts DEPTH with the
        // bottom, and returns its top.
        auto chain = [](AbEpoch* bottom) {
            AbEpoch* top = bottom;
            for (int i = 1; i < DEPTH; i++) {
                auto* above = new Epoch;
                above->AddChild(top);
                top = above;
            }
            return top;
        };
        auto* bottom = new Epoch;
        // The only body sits in the lowest epoch, so MaxSystemID has to search the full depth to
        // find 41.
        bottom->RootSystem()->AddChild(NewBody(41));
        Epoch container;
        AbEpoch* top = chain(bottom);
        container.AddChild(top);
        top->SetName("Genesis");
        EXPECT_STREQ(bottom->Name().String(), "Genesis");
        bottom->SetNameFromParent(false);
        top->SetName("Renamed");
        EXPECT_STREQ(bottom->Name().String(), "Genesis") << "the shown name became its own";
        // Just one level up the epochs still inherit, so they show the new name.
        EXPECT_STREQ(bottom->Parent()->Name().String(), "Renamed");
        EXPECT_EQ(container.MaxSystemID(), 41);
        // Takes away all 99,999 epochs below top, bottom among them, so bottom is not used after
        // this.
        top->Prune();
        EXPECT_EQ(top->CountChildren(), 0);
        // The container's destruction takes a second such history with it.
        container.AddChild(chain(new Epoch));
    });
}

// A reader keeps the value of ReadStamp. Later it need only go down into epochs whose tree stamp
// is greater, and there the children and name stamps tell what changed.
TEST(Epoch, ChangeStampsLeadAReaderToWhereTheTreeChanged)
{
    Epoch container;
    auto* a = new Epoch;
    auto* b = new Epoch;
    auto* deep = new Epoch;
    container.AddChild(a);
    container.AddChild(b);
    a->AddChild(deep);
    uint64 first = Epoch::ReadStamp();
    auto* logged = new Epoch;
    EXPECT_GT(Epoch::TreeStampOf(logged), first) << "a new epoch counts as changed";
    // Stamps the child list of deep and the tree stamps of deep, a and container. The sibling b
    // keeps its old stamp, so a reader can skip it.
    deep->AddChild(logged);
    EXPECT_GT(Epoch::ChildrenStampOf(deep), first);
    for (const AbEpoch* on : std::initializer_list<const AbEpoch*> { deep, a, &container })
        EXPECT_GT(Epoch::TreeStampOf(on), first);
    EXPECT_LE(Epoch::ChildrenStampOf(a), first) << "a's own children did not change";
    EXPECT_LE(Epoch::TreeStampOf(b), first);

    // A later reader, then a change below epochs stamped before it read: they are stamped
    // past its reading too, and still past the first reader's.
    uint64 second = Epoch::ReadStamp();
    deep->RemoveChild(logged);
    for (const AbEpoch* on : std::initializer_list<const AbEpoch*> { deep, a, &container })
        EXPECT_GT(Epoch::TreeStampOf(on), second);
    // Unchanged between readings, the tree leads nowhere; a new name leads to its epoch.
    uint64 third = Epoch::ReadStamp();
    EXPECT_LE(Epoch::TreeStampOf(&container), third);
    // A new name raises the name stamp and the tree stamps above it but not the children stamp, so
    // a reader need not go through the child list again.
    deep->SetName("Renamed");
    EXPECT_GT(Epoch::NameStampOf(deep), third);
    EXPECT_LE(Epoch::ChildrenStampOf(deep), third);
    EXPECT_GT(Epoch::TreeStampOf(&container), third);
    EXPECT_NE(Epoch::SerialOf(logged), Epoch::SerialOf(deep));
    // It was removed from deep above, so no parent destroys it.
    delete logged;
}

TEST(Epoch, CopiesStartWriteableAndNamedByTheirParent)
{
    Epoch source;
    source.SetName("Genesis");
    source.SetWriteable(false);
    source.SetTime(5);
    // Circumstance 8, order 3 and cutoff 1e-5 differ from a new epoch's 1, 4 and 1e-11, so a copy
    // that merely kept its defaults would be noticed.
    source.SetCircumstance(8);
    source.SetOrder(3);
    source.SetCOMOnGo(false);
    source.SetCutoff(1e-5);
    source.SetTimeUval(60);
    source.RootSystem()->AddChild(NewBody(4, 2, { 1, 1, 1 }));
    auto* state = new BMessage('ARCV');
    state->AddInt32("n", 7);
    source.SetCalculatorState(state);
    // Gives the source a child, so that the copy's count of 0 means something.
    source.AddChild(new Epoch);

    std::unique_ptr<AbEpoch> copy(source.Copy());
    EXPECT_TRUE(copy->Writeable());
    EXPECT_TRUE(copy->NameFromParent());
    EXPECT_EQ(copy->CountChildren(), 0);
    EXPECT_EQ(copy->Parent(), nullptr);
    EXPECT_EQ(copy->Time(), 5);
    EXPECT_EQ(copy->Circumstance(), 8);
    EXPECT_EQ(copy->Order(), 3);
    EXPECT_FALSE(copy->COMOnGo());
    EXPECT_EQ(copy->Cutoff(), 1e-5);
    EXPECT_EQ(copy->TimeUval(), 60);
    ASSERT_NE(copy->SystemFromID(4), nullptr);
    // The same ID at another address: the copy has systems of its own, and likewise a calculator
    // state of its own, since each epoch owns what it holds.
    EXPECT_NE(copy->SystemFromID(4), source.SystemFromID(4));
    ASSERT_NE(copy->CalculatorState(), nullptr);
    EXPECT_NE(copy->CalculatorState(), state);
    EXPECT_TRUE(copy->CalculatorState()->HasSameData(*state));

    // source owns the copy from here on. The copy did not bring the name "Genesis" along; it shows
    // it now because it inherits from source.
    AbEpoch* added = copy.release();
    source.AddChild(added);
    EXPECT_STREQ(added->Name().String(), "Genesis");
}

TEST(Epoch, AddsChildrenOnceAtAClampedPlace)
{
    auto parent = WithChildren(2);
    auto* e = new Epoch;
    e->SetName("e");
    // Index 99 is brought down to the end of the list and, below, -3 is brought up to 0. Both
    // calls succeed.
    EXPECT_EQ(parent->AddChild(e, 99), 0);
    EXPECT_EQ(ChildNames(*parent), "01e");
    auto* f = new Epoch;
    f->SetName("f");
    parent->AddChild(f, -3);
    EXPECT_EQ(ChildNames(*parent), "f01e");

    Epoch other;
    // Changes only the parent pointer of e, while parent goes on listing it. AddChild finds e in
    // the list, leaves its place alone and corrects the pointer.
    e->SetParent(&other);
    EXPECT_EQ(parent->AddChild(e), 0);
    EXPECT_EQ(ChildNames(*parent), "f01e") << "no duplicate";
    EXPECT_EQ(e->Parent(), parent.get()) << "its parent is set again";
    EXPECT_EQ(parent->IndexOfChild(e), 3);
    EXPECT_EQ(parent->IndexOfChild(&other), -1);
    EXPECT_EQ(parent->ChildAt(4), nullptr);
    EXPECT_EQ(parent->ChildAt(-1), nullptr);
}

// An epoch may go neither below itself nor below one of its descendants. Such a loop would leave
// the search for an inherited name without a top to stop at. A refusal returns -1 and changes
// neither side.
TEST(Epoch, RefusesToBecomeItsOwnDescendant)
{
    auto top = WithChildren(1);
    AbEpoch* child = top->ChildAt(0);
    EXPECT_EQ(child->AddChild(top.get()), -1);
    EXPECT_EQ(child->AddChild(child), -1);
    EXPECT_EQ(child->CountChildren(), 0);
    EXPECT_EQ(top->Parent(), nullptr);
    EXPECT_EQ(top->AddChild(nullptr), -1);
}

TEST(Epoch, RemovesChildrenWithoutDestroyingThem)
{
    auto parent = WithChildren(5);
    // Noted before the removal, since afterwards the parent no longer lists them and the test has
    // to delete them.
    std::vector<AbEpoch*> taken = { parent->ChildAt(1), parent->ChildAt(2) };
    // The end index is not included: 1 to 3 takes the children at 1 and 2 and leaves "034".
    parent->RemoveChildren(1, 3);
    EXPECT_EQ(ChildNames(*parent), "034");
    // A range that runs backwards or starts past the end removes nothing.
    parent->RemoveChildren(3, 1);
    parent->RemoveChildren(7, 9);
    EXPECT_EQ(ChildNames(*parent), "034");
    for (AbEpoch* epoch : taken) {
        EXPECT_EQ(epoch->Parent(), parent.get()) << "their parent is left as it was";
        delete epoch;
    }

    AbEpoch* last = parent->ChildAt(2);
    parent->RemoveChild(last);
    Epoch stranger;
    // Removing an epoch that is not in the list does nothing.
    parent->RemoveChild(&stranger);
    EXPECT_EQ(ChildNames(*parent), "03");
    delete last;

    // Gives one child a child of its own, so that Prune has a whole branch to clear.
    parent->ChildAt(0)->AddChild(new Epoch);
    parent->Prune();
    EXPECT_EQ(parent->CountChildren(), 0);
}

TEST(Epoch, AdoptsChildrenBeforeAGivenChild)
{
    auto from = WithChildren(3);
    auto to = WithChildren(2);
    AbEpoch* before = to->ChildAt(1);
    AbEpoch* first = from->ChildAt(0);
    // Children 0 and 1 of from go in front of the "1" in to, which turns "01" into "0011".
    EXPECT_EQ(to->AdoptChildren(from.get(), 0, 2, before), 0);
    EXPECT_EQ(ChildNames(*to), "0011");
    EXPECT_EQ(first->Parent(), to.get());
    EXPECT_EQ(from->CountChildren(), 3) << "from lists them until it removes them itself";
    // Until this call both parents list the same two epochs, and each would destroy them. Adopting
    // must therefore be followed by removing the same range from the old parent.
    from->RemoveChildren(0, 2);
    EXPECT_EQ(ChildNames(*from), "2");

    Epoch stranger;
    // from has a single child left, "2", so of the range 0 to 5 just index 0 is there to adopt.
    to->AdoptChildren(from.get(), 0, 5, &stranger);
    EXPECT_EQ(ChildNames(*to), "00112") << "appended when before is no child; missing ones skipped";
    from->RemoveChildren(0, 1);
}

TEST(Epoch, MaxSystemIDCoversTheWholeTree)
{
    Epoch container;
    // The default root's ID of -3 does not count, so a tree with no other systems gives -1.
    EXPECT_EQ(container.MaxSystemID(), -1);
    auto* a = new Epoch;
    a->RootSystem()->AddChild(NewBody(12));
    auto* b = new Epoch;
    b->RootSystem()->AddChild(NewBody(3));
    auto* grandchild = new Epoch;
    grandchild->RootSystem()->AddChild(NewBody(15));
    container.AddChild(a);
    container.AddChild(b);
    b->AddChild(grandchild);
    // The largest of 12, 3 and 15 lies in the grandchild. Asked of a, the search stays in its own
    // branch and gives 12.
    EXPECT_EQ(container.MaxSystemID(), 15);
    EXPECT_EQ(a->MaxSystemID(), 12);
}

TEST(Epoch, OwnsItsCalculatorState)
{
    Epoch epoch;
    epoch.SetCalculatorState(new BMessage('ARCV'));
    auto* second = new BMessage('ARCV');
    // Takes the place of the first message, which the epoch owned. The epoch keeps this very
    // object, not a copy, as the pointer comparison shows.
    epoch.SetCalculatorState(second);
    EXPECT_EQ(epoch.CalculatorState(), second);
    epoch.SetCalculatorState(nullptr);
    EXPECT_EQ(epoch.CalculatorState(), nullptr);

    NullEpoch null;
    // A NullEpoch accepts the call as well but has no state to give back.
    null.SetCalculatorState(new BMessage('ARCV'));
    EXPECT_EQ(null.CalculatorState(), nullptr);
}

TEST(NullEpoch, AnswersEmptyAndIgnoresChanges)
{
    NullEpoch null;
    // It can live on the stack because the null epoch refuses it and so never owns it.
    Epoch child;
    EXPECT_EQ(null.AddChild(&child), -1);
    EXPECT_EQ(null.AddChild(&child, 0), -1);
    EXPECT_EQ(null.AdoptChildren(&child, 0, 1, nullptr), -1);
    null.SetName("x");
    null.SetTime(4);
    EXPECT_STREQ(null.Name().String(), "");
    // NaN is unequal even to itself, so a plain comparison could not check this. It also shows
    // that SetTime(4) had no effect.
    EXPECT_TRUE(std::isnan(null.Time()));
    EXPECT_TRUE(null.Writeable());
    EXPECT_TRUE(null.NameFromParent());
    EXPECT_EQ(null.Circumstance(), 8);
    EXPECT_EQ(null.TimeUval(), 1.0);
    EXPECT_EQ(null.Cutoff(), 1e-11);
    EXPECT_EQ(null.Order(), 2);
    EXPECT_TRUE(null.COMOnGo());
    EXPECT_EQ(null.RootSystem(), nullptr);
    EXPECT_EQ(null.SystemFromID(-2), nullptr);
    EXPECT_EQ(null.MaxSystemID(), -1);
    EXPECT_EQ(null.Copy(), nullptr);
    BMessage archive;
    // Archiving reports success although it writes nothing, so the status alone does not tell a
    // null epoch from a real one.
    ASSERT_EQ(null.Archive(&archive), B_OK);
    EXPECT_TRUE(archive.IsEmpty());
}

TEST(EpochCursor, WalksInPreOrderFromWhereItStarts)
{
    // P has children Q and S; Q has the child R.
    Epoch p;
    auto* q = new Epoch;
    auto* r = new Epoch;
    auto* s = new Epoch;
    p.AddChild(q);
    p.AddChild(s);
    q->AddChild(r);
    // Collects the walk from start. The limit of 10 is more than the four epochs there are, so a
    // cursor that went round in circles would fail the comparison instead of hanging the test.
    auto walk = [](AbEpoch* start) {
        std::vector<AbEpoch*> seen;
        EpochCursor cursor(start);
        for (int i = 0; i < 10 && cursor.GetEpoch() != nullptr; i++) {
            seen.push_back(cursor.GetEpoch());
            cursor.Increment();
        }
        cursor.Increment();
        EXPECT_EQ(cursor.GetEpoch(), nullptr) << "done stays done";
        return seen;
    };
    EXPECT_EQ(walk(&p), (std::vector<AbEpoch*> { &p, q, r, s }));
    // The start is no boundary: after q and its child r, the walk leaves that branch and goes on
    // to s.
    EXPECT_EQ(walk(q), (std::vector<AbEpoch*> { q, r, s }));
    EXPECT_EQ(walk(s), (std::vector<AbEpoch*> { s }));

    // From r the first step leads to s and the second ends the walk, so SetTo is tried on a
    // finished cursor.
    EpochCursor cursor(r);
    cursor.Increment();
    cursor.Increment();
    cursor.SetTo(q);
    EXPECT_EQ(cursor.GetEpoch(), q) << "SetTo starts a new walk";
}
