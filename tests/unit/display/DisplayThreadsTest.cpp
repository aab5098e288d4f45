/*
 * Runs real display windows against a live calculator and checks that the calculator, the displays
 * and their window threads stay in step. A test opens displays through the fixture or as local
 * subclasses that record hook calls, starts the run with UnPause, and spins on BatchesDrawn until
 * enough batches have been drawn. Pixels and sums are compared only after Pause or once the window
 * is idle, since the run goes on in the background. Displays left open at the end are closed by
 * the fixture, which pauses the calculator first.
 */
#include "DisplayFixture.h"

#include "model/ChangeFlags.h"
#include "support/SpinUntil.h"

#include <atomic>

namespace {

// Pixels of the window that are not black.
size_t Lit(HeadlessServer& server, BWindow* window)
{
    // Drawing still queued in the window has to be finished, or the count would depend on timing.
    InputRobot::WaitIdle(window);
    std::vector<uint32> pixels;
    int32 width = 0, height = 0;
    // A failed read counts as nothing lit, so the comparisons in the caller fail instead of using
    // an empty buffer.
    if (!server.WindowPixels(window->ServerId(), &pixels, &width, &height))
        return 0;
    size_t lit = 0;
    // Below the menu bar, left of the scroll bar: the trajectories only.
    for (int32 y = 40; y < height - 20; y++)
        for (int32 x = 0; x < width - 20; x++)
            lit += (pixels[size_t(y) * size_t(width) + size_t(x)] & 0xffffff) != 0;
    return lit;
}

TEST_F(DisplayTest, ARunningDisplayShowsTheDiscsMovingAndTheTrailGrowing)
{
    // At 3e-10 px/m the Earth-mass body, 2 AU out, is inside the window.
    BMessage closer;
    // 2 AU is about 3e11 m, so at this scale the body stands some 90 pixels from the centre.
    closer.AddDouble("Scale", 3e-10);
    ProjectionDisplay* display = OpenDisplay(&closer);
    size_t atRest = Lit(server, display);
    EXPECT_GT(atRest, 0u) << "the discs show before the run";
    calculator->UnPause();
    ASSERT_TRUE(SpinUntil([&] { return display->BatchesDrawn() >= 5; }));
    calculator->Pause();
    size_t early = Lit(server, display);
    calculator->UnPause();
    int64 drawn = display->BatchesDrawn();
    // The batch target is relative to what was already drawn; the time bound also makes the bodies
    // travel far enough for the longer trail to show in the count.
    ASSERT_TRUE(SpinUntil([&] { return display->BatchesDrawn() >= drawn + 20 && Time() > 3e6; }));
    calculator->Pause();
    EXPECT_GT(Lit(server, display), early) << "the trail grows";
    EXPECT_GT(early, atRest);
}

TEST_F(DisplayTest, TwoDisplaysShareARunAndOneClosedMidRunLeavesTheOtherGoing)
{
    ProjectionDisplay* first = OpenDisplay();
    ProjectionDisplay* second = OpenDisplay();
    EXPECT_EQ(displays.size(), 2u);
    calculator->UnPause();
    ASSERT_TRUE(SpinUntil([&] { return first->BatchesDrawn() >= 5 && second->BatchesDrawn() >= 5; }));
    second->Close();
    // Read with no wait in between: Close must have taken the display off the calculator's list by
    // the time it returns.
    EXPECT_EQ(displays.size(), 1u);
    int64 drawn = first->BatchesDrawn();
    // Taken after the close, so the later comparison proves that the run advanced with one display
    // only.
    double time = Time();
    EXPECT_TRUE(SpinUntil([&] { return first->BatchesDrawn() >= drawn + 5; })) << "the calculator waits only for it";
    calculator->Pause();
    EXPECT_GT(Time(), time);
}

TEST_F(DisplayTest, DisplaysOpenedAndClosedWhileRunningKeepTheHandShakeRight)
{
    calculator->UnPause();
    for (int cycle = 0; cycle < 200; cycle++)
        OpenDisplay()->Close();
    EXPECT_TRUE(displays.empty());
    ProjectionDisplay* kept = OpenDisplay();
    EXPECT_TRUE(SpinUntil([&] { return kept->BatchesDrawn() >= 3; }));
    // A count gone wrong would leave this waiting for a display that is not there.
    calculator->Pause();
    calculator->UnPause();
    int64 drawn = kept->BatchesDrawn();
    EXPECT_TRUE(SpinUntil([&] { return kept->BatchesDrawn() > drawn; }));
    calculator->Pause();
}

TEST_F(DisplayTest, ADisplayOpenedWhileRunningStartsItsTrailsWhereTheRunIs)
{
    // A notice of positions taken after the run's restart would recache the trails' start
    // at a moment the batch being drawn does not begin at: a straight line across the orbit.
    struct WatchingDisplay : ProjectionDisplay {
        using ProjectionDisplay::ProjectionDisplay;
        void PrepareForGo(long reportsPerDraw) override
        {
            // The flag goes up only after the base class has prepared, so position notices that
            // arrive before or during the preparation are not counted as late.
            ProjectionDisplay::PrepareForGo(reportsPerDraw);
            prepared = true;
        }
        void Redisplay(long flags) override
        {
            if (prepared && (flags & POSITION_CHANGED))
                late++;
            ProjectionDisplay::Redisplay(flags);
        }
        // Atomic because the test thread reads the count while the display's hooks may still be
        // running.
        std::atomic<bool> prepared = false;
        std::atomic<int> late = 0;
    };
    calculator->UnPause();
    for (int opened = 0; opened < 30; opened++) {
        auto* display
            = new WatchingDisplay(BRect(10, 10, 300, 200), "Watching", &portal, calculator.get(), BMessenger(owner));
        ASSERT_EQ(display->Open("Orbit"), B_OK);
        ASSERT_TRUE(SpinUntil([&] { return display->BatchesDrawn() >= 2; }));
        // Lets a late notice that is still queued reach Redisplay before the count is read.
        InputRobot::WaitIdle(display);
        EXPECT_EQ(display->late.load(), 0) << "display " << opened;
        display->Close();
    }
    calculator->Pause();
}

TEST_F(DisplayTest, NoticesBeforeARedisplayAreMergedIntoOne)
{
    struct CountingDisplay : ProjectionDisplay {
        using ProjectionDisplay::ProjectionDisplay;
        void Redisplay(long flags) override
        {
            calls++;
            seen = flags;
            ProjectionDisplay::Redisplay(flags);
        }
        // Plain fields are enough here, as the test reads them only while it holds the window's
        // lock.
        int calls = 0;
        long seen = 0;
    };
    auto* display
        = new CountingDisplay(BRect(10, 10, 300, 200), "Counting", &portal, calculator.get(), BMessenger(owner));
    ASSERT_EQ(display->Open("Orbit"), B_OK);
    // The redisplays caused by opening must be over before the starting count is taken.
    InputRobot::WaitIdle(display);
    // Holding the lock across the three notices keeps the window from handling the first before
    // the last is in; otherwise up to three redisplays could follow.
    display->Lock();
    int before = display->calls;
    display->Changed(MASS_CHANGED);
    display->Changed(RADIUS_CHANGED);
    display->Changed(TRAIL_DISC_CHANGED);
    display->Unlock();
    InputRobot::WaitIdle(display);
    display->Lock();
    EXPECT_EQ(display->calls, before + 1);
    // The single call must carry the union of the flags, so no notice is lost in the merging.
    EXPECT_EQ(display->seen, MASS_CHANGED | RADIUS_CHANGED | TRAIL_DISC_CHANGED);
    display->Unlock();
}

} // namespace
