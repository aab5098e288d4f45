#include "EpochListFixture.h"

#include "commands/SetEpochNameCommand.h"
#include "platform/interface/text/TextControl.h"

namespace {

const char ENTER[] = { B_ENTER, 0 };
const char ESCAPE[] = { B_ESCAPE, 0 };
const char BACKSPACE[] = { B_BACKSPACE, 0 };

TEST_F(EpochListTest, RenamingInPlaceCommitsOnEnterAndCancelsOnEscape)
{
    MakeFork();
    OpenList();
    struct Case {
        int32 row;
        const char* typed;
        const char* end;
        std::vector<std::string> names;
        long commands;
    };
    const Case cases[] = {
        // S's child inherits what S is called.
        { 3, "Apollo", ENTER, { "P", "Q", "Qc", "Apollo", "Apollo" }, 1 },
        { 3, "Gemini", ESCAPE, { "P", "Q", "Qc", "Apollo", "Apollo" }, 1 },
        { 4, "Mercury", ENTER, { "P", "Q", "Qc", "Apollo", "Mercury" }, 2 },
        // Cleared, a name is the parent's again.
        { 4, BACKSPACE, ENTER, { "P", "Q", "Qc", "Apollo", "Apollo" }, 3 },
        // The same name makes no command; an only epoch at the top keeps its name.
        { 1, "Q", ENTER, { "P", "Q", "Qc", "Apollo", "Apollo" }, 3 },
        { 0, BACKSPACE, ENTER, { "P", "Q", "Qc", "Apollo", "Apollo" }, 3 },
    };
    for (const Case& c : cases) {
        ASSERT_TRUE(StartRename(c.row)) << c.typed;
        window->Lock();
        EXPECT_STREQ(list->NameEditor()->Text(), list->RowItem(c.row)->Name().String());
        window->Unlock();
        robot.Type(window, c.typed);
        robot.Key(window, c.end);
        Settle();
        EXPECT_FALSE(Editing()) << c.typed;
        EXPECT_EQ(Names(), c.names) << c.typed;
        EXPECT_EQ(chain.CountCommands(), c.commands) << c.typed;
    }
    Undo();
    EXPECT_EQ(Names(), (std::vector<std::string> { "P", "Q", "Qc", "Apollo", "Mercury" }));
    Undo();
    Undo();
    // Undoing a rename leaves the old text as a name of the epoch's own.
    EXPECT_EQ(Names(), (std::vector<std::string> { "P", "Q", "Qc", "S", "Apollo" }));
    Redo();
    EXPECT_EQ(Names()[3], "Apollo");
}

TEST_F(EpochListTest, LeavingTheWindowOrClickingAnotherRowAbandonsTheTypedName)
{
    MakeFork();
    OpenList();
    ASSERT_TRUE(StartRename(1));
    robot.Type(window, "Lost");
    auto* other = Open(new BWindow(BRect(400, 300, 500, 400), "Other", B_TITLED_WINDOW, 0));
    robot.Activate(other);
    Settle();
    EXPECT_FALSE(Editing());
    Close(other);

    ASSERT_TRUE(StartRename(1));
    robot.Type(window, "Lost too");
    robot.Click(list, At(3, EpochListItem::MARK_COLUMN, 4));
    EXPECT_FALSE(Editing());
    EXPECT_EQ(Names()[1], "Q");
    EXPECT_EQ(chain.CountCommands(), 0);
}

TEST_F(EpochListTest, OnlyASingleClickWellInsideTheNameColumnStartsARename)
{
    MakeFork();
    OpenList();
    // Just left of where a rename may start: the name column's left edge plus 7.
    robot.Click(list, At(1, EpochListItem::NAME_COLUMN, 6));
    DoubleClick(At(3, EpochListItem::NAME_COLUMN));
    snooze(EpochListView::RENAME_DELAY + 300000);
    Settle();
    EXPECT_FALSE(Editing());
    EXPECT_TRUE(StartRename(2));
}

TEST_F(EpochListTest, ACommandRunElsewhereCommitsTheNameBeingTyped)
{
    MakeFork();
    OpenList();
    ASSERT_TRUE(StartRename(2));
    robot.Type(window, "Typed");
    // Another window's edit: the observers commit first, so the typed name is one step of
    // its own before it.
    portal.WriteLock();
    portal.SetEpochTo(P);
    portal.WriteUnlock();
    Run(std::make_unique<SetEpochNameCommand>(&portal, BString("Edited")));
    EXPECT_FALSE(Editing());
    EXPECT_EQ(Names(), (std::vector<std::string> { "Edited", "Q", "Typed", "S", "S" }));
    EXPECT_EQ(chain.CountCommands(), 2);
    Undo();
    EXPECT_EQ(Names()[0], "P");
    EXPECT_EQ(Names()[2], "Typed");
}

} // namespace
