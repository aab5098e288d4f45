/*
 * Builds small trees of epochs, opens the list window on them and checks its rows against the
 * model. Input arrives as clicks and keyboard-free messages to the window, or as commands run on
 * the portal. The window hears of model changes through notices and works them off on its own
 * thread, so a test settles or spins before it compares. The tree, the portal, the undo chain and
 * the chooser that counts answered choices are shared through the fixture.
 */
#include "EpochListFixture.h"

#include "commands/DeleteEpochCommand.h"
#include "commands/NewEpochCommand.h"
#include "commands/SetEpochNameCommand.h"
#include "platform/app/AppDefs.h"
#include "platform/interface/WindowPlacement.h"
#include "platform/interface/menus/MenuBar.h"
#include "platform/interface/menus/MenuItem.h"

namespace {

using RowList = std::vector<Row>;
using NameList = std::vector<std::string>;

TEST_F(EpochListTest, RowsAreThePreOrderWithBranchesIndentedAndInheritedNames)
{
    // The fork is P with two children: Q, which has the child Qc, and S, which has the child Sc.
    // Sc has no name of its own, so its row reads "S" as well.
    MakeFork();
    // Without a name Scc inherits through Sc from S, which makes three rows reading "S"; its time
    // of 1.5 tells its row from the others.
    AbEpoch* Scc = Add(Sc, nullptr, 1.5);
    // A time this large has to come out in exponent form: 123456 is rounded to five digits,
    // 1.2346e5.
    Add(Scc, "Later", 123456);
    OpenList();
    // A chain of only children stays at its level; the branches of a fork start at the
    // fork's own level, their descendants one deeper; only branches with children collapse.
    EXPECT_EQ(Rows(),
        (RowList { { "P", 0, false }, { "Q", 0, true }, { "Qc", 1, false }, { "S", 0, true }, { "S", 1, false },
            { "S", 1, false }, { "Later", 1, false } }));
    EXPECT_STREQ(Item(0)->Time().String(), "0.0000 yr");
    EXPECT_STREQ(Item(5)->Time().String(), "1.5000 yr");
    EXPECT_STREQ(Item(6)->Time().String(), "1.2346e5 yr");
    EXPECT_EQ(CurrentRow(), 0);
    EXPECT_STREQ(window->Title(), "Epoch List Window");
    window->Lock();
    EXPECT_STREQ(static_cast<BMenuBar*>(window->FindView("Main Menu Bar"))->ItemAt(0)->Label(), "Epoch");
    window->Unlock();
}

TEST_F(EpochListTest, CollapsingAForkBranchHidesItsRowsAndShiftsTheChosenIndex)
{
    MakeFork();
    OpenList();
    // Row 1 is Q. Its child Qc disappears, so S moves from row 3 to 2 and Sc from row 4 to 3.
    robot.Click(list, At(1, EpochListItem::EXPANDER_COLUMN, 4));
    EXPECT_EQ(Names(), (NameList { "P", "Q", "S", "S" }));
    // P is no branch: its latch place does nothing.
    robot.Click(list, At(0, EpochListItem::EXPANDER_COLUMN, 4));
    EXPECT_EQ(Names().size(), 4u);
    // With Qc hidden, row 3 is Sc. A choice that took the row for a place in the full tree would
    // focus S instead.
    DoubleClick(At(3, EpochListItem::NAME_COLUMN));
    // The chooser answers after the click has returned, so wait for its count before settling and
    // reading the focus.
    ASSERT_TRUE(SpinUntil([&] { return chooser->answered == 1; }));
    Settle();
    EXPECT_EQ(portal.FocusEpoch(), Sc);
    EXPECT_EQ(CurrentRow(), 3);
    // Opening the branch again brings Qc back between Q and S, at its old place.
    robot.Click(list, At(1, EpochListItem::EXPANDER_COLUMN, 4));
    EXPECT_EQ(Names(), (NameList { "P", "Q", "Qc", "S", "S" }));
}

TEST_F(EpochListTest, ChoosingARowFocusesItsEpochAsOneUndoStep)
{
    MakeFork();
    OpenList();
    // Nothing is collapsed here, so row 2 is Qc.
    DoubleClick(At(2, EpochListItem::NAME_COLUMN));
    ASSERT_TRUE(SpinUntil([&] { return chooser->answered == 1; }));
    Settle();
    EXPECT_EQ(portal.FocusEpoch(), Qc);
    EXPECT_EQ(CurrentRow(), 2);
    EXPECT_FALSE(Editing()) << "a double click never renames";
    // One undo has to bring back both the focus and the marked row, which shows that the choice
    // was a single command.
    Undo();
    EXPECT_EQ(portal.FocusEpoch(), P);
    EXPECT_EQ(CurrentRow(), 0);
    Redo();
    EXPECT_EQ(CurrentRow(), 2);
}

TEST_F(EpochListTest, RowsFollowAddedAndDeletedEpochsThroughUndoAndRedoKeepingTheOthers)
{
    MakeFork();
    OpenList();
    robot.Click(list, At(1, EpochListItem::EXPANDER_COLUMN, 4));
    // Taken after the collapse, so these are the four visible rows. Comparing the pointers later
    // tells a kept row from a rebuilt one with the same text.
    std::vector<EpochListItem*> before { Item(0), Item(1), Item(2), Item(3) };
    // The new epoch becomes a child of the focus epoch P and takes the focus itself. It has no
    // name of its own, so its row reads "P".
    Run(std::make_unique<NewEpochCommand>(&portal));
    AbEpoch* logged = portal.FocusEpoch();
    // P has a third child now; the rows of the untouched epochs are the same objects.
    EXPECT_EQ(Rows(),
        (RowList {
            { "P", 0, false },
            { "Q", 0, true },
            { "S", 0, true },
            { "S", 1, false },
            { "P", 0, false },
        }));
    EXPECT_EQ(Item(0), before[0]);
    EXPECT_EQ(Item(1), before[1]) << "the collapsed branch stays as it was";
    EXPECT_EQ(CurrentRow(), 4);

    // Deleting a row from the Epoch menu needs a selection.
    window->PostMessage(EpochWindow::DELETE_EPOCH);
    Settle();
    EXPECT_EQ(Names().size(), 5u);
    // The click selects the logged epoch's row. It lands in the mark column, away from the name,
    // where a single click could start a rename.
    robot.Click(list, At(4, EpochListItem::MARK_COLUMN, 4));
    window->PostMessage(EpochWindow::DELETE_EPOCH);
    Settle();
    EXPECT_EQ(Names(), (NameList { "P", "Q", "S", "S" }));
    // The pointer is only compared, not followed, so this holds whoever owns the deleted epoch
    // now.
    EXPECT_EQ(P->IndexOfChild(logged), -1);
    EXPECT_EQ(CurrentRow(), 0) << "the focus went back to the parent";
    Undo();
    EXPECT_EQ(Names(), (NameList { "P", "Q", "S", "S", "P" }));
    EXPECT_EQ(CurrentRow(), 4);
    // The first undo took back the deletion; this one takes back the logging, and the redo below
    // logs the epoch again.
    Undo();
    EXPECT_EQ(Names(), (NameList { "P", "Q", "S", "S" }));
    Redo();
    EXPECT_EQ(Names().size(), 5u);
}

TEST_F(EpochListTest, NamesAndTimesRedrawFromTheModel)
{
    MakeFork();
    OpenList();
    portal.WriteLock();
    // The rename command works on the focus epoch, so S has to be in focus before it runs.
    portal.SetEpochTo(S);
    portal.WriteUnlock();
    Run(std::make_unique<SetEpochNameCommand>(&portal, BString("Renamed")));
    // S's child inherits the new name.
    EXPECT_EQ(Names(), (NameList { "P", "Q", "Qc", "Renamed", "Renamed" }));
    Undo();
    EXPECT_EQ(Names(), (NameList { "P", "Q", "Qc", "S", "S" }));

    portal.WriteLock();
    // The time is set behind the list's back; the row changes on the notice sent below, once the
    // write lock is released.
    S->SetTime(2.5 * TIME_UVAL_PREF);
    portal.WriteUnlock();
    portal.TellObservers(TIME_CHANGED);
    Settle();
    EXPECT_STREQ(Item(3)->Time().String(), "2.5000 yr");
    EXPECT_STREQ(Item(4)->Time().String(), "0.0000 yr") << "only the focus epoch's time is read";
}

TEST_F(EpochListTest, WhileDisabledNothingIsChosenRenamedOrDeleted)
{
    MakeFork();
    OpenList();
    // Disabling reaches the rows too, and enabling the window again at the end gives them back.
    window->SetEnabled(false);
    Settle();
    EXPECT_FALSE(Item(0)->IsEnabled());
    DoubleClick(At(2, EpochListItem::NAME_COLUMN));
    robot.Click(list, At(3, EpochListItem::NAME_COLUMN));
    window->PostMessage(EpochWindow::DELETE_EPOCH);
    // A rename starts only after a delay, so wait 0.3 s beyond it; checking at once would pass
    // even if a rename were still pending.
    snooze(EpochListView::RENAME_DELAY + 300000);
    Settle();
    EXPECT_FALSE(Editing());
    EXPECT_EQ(chooser->answered, 0);
    EXPECT_EQ(chain.CountCommands(), 0);
    EXPECT_EQ(Names().size(), 5u);
    window->SetEnabled(true);
    EXPECT_TRUE(Item(0)->IsEnabled());
}

TEST_F(EpochListTest, ARowWhoseEpochIsGoneIsNeitherChosenNorRenamed)
{
    MakeFork();
    OpenList();
    // The list has not heard of the deletion, and the epoch is destroyed with its command.
    portal.Broadcast(false);
    LockingCommand::Run(std::make_unique<DeleteEpochCommand>(&portal, Qc), &portal, true);
    // With room for one command, the rename run next pushes the deletion off the chain, and Qc
    // goes with it.
    chain.SetMaxUndoLevel(1);
    LockingCommand::Run(std::make_unique<SetEpochNameCommand>(&portal, BString("P2")), &portal, true);
    ASSERT_EQ(Names(), (NameList { "P", "Q", "Qc", "S", "S" }));
    // The stale row is still in the list, but looking up its epoch gives null, while its neighbour
    // Q is still found.
    EXPECT_EQ(window->ItemAt(2), nullptr);
    EXPECT_NE(window->ItemAt(1), nullptr);
    DoubleClick(At(2, EpochListItem::NAME_COLUMN));
    // The choice is answered even though there is no epoch to focus, so the count tells when the
    // double click has been dealt with.
    ASSERT_TRUE(SpinUntil([&] { return chooser->answered == 1; }));
    robot.Click(list, At(2, EpochListItem::NAME_COLUMN));
    snooze(EpochListView::RENAME_DELAY + 300000);
    Settle();
    EXPECT_FALSE(Editing());
    portal.Broadcast(true);
    // Both notices were held back, so both flags are handed over by hand: one row has to go and
    // P's row has to read "P2".
    window->Changed(EPOCH_REMOVED | EPOCH_NAMES_CHANGED);
    Settle();
    EXPECT_EQ(Names(), (NameList { "P2", "Q", "S", "S" }));
}

TEST_F(EpochListTest, RenamingTheSimulationRetitlesAndWidensTheWindow)
{
    MakeFork();
    OpenList();
    float width = window->Frame().Width();
    // The new name travels in a message, as it would from another window, and is handled on the
    // window's thread.
    BMessage rename(EpochWindow::NEW_SIM_NAME);
    rename.AddString("New Sim Name", "A simulation with a name far longer than the window is wide");
    window->PostMessage(&rename);
    Settle();
    EXPECT_STREQ(window->Title(), "Epochs for A simulation with a name far longer than the window is wide");
    EXPECT_GT(window->Frame().Width(), width);
    // The window grows to just the width that its title needs.
    EXPECT_FLOAT_EQ(window->Frame().Width(), title_width(window->Title()));
    window->PostMessage(B_QUIT_REQUESTED);
    Settle();
    EXPECT_TRUE(window->IsHidden()) << "closing only hides";
}

} // namespace
