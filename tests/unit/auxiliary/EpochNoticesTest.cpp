/*
 * Checks how the epoch list reacts to notices: how little of the window it redraws, and whether it
 * keeps up with another thread. For the first, a window subclass gathers the redraw requests that
 * touch a watched part, and a test takes and clears what was gathered after each command. For the
 * second, a thread keeps changing the focus epoch's time while the test logs epochs; the list is
 * compared once that thread has ended and the window has settled.
 */
#include "EpochListFixture.h"

#include "commands/NewEpochCommand.h"
#include "commands/SetEpochNameCommand.h"
#include "platform/interface/Region.h"

#include <mutex>
#include <thread>

namespace {

// Writes down what the window was asked to redraw of a part of it.
class WatchedEpochWindow : public EpochWindow {
public:
    using EpochWindow::EpochWindow;
    // Each request is cut to the watched part and joined to what was gathered before, then passed
    // on so that the window still draws. The result is one enclosing rectangle: requests for
    // heights 20 to 39 and 60 to 79 give 20 to 79, so a stray redraw pushes out an edge.
    void InvalidateRegion(const BRegion& region) override
    {
        {
            std::lock_guard<std::mutex> hold(lock);
            BRect seen = region.Frame() & watched;
            if (seen.IsValid())
                dirty = dirty.IsValid() ? dirty | seen : seen;
        }
        EpochWindow::InvalidateRegion(region);
    }
    // The part is given in window coordinates, as the regions are. Setting it forgets the redraws
    // gathered so far, such as those from opening the window.
    void Watch(BRect part)
    {
        std::lock_guard<std::mutex> hold(lock);
        watched = part;
        dirty = BRect();
    }
    // Gives the gathered rectangle and leaves an invalid one, so the next command is measured by
    // itself.
    BRect TakeDirty()
    {
        std::lock_guard<std::mutex> hold(lock);
        return std::exchange(dirty, BRect());
    }

private:
    // Guards both rectangles, since redraws may be asked for on the window's thread while the test
    // reads them on its own.
    std::mutex lock;
    BRect watched;
    BRect dirty;
};

TEST_F(EpochListTest, ARenameOrALoggedEpochRedrawsOnlyTheRowsItChanged)
{
    AbEpoch* epoch = &container;
    // This local vector hides the fixture's undo chain of the same name. Each epoch is the only
    // child of the one before, so the rows are E0 to E4 in order.
    std::vector<AbEpoch*> chain;
    for (const char* name : { "E0", "E1", "E2", "E3", "E4" })
        chain.push_back(epoch = Add(epoch, name));
    portal.SetEpochTo(chain[4]);
    auto* watched = OpenList<WatchedEpochWindow>();
    // Row frames are in the list's coordinates. Going through the screen turns them into window
    // coordinates, which the gathered rectangle uses.
    auto rowInWindow = [&](int32 row) {
        window->Lock();
        BRect frame = list->ItemFrame(row);
        window->Unlock();
        BPoint top = InputRobot::ScreenPoint(list, frame.LeftTop()) - window->Frame().LeftTop();
        return frame.OffsetToCopy(top);
    };
    // The rows, without the scroll bar beside them.
    window->Lock();
    BRect rows = list->Bounds();
    window->Unlock();
    watched->Watch(rows.OffsetToCopy(InputRobot::ScreenPoint(list, rows.LeftTop()) - window->Frame().LeftTop()));

    portal.WriteLock();
    // The epochs below this one have names of their own and inherit nothing, so renaming it
    // changes row 2 alone.
    portal.SetEpochTo(chain[2]);
    portal.WriteUnlock();
    Run(std::make_unique<SetEpochNameCommand>(&portal, BString("Renamed")));
    EXPECT_EQ(Names()[2], "Renamed");
    BRect dirty = watched->TakeDirty();
    BRect row = rowInWindow(2);
    EXPECT_GE(dirty.top, row.top);
    EXPECT_LE(dirty.bottom, row.bottom);

    portal.WriteLock();
    portal.SetEpochTo(chain[4]);
    portal.WriteUnlock();
    Run(std::make_unique<NewEpochCommand>(&portal));
    ASSERT_EQ(Names().size(), 6u);
    EXPECT_EQ(CurrentRow(), 5);
    // The star leaves row 4 and the new row 5 is drawn; the rows above stay as they are.
    dirty = watched->TakeDirty();
    EXPECT_GE(dirty.top, rowInWindow(4).top);
    EXPECT_LE(dirty.top, rowInWindow(5).top);
}

TEST_F(EpochListTest, NoticesFromACalculationThreadAreFollowedWhileEpochsAreLogged)
{
    AbEpoch* first = Add(&container, "Run");
    portal.SetEpochTo(first);
    OpenList();
    // Written here and read by the thread's loop, hence atomic.
    std::atomic<bool> running = true;
    // As the calculator does: advance the focus epoch's time under the write lock, then
    // tell the observers without holding it.
    std::thread calculation([&] {
        for (int step = 1; running; step++) {
            portal.WriteLock();
            portal.FocusEpoch()->SetTime(step * TIME_UVAL_PREF);
            portal.WriteUnlock();
            portal.TellObservers(TIME_CHANGED | POSITION_CHANGED);
            snooze(100);
        }
    });
    constexpr int LOGGED = 40;
    for (int i = 0; i < LOGGED; i++) {
        // No settling between the commands: notices of new epochs and of new times are meant to
        // pile up and mix in the window.
        LockingCommand::Run(std::make_unique<NewEpochCommand>(&portal), &portal, true);
        snooze(500);
    }
    running = false;
    // Once the thread has ended the time stands still, so the notice after it brings the list to
    // the final value.
    calculation.join();
    portal.TellObservers(TIME_CHANGED);
    Settle();
    // Every logged epoch is a child of the one before, so "Run" and the 40 after it make 41 rows,
    // with the focus in row 40.
    ASSERT_EQ(Names().size(), (size_t)LOGGED + 1);
    EXPECT_EQ(CurrentRow(), LOGGED);
    portal.ReadLock();
    AbEpoch* focus = portal.FocusEpoch();
    BString expected = print_double(focus->Time() / focus->TimeUval(), 5, -3, 4);
    portal.ReadUnlock();
    expected << " yr";
    EXPECT_STREQ(Item(LOGGED)->Time().String(), expected.String());
}

} // namespace
