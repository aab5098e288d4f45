/*
 * Drives a list whose rows form a tree under a header of resizable columns, and checks it through
 * both its own calls and simulated mouse and keyboard input. The list keeps two orders: the full
 * list holds hidden items too, while the row list holds those whose branches are open, and
 * selection and messages use row indices. Tests take the window's lock in short blocks to call the
 * list, and release it before the robot acts, since the window's own thread has to handle the
 * input. Selection changes arrive as 'slct' messages and invocations as 'invk'; reading them with
 * Sent() also uses them up, so a later read sees just what came since.
 */
#include "ListFixture.h"

#include "platform/columnlist/CLVColumnLabelView.h"
#include "platform/interface/controls/ScrollBar.h"

namespace {

using Names = std::vector<std::string>;

TEST_F(ListTest, CollapsedRowsLeaveTheRowListAndComeBackInOrder)
{
    MakeList();
    AddFork();
    Open(window);
    // The fork has two branches side by side: Q at index 1 with Qc under it, and S at index 3 with
    // Sc and Scc under it.
    EXPECT_EQ(Rows(), (Names { "P", "Q", "Qc", "S", "Sc", "Scc" }));
    {
        LooperLock hold(window);
        list->Collapse(items[3].get());
        EXPECT_EQ(list->FullListCountItems(), 6);
        // A hidden item has no row, hence -1, yet keeps its place 4 in the full list.
        EXPECT_EQ(list->IndexOf(items[4].get()), -1);
        EXPECT_EQ(list->FullListIndexOf(items[4].get()), 4);
        list->Collapse(items[1].get());
    }
    EXPECT_EQ(Rows(), (Names { "P", "Q", "S" }));
    {
        LooperLock hold(window);
        list->Expand(items[1].get());
        // With Qc back, S moves from row 2 to row 3, though it is still collapsed itself.
        EXPECT_EQ(list->IndexOf(items[3].get()), 3);
    }
    EXPECT_EQ(Rows(), (Names { "P", "Q", "Qc", "S" }));
    {
        LooperLock hold(window);
        list->Expand(items[3].get());
    }
    EXPECT_EQ(Rows(), (Names { "P", "Q", "Qc", "S", "Sc", "Scc" }));
}

TEST_F(ListTest, ABranchInsideACollapsedOneStaysHiddenUntilBothAreOpen)
{
    MakeList();
    CLVEasyItem* top = Add("top", 0, true);
    // The last argument makes the branch start collapsed, so "deep" is missing from the first rows
    // although "top" is open.
    CLVEasyItem* inner = Add("inner", 1, true, false);
    Add("deep", 2, false);
    Add("after", 1, false);
    Add("next", 0, false);
    Open(window);
    EXPECT_EQ(Rows(), (Names { "top", "inner", "after", "next" }));
    {
        LooperLock hold(window);
        list->Collapse(top);
    }
    EXPECT_EQ(Rows(), (Names { "top", "next" }));
    {
        LooperLock hold(window);
        // Opening a branch that is itself hidden changes its state but no rows. The effect shows
        // once "top" opens: "deep" then appears together with "inner".
        list->Expand(inner);
    }
    EXPECT_EQ(Rows(), (Names { "top", "next" }));
    {
        LooperLock hold(window);
        list->Expand(top);
        // Items added under a collapsed branch stay out of the rows too.
        CLVEasyItem* tail = Add("tail", 0, true, false);
        Add("late", 1, false);
        // Six rows are top, inner, deep, after, next and tail; "late" is in the full list alone
        // until its branch opens.
        EXPECT_EQ(list->CountItems(), 6);
        list->Expand(tail);
    }
    EXPECT_EQ(Rows(), (Names { "top", "inner", "deep", "after", "next", "tail", "late" }));
}

TEST_F(ListTest, TheLatchAndTheArrowKeysCollapseAndExpand)
{
    MakeList();
    AddFork();
    Open(window);
    // Row 1 is Q, so the first click on its latch hides Qc and the second brings it back.
    robot.Click(list, LatchPoint(1));
    EXPECT_EQ(Rows(), (Names { "P", "Q", "S", "Sc", "Scc" }));
    EXPECT_TRUE(Sent('slct').empty()) << "the latch does not select";
    robot.Click(list, LatchPoint(1));
    EXPECT_EQ(Rows().size(), 6u);
    // The latch column of a row that is no branch selects like any other place.
    robot.Click(list, LatchPoint(0));
    {
        LooperLock hold(window);
        EXPECT_EQ(list->CurrentSelection(), 0);
    }
    // The arrows act on the selected row, so S is selected first: left hides Sc and Scc, right
    // shows them again.
    robot.Click(list, RowPoint(3));
    robot.Key(window, (const char[]) { B_LEFT_ARROW, 0 });
    EXPECT_EQ(Rows(), (Names { "P", "Q", "Qc", "S" }));
    robot.Key(window, (const char[]) { B_RIGHT_ARROW, 0 });
    EXPECT_EQ(Rows().size(), 6u);
}

TEST_F(ListTest, ClicksAndArrowsMoveTheSingleSelection)
{
    MakeList();
    AddFork();
    Open(window);
    robot.Click(list, RowPoint(2));
    robot.Click(list, RowPoint(4));
    {
        LooperLock hold(window);
        EXPECT_EQ(list->CurrentSelection(0), 4);
        // Asking for a second selected row gives -1, which shows that the click on row 4 replaced
        // row 2 and did not add to it.
        EXPECT_EQ(list->CurrentSelection(1), -1);
        EXPECT_TRUE(list->IsFocus());
    }
    auto selections = Sent('slct');
    ASSERT_EQ(selections.size(), 2u);
    EXPECT_EQ(Indices(selections[1]), std::vector<int32> { 4 });

    const char up[] = { B_UP_ARROW, 0 }, down[] = { B_DOWN_ARROW, 0 };
    // From row 4 this goes to 3, 2 and back to 3. Of the eight presses that follow, two reach the
    // last row, 5, and the other six must leave it there.
    robot.Key(window, up);
    robot.Key(window, up);
    robot.Key(window, down);
    {
        LooperLock hold(window);
        EXPECT_EQ(list->CurrentSelection(), 3);
    }
    // The arrows stop at the ends.
    for (int i = 0; i < 8; i++)
        robot.Key(window, down);
    {
        LooperLock hold(window);
        EXPECT_EQ(list->CurrentSelection(), 5);
    }
    // Below the last row a click clears the selection.
    robot.Click(list, BPoint(60, 150));
    {
        LooperLock hold(window);
        EXPECT_EQ(list->CurrentSelection(), -1);
    }
}

TEST_F(ListTest, CollapsingDropsTheHiddenRowsFromTheSelection)
{
    MakeList();
    AddFork();
    Open(window);
    robot.Click(list, RowPoint(4));
    // Throws away the message from the click itself, so the single one counted below comes from
    // the collapse.
    Sent('slct');
    robot.Click(list, LatchPoint(3));
    EXPECT_EQ(Sent('slct').size(), 1u);
    LooperLock hold(window);
    EXPECT_EQ(list->CurrentSelection(), -1);
    // The item's own flag must be cleared too, or it would come back selected when the branch
    // opens.
    EXPECT_FALSE(items[4]->IsSelected());
}

TEST_F(ListTest, DoubleClickAndEnterInvokeWithTheRowIndex)
{
    MakeList();
    AddFork();
    Open(window);
    BPoint at = InputRobot::ScreenPoint(list, RowPoint(4));
    // The events go straight to the server, one right after the other, to fall within the
    // double-click time. WaitIdle() then lets the window handle them before the messages are read.
    server.MouseDown(at);
    server.MouseUp(at);
    server.MouseDown(at);
    server.MouseUp(at);
    InputRobot::WaitIdle(window);
    auto invoked = Sent('invk');
    ASSERT_EQ(invoked.size(), 1u);
    EXPECT_EQ(Indices(invoked[0]), std::vector<int32> { 4 });
    void* source = nullptr;
    EXPECT_EQ(invoked[0].FindPointer("source", &source), B_OK);
    EXPECT_EQ(source, list);

    // After a collapse above it the same item has another index.
    robot.Click(list, LatchPoint(1));
    // Sc is still selected, but hiding Qc moved it from row 4 to row 3, and Enter must report the
    // new index.
    robot.Key(window, "\n");
    invoked = Sent('invk');
    ASSERT_EQ(invoked.size(), 1u);
    EXPECT_EQ(Indices(invoked[0]), std::vector<int32> { 3 });

    // Two single clicks far apart in time are no double click.
    robot.Click(list, RowPoint(0));
    robot.Click(list, RowPoint(0));
    EXPECT_TRUE(Sent('invk').empty());
}

TEST_F(ListTest, ShiftAndCtrlClicksShapeAMultipleSelection)
{
    MakeList(B_MULTIPLE_SELECTION_LIST);
    AddFork();
    Open(window);
    // The selection grows step by step: 1, then 1 to 3 with shift, then 5 is added, and the last
    // click takes 2 out again, leaving 1, 3 and 5. Each message carries the whole selection, so
    // the last one is enough.
    robot.Click(list, RowPoint(1));
    robot.Click(list, RowPoint(3), B_PRIMARY_MOUSE_BUTTON, B_SHIFT_KEY);
    robot.Click(list, RowPoint(5), B_PRIMARY_MOUSE_BUTTON, B_COMMAND_KEY | B_CONTROL_KEY);
    robot.Click(list, RowPoint(2), B_PRIMARY_MOUSE_BUTTON, B_COMMAND_KEY | B_CONTROL_KEY);
    auto selections = Sent('slct');
    ASSERT_FALSE(selections.empty());
    EXPECT_EQ(Indices(selections.back()), (std::vector<int32> { 1, 3, 5 }));
    // Shift with an arrow stretches the range from the last clicked row.
    robot.Key(window, (const char[]) { B_DOWN_ARROW, 0 }, B_SHIFT_KEY);
    selections = Sent('slct');
    ASSERT_FALSE(selections.empty());
    // Row 2 was clicked last, even though that click deselected it, so it anchors the range; the
    // rows picked earlier are dropped.
    EXPECT_EQ(Indices(selections.back()), (std::vector<int32> { 2, 3 }));
    // A plain click leaves one row.
    robot.Click(list, RowPoint(0));
    LooperLock hold(window);
    EXPECT_EQ(list->CurrentSelection(0), 0);
    EXPECT_EQ(list->CurrentSelection(1), -1);
}

TEST_F(ListTest, DraggingAHeaderEdgeResizesDownToTheMinimum)
{
    MakeList();
    AddFork();
    Open(window);
    BView* header = list->Container()->Header();
    // The name column's right edge is at 20 + 120 - 1.
    robot.Press(header, BPoint(139, 5));
    // Moving 30 right makes the width 120 + 30 = 150. Moving to 40 would leave 120 - 99 = 21, so
    // the minimum of 40 holds.
    robot.MoveTo(header, BPoint(169, 5), B_PRIMARY_MOUSE_BUTTON);
    robot.MoveTo(header, BPoint(40, 5), B_PRIMARY_MOUSE_BUTTON);
    robot.Release(header, BPoint(40, 5));
    {
        LooperLock hold(window);
        EXPECT_EQ(list->ColumnAt(1)->Width(), 40);
        // Steps in between may be reported as well, so only the first and last changes are pinned
        // down.
        ASSERT_GE(list->changes.size(), 2u);
        EXPECT_EQ(list->changes.front(), std::make_pair(int32(1), 150.0f));
        EXPECT_EQ(list->changes.back(), std::make_pair(int32(1), 40.0f));
        // The next column starts right after the narrowed one: 20 + 40 = 60.
        EXPECT_EQ(list->ColumnFrame(2).left, 60);
        // Cleared so that the check at the end covers just the two drags that must do nothing.
        list->changes.clear();
    }
    // The expander's edge is fixed, and a press away from any edge does nothing.
    robot.Press(header, BPoint(19, 5));
    robot.MoveTo(header, BPoint(50, 5), B_PRIMARY_MOUSE_BUTTON);
    robot.Release(header, BPoint(50, 5));
    robot.Press(header, BPoint(80, 5));
    robot.MoveTo(header, BPoint(120, 5), B_PRIMARY_MOUSE_BUTTON);
    robot.Release(header, BPoint(120, 5));
    LooperLock hold(window);
    EXPECT_EQ(list->ColumnAt(0)->Width(), 20);
    EXPECT_EQ(list->ColumnAt(2)->Width(), 80);
    EXPECT_TRUE(list->changes.empty());
}

TEST_F(ListTest, TheDisplayOrderPlacesColumnsAndTheirEdges)
{
    MakeList();
    AddFork();
    Open(window);
    {
        LooperLock hold(window);
        // Column 0 is named twice and column 2 not at all, so this is no ordering of the three
        // columns and is refused.
        const int32 bad[] = { 0, 0, 1 };
        EXPECT_FALSE(list->SetDisplayOrder(bad));
        // Entry i names the column shown at place i. Column 2 comes first with its 80 pixels, then
        // the expander from 80 to 99, then the names from 100.
        const int32 order[] = { 2, 0, 1 };
        ASSERT_TRUE(list->SetDisplayOrder(order));
        int32 got[3];
        list->GetDisplayOrder(got);
        EXPECT_EQ(std::vector<int32>(got, got + 3), std::vector<int32>(order, order + 3));
        EXPECT_EQ(list->ColumnAtDisplayPlace(0), 2);
        EXPECT_EQ(list->ColumnFrame(2).left, 0);
        EXPECT_EQ(list->ColumnFrame(0).left, 80);
        EXPECT_EQ(list->ColumnFrame(1).left, 100);
    }
    // The time column is first now: its edge is at 79.
    BView* header = list->Container()->Header();
    robot.Press(header, BPoint(79, 5));
    // Widens the first column from 80 to 100, which pushes the expander to 100 to 119. That is why
    // x = 90 no longer hits the latch and x = 108 does.
    robot.MoveTo(header, BPoint(99, 5), B_PRIMARY_MOUSE_BUTTON);
    robot.Release(header, BPoint(99, 5));
    // The latch has moved with its column: its old place selects.
    robot.Click(list, BPoint(90, RowPoint(1).y));
    {
        LooperLock hold(window);
        EXPECT_EQ(list->ColumnAt(2)->Width(), 100);
        EXPECT_EQ(list->CountItems(), 6);
        EXPECT_EQ(list->CurrentSelection(), 1);
    }
    robot.Click(list, BPoint(108, RowPoint(1).y));
    EXPECT_EQ(Rows(), (Names { "P", "Q", "S", "Sc", "Scc" }));
}

TEST_F(ListTest, SetWidthKeepsTheMinimumAndTellsTheList)
{
    MakeList();
    Open(window);
    LooperLock hold(window);
    // One of these two calls leaves the width as it was, and such a call is not reported: the list
    // hears of column 2 once, with 40.
    list->ColumnAt(2)->SetWidth(10);
    list->ColumnAt(2)->SetWidth(40);
    list->ColumnAt(1)->SetWidth(200);
    EXPECT_EQ(list->ColumnAt(2)->Width(), 40);
    EXPECT_EQ(list->changes, (std::vector<std::pair<int32, float>> { { 2, 40.0f }, { 1, 200.0f } }));
    // A width given below the minimum starts at the minimum.
    CLVColumn narrow("narrow", 10, 0, 30);
    EXPECT_EQ(narrow.Width(), 30);
    // A column already in the list cannot be added again.
    EXPECT_FALSE(list->AddColumn(list->ColumnAt(0)));
}

} // namespace

namespace {

TEST_F(ListTest, TheKeyboardScrollsTheSelectionIntoViewAndTheBarFollows)
{
    MakeList();
    CLVEasyItem* branch = Add("branch", 0, true);
    // With the branch this makes 40 rows, so the last index is 39, more than the window shows.
    for (int32 i = 0; i < 39; i++)
        Add(("row " + std::to_string(i)).c_str(), 1, false);
    Open(window);
    BScrollBar* bar = list->Container()->ScrollBar(B_VERTICAL);
    ASSERT_NE(bar, nullptr);
    EXPECT_EQ(list->Container()->ScrollBar(B_HORIZONTAL), nullptr);
    robot.Click(list, RowPoint(0));
    robot.Key(window, (const char[]) { B_END, 0 });
    {
        LooperLock hold(window);
        BRect bounds = list->Bounds();
        EXPECT_EQ(list->CurrentSelection(), 39);
        // Scrolling goes just far enough to line up the last row's bottom with the view's, which
        // is also the furthest the bar can go.
        EXPECT_EQ(bounds.bottom, list->ItemFrame(39).bottom);
        EXPECT_GT(bounds.top, 0);
        EXPECT_EQ(bar->Value(), bounds.top);
        float min, max;
        bar->GetRange(&min, &max);
        EXPECT_EQ(max, bounds.top) << "scrolled to the end";
        EXPECT_LT(bar->Proportion(), 1);
    }
    robot.Key(window, (const char[]) { B_HOME, 0 });
    {
        LooperLock hold(window);
        EXPECT_EQ(list->Bounds().top, 0);
        // Collapsing leaves less to scroll through than the list shows.
        list->Collapse(branch);
        float min, max;
        bar->GetRange(&min, &max);
        // One row is left and nothing to scroll, so the range shrinks to zero and the thumb fills
        // the bar.
        EXPECT_EQ(max, 0);
        EXPECT_EQ(bar->Proportion(), 1);
        // A window may take the bars away before it goes; the list scrolls on without them.
        list->Expand(branch);
        // The container must forget the bar once it is removed, as the bar is deleted next and the
        // End key below makes the list scroll again.
        bar->RemoveSelf();
        delete bar;
        EXPECT_EQ(list->Container()->ScrollBar(B_VERTICAL), nullptr);
    }
    robot.Key(window, (const char[]) { B_END, 0 });
    LooperLock hold(window);
    EXPECT_GT(list->Bounds().top, 0);
}

} // namespace

namespace {

TEST_F(ListTest, RemovingAndInsertingKeepTheFullListAndTheRowsInStep)
{
    MakeList();
    AddFork();
    Open(window);
    LooperLock hold(window);
    list->Collapse(items[3].get());
    // A hidden item leaves the full list only; a shown one leaves the rows too.
    EXPECT_TRUE(list->RemoveItem(items[4].get()));
    // Sc was hidden, so the full list drops from 6 to 5 while the rows stay P, Q, Qc and S.
    EXPECT_EQ(list->FullListCountItems(), 5);
    EXPECT_EQ(list->CountItems(), 4);
    // Removing an item hands it back without destroying it. The items vector owns the items, so
    // pointers to removed ones can still be used below.
    EXPECT_EQ(list->RemoveItem(0), items[0].get());
    EXPECT_EQ(list->FullListIndexOf(items[0].get()), -1);
    EXPECT_EQ(list->CountItems(), 3);
    EXPECT_TRUE(list->RemoveItems(0, 2));
    EXPECT_EQ(list->FullListCountItems(), 2);
    // With Q and Qc gone, S and the hidden Scc remain.
    EXPECT_EQ(list->FullListItemAt(0), items[3].get());
    EXPECT_FALSE(list->RemoveItem(items[1].get()));
    // An item put into the collapsed branch by its full-list place stays hidden there, and
    // shows once the branch opens.
    items.push_back(std::make_unique<CLVEasyItem>(1, false, true));
    // Place 1 of the full list is between S and Scc, so the new item goes inside the collapsed
    // branch and S stays the only row.
    EXPECT_TRUE(list->AddItem(items.back().get(), 1));
    EXPECT_EQ(list->CountItems(), 1);
    list->Expand(items[3].get());
    EXPECT_EQ(list->ItemAt(1), items.back().get());
    EXPECT_EQ(list->ItemAt(2), items[5].get());
    EXPECT_FALSE(list->AddItem(items.back().get())) << "an item is in the list once";
    // The item itself is free to be added again, but the full list has three entries and place 9
    // is beyond its end.
    EXPECT_FALSE(list->AddItem(items[0].get(), 9));
    list->MakeEmpty();
    EXPECT_EQ(list->FullListCountItems(), 0);
    EXPECT_EQ(list->CountItems(), 0);
}

} // namespace

namespace {

TEST_F(ListTest, AWideListScrollsSidewaysWithItsHeader)
{
    // The second argument asks for a horizontal bar, which the list in the keyboard scrolling test
    // does not have.
    MakeList(B_SINGLE_SELECTION_LIST, true);
    AddFork();
    Open(window);
    LooperLock hold(window);
    BScrollBar* bar = list->Container()->ScrollBar(B_HORIZONTAL);
    ASSERT_NE(bar, nullptr);
    float min, max;
    bar->GetRange(&min, &max);
    EXPECT_EQ(max, 0) << "the columns fit";
    list->ColumnAt(2)->SetWidth(400);
    // A BRect's width is one less than the pixels it covers, so 1 is added before it is taken from
    // the columns' total of 540.
    float visible = list->Bounds().Width() + 1;
    bar->GetRange(&min, &max);
    EXPECT_EQ(max, 20 + 120 + 400 - visible);
    bar->SetValue(60);
    // List and header must scroll by the same amount, or the labels would no longer stand over
    // their columns.
    EXPECT_EQ(list->Bounds().left, 60);
    EXPECT_EQ(list->Container()->Header()->Bounds().left, 60);
    // Narrowing the columns brings the list back within them.
    list->ColumnAt(2)->SetWidth(80);
    EXPECT_EQ(list->Bounds().left, 0);
    EXPECT_EQ(list->Container()->Header()->Bounds().left, 0);
    EXPECT_EQ(bar->Value(), 0);
}

} // namespace
