// Lists in scroll views under synthetic input: selection by click, Shift, Ctrl and the
// arrows, invocation by double click and Enter with the "index" field, the selection
// message, and scroll bars that scroll the list and follow it.

#include "ControlsFixture.h"

#include "platform/app/AppDefs.h"
#include "platform/interface/controls/ListView.h"
#include "platform/interface/controls/ScrollBar.h"
#include "platform/interface/controls/ScrollView.h"
#include "platform/interface/controls/StringItem.h"

#include <memory>

namespace {

constexpr uint32 INVOKED = 'invk';
constexpr uint32 SELECTED = 'slct';

class ListViewTest : public ControlsTest {
protected:
    // The items go before the window does: the list lets go of them first.
    ~ListViewTest() override
    {
        window->Lock();
        if (list)
            list->MakeEmpty();
        window->Unlock();
    }
    // A list of 30 items, 100 pixels high, in a scroll view with a vertical bar.
    void MakeList(list_view_type type = B_SINGLE_SELECTION_LIST)
    {
        list = new BListView(BRect(20, 20, 220, 119), "list", type);
        for (int32 i = 0; i < 30; i++) {
            items.push_back(std::make_unique<BStringItem>(("Item " + std::to_string(i)).c_str()));
            list->AddItem(items.back().get());
        }
        list->SetInvocationMessage(new BMessage(INVOKED));
        list->SetSelectionMessage(new BMessage(SELECTED));
        scroll = Add(new BScrollView("scroll", list, B_FOLLOW_NONE, 0, false, true));
        bar = scroll->ScrollBar(B_VERTICAL);
    }
    BPoint PointOf(int32 index) const
    {
        BRect frame = list->ItemFrame(index);
        return BPoint(frame.left + 10, (frame.top + frame.bottom) / 2);
    }
    std::vector<int32> Selection() const
    {
        std::vector<int32> selected;
        for (int32 i = 0; list->CurrentSelection(i) >= 0; i++)
            selected.push_back(list->CurrentSelection(i));
        return selected;
    }
    static std::vector<int32> Indices(const BMessage& message)
    {
        std::vector<int32> indices;
        int32 index;
        for (int32 i = 0; message.FindInt32("index", i, &index) == B_OK; i++)
            indices.push_back(index);
        return indices;
    }

    BListView* list = nullptr;
    BScrollView* scroll = nullptr;
    BScrollBar* bar = nullptr;
    // The list leaves its items to their owner, which outlives the window.
    std::vector<std::unique_ptr<BStringItem>> items;
};

TEST_F(ListViewTest, AScrollViewWrapsItsTargetWithBorderAndBars)
{
    MakeList();
    EXPECT_EQ(list->Parent(), scroll);
    EXPECT_EQ(scroll->Frame(), BRect(18, 18, 222 + B_V_SCROLL_BAR_WIDTH, 121));
    EXPECT_EQ(list->Frame().LeftTop(), BPoint(2, 2));
    EXPECT_EQ(list->Frame().Width(), 200);
    ASSERT_NE(bar, nullptr);
    EXPECT_EQ(bar->Target(), list);
    EXPECT_EQ(scroll->ScrollBar(B_HORIZONTAL), nullptr);
    EXPECT_EQ(bar->Frame().left, list->Frame().right + 1);
    // The bar's range is the part of the list that does not fit.
    float min = -1, max = -1;
    bar->GetRange(&min, &max);
    EXPECT_EQ(min, 0);
    EXPECT_EQ(max, list->ItemFrame(29).bottom + 1 - 100);
    EXPECT_NEAR(bar->Proportion(), 100 / (list->ItemFrame(29).bottom + 1), 1e-4);
}

TEST_F(ListViewTest, ClicksAndArrowsSelectAndEachChangeIsAnnounced)
{
    MakeList();
    Show();
    robot.Click(list, PointOf(2));
    EXPECT_EQ(Selection(), std::vector<int32> { 2 });
    EXPECT_TRUE(list->IsFocus());
    EXPECT_TRUE(scroll->IsBorderHighlighted());
    robot.Key(window, "\x1f"); // down
    robot.Key(window, "\x1f");
    robot.Key(window, "\x1e"); // up
    EXPECT_EQ(Selection(), std::vector<int32> { 3 });
    auto announced = Received(SELECTED);
    ASSERT_EQ(announced.size(), 4u);
    EXPECT_EQ(Indices(announced.back()), std::vector<int32> { 3 });
    // A click below the last item clears the selection.
    window->Lock();
    list->RemoveItems(5, 25);
    window->Unlock();
    robot.Click(list, BPoint(10, 95));
    EXPECT_TRUE(Selection().empty());
}

TEST_F(ListViewTest, ShiftAndCtrlExtendAMultipleSelection)
{
    MakeList(B_MULTIPLE_SELECTION_LIST);
    Show();
    robot.Click(list, PointOf(1));
    robot.Click(list, PointOf(4), B_PRIMARY_MOUSE_BUTTON, B_SHIFT_KEY);
    EXPECT_EQ(Selection(), (std::vector<int32> { 1, 2, 3, 4 }));
    robot.Click(list, PointOf(2), B_PRIMARY_MOUSE_BUTTON, B_COMMAND_KEY | B_CONTROL_KEY);
    EXPECT_EQ(Selection(), (std::vector<int32> { 1, 3, 4 }));
    robot.Key(window, "\x1f", B_SHIFT_KEY);
    EXPECT_EQ(Selection(), (std::vector<int32> { 2, 3 }));
    // A single-selection list keeps one.
    window->Lock();
    list->SetListType(B_SINGLE_SELECTION_LIST);
    EXPECT_EQ(Selection(), std::vector<int32> { 2 });
    list->Select(5, 8, true);
    EXPECT_EQ(Selection(), std::vector<int32> { 8 });
    window->Unlock();
}

TEST_F(ListViewTest, ADoubleClickAndEnterInvokeWithTheSelectedIndices)
{
    MakeList(B_MULTIPLE_SELECTION_LIST);
    Show();
    robot.Press(list, PointOf(3));
    robot.Release(list, PointOf(3));
    robot.Press(list, PointOf(3));
    robot.Release(list, PointOf(3));
    auto invoked = Received(INVOKED);
    ASSERT_EQ(invoked.size(), 1u);
    EXPECT_EQ(Indices(invoked[0]), std::vector<int32> { 3 });
    void* source = nullptr;
    EXPECT_EQ(invoked[0].FindPointer("source", &source), B_OK);
    EXPECT_EQ(source, list);

    robot.Click(list, PointOf(4), B_PRIMARY_MOUSE_BUTTON, B_SHIFT_KEY);
    robot.Key(window, "\n");
    invoked = Received(INVOKED);
    ASSERT_EQ(invoked.size(), 2u);
    EXPECT_EQ(Indices(invoked[1]), (std::vector<int32> { 3, 4 }));
    // Two clicks on different items are no double click.
    robot.Press(list, PointOf(1));
    robot.Release(list, PointOf(1));
    robot.Press(list, PointOf(2));
    robot.Release(list, PointOf(2));
    EXPECT_EQ(Received(INVOKED).size(), 2u);
}

TEST_F(ListViewTest, DisabledItemsAreNotSelectedAndArrowsPassThem)
{
    MakeList();
    items[3]->SetEnabled(false);
    Show();
    robot.Click(list, PointOf(3));
    EXPECT_TRUE(Selection().empty());
    robot.Click(list, PointOf(2));
    robot.Key(window, "\x1f");
    EXPECT_EQ(Selection(), std::vector<int32> { 4 });
}

TEST_F(ListViewTest, KeepingTheSelectionInSightScrollsTheListAndItsBar)
{
    MakeList();
    Show();
    robot.Click(list, PointOf(0));
    robot.Key(window, "\x04"); // End
    EXPECT_EQ(Selection(), std::vector<int32> { 29 });
    float max = 0;
    bar->GetRange(nullptr, &max);
    EXPECT_EQ(list->Bounds().top, max);
    EXPECT_EQ(bar->Value(), max);
    EXPECT_GE(list->Bounds().bottom, list->ItemFrame(29).bottom);
    robot.Key(window, "\x01"); // Home
    EXPECT_EQ(list->Bounds().top, 0);
    EXPECT_EQ(bar->Value(), 0);
}

TEST_F(ListViewTest, TheScrollBarScrollsItsTarget)
{
    MakeList();
    Show();
    float small = 0, large = 0, max = 0;
    bar->GetSteps(&small, &large);
    bar->GetRange(nullptr, &max);
    // A press on the track below the thumb moves a page.
    robot.Click(bar, BPoint(7, bar->Bounds().bottom - 2));
    EXPECT_EQ(bar->Value(), large);
    EXPECT_EQ(list->Bounds().top, large);
    // Dragging the thumb to the end of the track scrolls to the end, and no further.
    BRect track = bar->Bounds();
    robot.Press(bar, BPoint(7, track.top + 30));
    robot.MoveTo(bar, BPoint(7, track.bottom + 200), B_PRIMARY_MOUSE_BUTTON);
    robot.Release(bar, BPoint(7, track.bottom + 200));
    EXPECT_EQ(bar->Value(), max);
    EXPECT_EQ(list->Bounds().top, max);
    // The wheel over the list moves three small steps a notch.
    robot.MoveTo(list, BPoint(20, max + 20));
    BMessage wheel(B_MOUSE_WHEEL_CHANGED);
    wheel.AddFloat("be:wheel_delta_y", -1);
    window->PostMessage(&wheel);
    ASSERT_TRUE(InputRobot::WaitIdle(window));
    EXPECT_EQ(list->Bounds().top, max - 3 * small);
    window->Lock();
    bar->SetValue(-50);
    EXPECT_EQ(list->Bounds().top, 0);
    window->Unlock();
}

TEST_F(ListViewTest, RemovingItemsKeepsTheSelectionAndTheScrollingRight)
{
    MakeList();
    Show();
    robot.Click(list, PointOf(4));
    window->Lock();
    list->Select(29);
    list->ScrollToSelection();
    EXPECT_GT(list->Bounds().top, 0);
    window->Unlock();
    ASSERT_TRUE(InputRobot::WaitIdle(window));
    size_t before = Received(SELECTED).size();
    window->Lock();
    EXPECT_EQ(list->RemoveItem(29), items[29].get());
    // Losing the selected item is a change of the selection.
    EXPECT_TRUE(Selection().empty());
    list->RemoveItems(3, 25);
    // The list now fits and is scrolled back to its top.
    EXPECT_EQ(list->Bounds().top, 0);
    EXPECT_EQ(list->CountItems(), 4);
    EXPECT_EQ(list->ItemAt(3), items[28].get());
    EXPECT_FALSE(list->AddItem(items[0].get()));
    EXPECT_FALSE(list->AddItem(items[10].get(), 9));
    EXPECT_EQ(list->IndexOf(BPoint(5, list->ItemFrame(3).top)), 3);
    EXPECT_EQ(list->IndexOf(BPoint(5, -1)), -1);
    window->Unlock();
    ASSERT_TRUE(InputRobot::WaitIdle(window));
    EXPECT_EQ(Received(SELECTED).size(), before + 1);
}

} // namespace
