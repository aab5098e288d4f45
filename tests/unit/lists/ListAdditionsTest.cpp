/*
 * Drives a real column list in a window, first with a batch of nested rows, then with one row
 * added and taken away. The first test compares row names and item counts, the second reads pixels
 * off the screen. The fixture's items vector owns the rows and the list gets plain pointers. Once
 * the window is open, the tests make their direct calls on the list under a LooperLock.
 */
#include "ListFixture.h"

#include "platform/support/List.h"

namespace {

using Names = std::vector<std::string>;

TEST_F(ListTest, AddListPutsItemsInOrderAndKeepsCollapsedBranchesHidden)
{
    MakeList();
    Add("P", 0, false);
    Add("Q", 0, true, false);
    Open(window);
    // Kept by the fixture, as the list shows them until the window goes.
    std::vector<CLVEasyItem*> more;
    // Q is the last row in the list, so Qc at level 1, first in the batch, lands under it.
    BList batch;
    for (auto [name, level, super, expanded] :
        std::vector<std::tuple<const char*, uint32, bool, bool>> { { "Qc", 1, false, true }, { "S", 0, true, true },
            { "Sc", 1, true, false }, { "Scc", 2, false, true }, { "Sd", 1, false, true } }) {
        items.push_back(std::make_unique<CLVEasyItem>(level, super, expanded));
        more.push_back(items.back().get());
        more.back()->SetColumnContent(1, name);
        batch.AddItem(more.back());
    }
    {
        LooperLock hold(window);
        // Six entries, five of them distinct: the whole batch is refused and the count stays at P
        // and Q. The clean batch then makes 2 + 5 = 7.
        BList twice(batch);
        twice.AddItem(more[0]);
        EXPECT_FALSE(list->AddList(&twice)) << "an item twice";
        EXPECT_EQ(list->FullListCountItems(), 2);
        EXPECT_TRUE(list->AddList(&batch));
        EXPECT_EQ(list->FullListCountItems(), 7);
    }
    // Qc sits in the collapsed Q, Scc in the collapsed Sc.
    EXPECT_EQ(Rows(), (Names { "P", "Q", "S", "Sc", "Sd" }));
    {
        LooperLock hold(window);
        list->Expand(items[1].get());
        list->Expand(more[2]);
    }
    EXPECT_EQ(Rows(), (Names { "P", "Q", "Qc", "S", "Sc", "Scc", "Sd" }));
}

TEST_F(ListTest, RowsAddedOrTakenAwayInAShownListAreDrawn)
{
    MakeList();
    Add("P", 0, false);
    Open(window);
    BPoint where = RowPoint(0);
    float rowHeight;
    {
        LooperLock hold(window);
        // A BRect's edges are inclusive, so the distance between rows is one more than Height().
        rowHeight = list->ItemFrame(0).Height() + 1;
    }
    // Whether any pixel of the name cell's text runs dark, one row below the last.
    auto inked = [&](float y) {
        BPoint at = InputRobot::ScreenPoint(list, BPoint(24, y)) - window->Frame().LeftTop();
        for (int32 x = (int32)at.x; x < (int32)at.x + 60; x++)
            for (int32 dy = -4; dy <= 4; dy++)
                if ((ScreenPixel(window, x, (int32)at.y + dy) & 0xff) < 0x80)
                    return true;
        return false;
    };
    EXPECT_FALSE(inked(where.y + rowHeight));
    CLVEasyItem* added;
    {
        LooperLock hold(window);
        added = Add("Added", 0, false);
    }
    // The wait comes after the lock is let go, because the window's thread needs that lock to
    // draw.
    InputRobot::WaitIdle(window);
    EXPECT_TRUE(inked(where.y + rowHeight));
    {
        LooperLock hold(window);
        list->RemoveItem(added);
    }
    InputRobot::WaitIdle(window);
    EXPECT_FALSE(inked(where.y + rowHeight));
}

} // namespace
