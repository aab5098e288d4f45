/*
 * Runs the calculator on its own thread against fake displays and checks pausing, pacing, delivery
 * of batches, the ways a run stops, and saved state. A batch travels from the calculator into a
 * display's ReadData, ReadOk wakes the drawing thread, and that thread gives a count back on the
 * calculator's "Write Ok". The tests start a run with UnPause, wait for a visible effect, and call
 * Pause before they rely on a settled epoch. A display is detached from the calculator before it
 * quits, because quitting deletes the semaphore that ReadOk releases.
 */
#include "CalculatorFixtures.h"
#include "support/SpinUntil.h"

#include "commands/PortalLock.h"
#include "model/ChangeFlags.h"
#include "model/Observer.h"

#include <atomic>
#include <chrono>
#include <cmath>
#include <cstring>
#include <mutex>
#include <thread>

namespace {

using namespace std::chrono_literals;

// A display as the display windows are: a drawing thread that waits on its "Read Ok" and
// gives one count of "Write Ok" back after every batch.
class FakeDisplay : public CalculatorDisplay {
public:
    // "Read Ok" starts with a count of 0, so the drawing thread sleeps until the first ReadOk.
    // "Write Ok" is borrowed from the calculator and isn't deleted here.
    explicit FakeDisplay(Benaphore* writeOk_)
        : writeOk(writeOk_)
        , readOk(create_ben(0, "Read Ok"))
    {
        // Started in the constructor's body, when the semaphore, the flag and the counters that
        // Draw uses have been initialised.
        thread = std::thread([this] { Draw(); });
    }
    ~FakeDisplay() override
    {
        // After an explicit Quit the thread is no longer joinable, which keeps the semaphore from
        // being deleted twice.
        if (thread.joinable())
            Quit();
    }

    // As a detached display quits: wake the thread with the flag set.
    void Quit()
    {
        // The flag must be set before the wake-up. In the other order the thread could wake, see
        // false, count a batch that never was and sleep again, and join would never return.
        quitFlag = true;
        ReadOk();
        thread.join();
        // Only after the join, since Draw may be waiting on it until then.
        delete_ben(readOk);
    }

    bool LockDisplay() override
    {
        lock.lock();
        return true;
    }
    void UnlockDisplay() override { lock.unlock(); }
    void PrepareForGo(long reportsPerDraw) override { prepared++; }
    void ReadData(long reports, double* times, double* positions, double* velocities) override
    {
        // The same mutex as LockDisplay, and it isn't recursive: a thread that holds LockDisplay
        // must not call this.
        std::lock_guard guard(lock);
        // A batch without reports leaves lastTime at the last real report, yet still shows as 0 in
        // lastReports. The stop-time test needs both.
        if (reports > 0)
            lastTime = times[reports - 1];
        lastReports = reports;
    }
    void ReadOk() override { release_ben(readOk, 1, B_DO_NOT_RESCHEDULE); }

    double LastTime()
    {
        std::lock_guard guard(lock);
        return lastTime;
    }

    std::atomic<int32> batches { 0 };
    std::atomic<int32> prepared { 0 };
    // -1 stands for no batch so far, to be told apart from an empty batch, which sets 0.
    std::atomic<long> lastReports { -1 };

private:
    void Draw()
    {
        for (;;) {
            // One ReadOk lets the loop round once. The flag is checked straight after waking, so
            // the wake-up from Quit neither counts as a batch nor releases "Write Ok".
            acquire_ben(readOk);
            if (quitFlag)
                return;
            // Counted before the release, so the count is up to date by the time the calculator
            // can take the "Write Ok".
            batches++;
            release_ben(writeOk);
        }
    }

    Benaphore* writeOk;
    Benaphore* readOk;
    std::atomic<bool> quitFlag { false };
    std::mutex lock;
    double lastTime = -1;
    std::thread thread;
};

class FlagObserver : public Observer {
public:
    // Flags pile up over the observer's life; none is cleared between calls.
    void Changed(long flags) override { seen |= flags; }
    bool CommitChanges() override { return false; }
    std::atomic<long> seen { 0 };
};

TEST_F(Simulation, StartsPausedAndPausesNest)
{
    AddTemplateBodies(epoch);
    TaylorCalculator& calculator = Start();
    FakeDisplay display(calculator.WriteOk());
    calculator.AttachDisplay(&display);
    // That nothing runs can only be watched for a while; that something ran is waited for.
    auto runsWithin = [&](std::chrono::milliseconds span) {
        // Compares with the count at the moment of the call, so earlier batches don't matter.
        int32 before = display.batches;
        return SpinUntil([&] { return display.batches > before; }, span);
    };
    EXPECT_FALSE(runsWithin(30ms)) << "a new calculator waits";
    EXPECT_EQ(Time(), 0.0);

    // The epoch is read only while the calculator is paused: a running calculator holds
    // the lock for whole batches.
    calculator.UnPause();
    EXPECT_TRUE(runsWithin(5000ms));
    calculator.Pause();
    double stopped = Time();
    EXPECT_GT(stopped, 0.0);
    // The calculator is already paused, so this makes two pauses, and two UnPause calls are needed
    // to set it going.
    calculator.Pause();
    calculator.UnPause();
    EXPECT_FALSE(runsWithin(30ms)) << "one UnPause of two leaves it paused";
    EXPECT_EQ(Time(), stopped);
    calculator.UnPause();
    EXPECT_TRUE(runsWithin(5000ms));
    calculator.Pause();
    EXPECT_GT(Time(), stopped);
    calculator.DetachDisplay(&display);
    display.Quit();
}

TEST_F(Simulation, StoppingTellsTheObserversOfTheMotion)
{
    AddTemplateBodies(epoch);
    FlagObserver observer;
    portal.AddObserver(&observer);
    // Start alone brings the notice: no UnPause has been called, and exactly these three flags are
    // expected.
    Start();
    EXPECT_EQ(observer.seen, POSITION_CHANGED | VELOCITY_CHANGED | TIME_CHANGED);
    // The observer lives on the stack and the portal outlives it, so it has to be removed before
    // the test returns.
    portal.RemoveObserver(&observer);
}

TEST_F(Simulation, PacingWindowFollowsUpdatesPerSecond)
{
    TaylorCalculator& calculator = Start();
    FlagObserver observer;
    portal.AddObserver(&observer);
    struct Case {
        long ups;
        long kept;
        bigtime_t window;
    };
    // The windows fit five updates' time but no less than a second: at 4 a second 5 × 250000 =
    // 1250000, at 80 a second 5 × 12500 = 62500, raised to 1000000. A rate of zero or below falls
    // back to 80.
    for (Case c : { Case { 4, 4, 1250000 }, Case { 5, 5, 1000000 }, Case { 1, 1, 5000000 }, Case { 80, 80, 1000000 },
             Case { 0, 80, 1000000 }, Case { -3, 80, 1000000 } }) {
        calculator.SetUpdatesPerSecond(c.ups);
        EXPECT_EQ(calculator.UpdatesPerSecond(), c.kept) << c.ups;
        EXPECT_EQ(calculator.PacingWindow(), c.window) << c.ups;
    }
    // Masked, because other flags may have been gathered as well.
    EXPECT_EQ(observer.seen & ANIMATION_CHANGED, ANIMATION_CHANGED);
    calculator.SetSegmentLength(7);
    EXPECT_EQ(calculator.SegmentLength(), 7);
    portal.RemoveObserver(&observer);
}

TEST_F(Simulation, PacingRetunesTheBatchOnlyOutsideTenPercent)
{
    AddTemplateBodies(epoch);
    struct Case {
        long ups;
        float frames;
        int64 dt;
        int32 reportsPerDraw;
    };
    // The batch of 100 is scaled by the measured rate over the wanted one. 87 / 80 = 1.09 and 73 /
    // 80 = 0.91 lie within ten percent and change nothing; 60 / 80 gives 75. 1 / 80 would give
    // about 1, but the result is held at 10. In the last case 10 frames in 1.25 s are 8 a second,
    // twice the 4 wanted, hence 200.
    for (Case c : { Case { 80, 80, 1000000, 100 }, Case { 80, 87, 1000000, 100 }, Case { 80, 73, 1000000, 100 },
             Case { 80, 60, 1000000, 75 }, Case { 80, 200, 1000000, 250 }, Case { 80, 1, 1000000, 10 },
             Case { 4, 5, 1250000, 100 }, Case { 4, 10, 1250000, 200 } }) {
        // A new calculator for each case, since a retuned batch size would carry over into the
        // next.
        TaylorCalculator calculator(&portal, &displays, owner);
        calculator.SetUpdatesPerSecond(c.ups);
        calculator.AdjustAnimationSpeed(c.frames, c.dt);
        EXPECT_EQ(calculator.ReportsPerDraw(), c.reportsPerDraw) << c.ups << " " << c.frames;
    }
}

TEST_F(Simulation, AFixedBatchSizeTurnsPacingOff)
{
    AddTemplateBodies(epoch);
    struct Case {
        int32 asked;
        int32 kept;
    };
    for (Case c : { Case { 1000, 1000 }, Case { 3, MIN_REPORTS_PER_DRAW }, Case { 1 << 30, MAX_REPORTS_PER_DRAW } }) {
        TaylorCalculator calculator(&portal, &displays, owner);
        calculator.SetFixedReportsPerDraw(c.asked);
        // With pacing on, this very low rate would shrink the batch and the next, very high one
        // would enlarge it.
        calculator.AdjustAnimationSpeed(1, 1000000);
        calculator.AdjustAnimationSpeed(1e6f, 1000000);
        EXPECT_EQ(calculator.ReportsPerDraw(), c.kept) << c.asked;
    }
}

TEST_F(Simulation, WithoutDisplaysBatchesFollowThePacing)
{
    AddTemplateBodies(epoch);
    TaylorCalculator& calculator = Start();
    // At 5 updates a second the pacing window is one second, well inside the five seconds waited
    // below.
    calculator.SetUpdatesPerSecond(5);
    calculator.UnPause();
    // Two-body steps take well under a microsecond: in the first pacing window the batch
    // grows from 100 steps to many thousands.
    EXPECT_TRUE(SpinUntil([&] { return calculator.ReportsPerDraw() > 1000; }, 5000ms));
    calculator.Pause();
}

TEST_F(Simulation, EachBatchGoesToEveryDisplayAndARemovedOneIsLeftOut)
{
    AddTemplateBodies(epoch);
    TaylorCalculator& calculator = Start();
    auto first = std::make_unique<FakeDisplay>(calculator.WriteOk());
    auto second = std::make_unique<FakeDisplay>(calculator.WriteOk());
    calculator.AttachDisplay(first.get());
    calculator.AttachDisplay(second.get());

    calculator.UnPause();
    EXPECT_TRUE(SpinUntil([&] { return first->batches >= 3 && second->batches >= 3; }));
    calculator.Pause();
    EXPECT_EQ(first->LastTime(), Time()) << "the displays have the batch that ended at the epoch's time";
    EXPECT_EQ(second->LastTime(), Time());
    EXPECT_EQ(first->prepared, 1);

    EXPECT_TRUE(calculator.DetachDisplay(second.get()));
    EXPECT_FALSE(calculator.DetachDisplay(second.get())) << "a display is detached once";
    // Quit joins the thread, so the count read next is final.
    second->Quit();
    int32 secondBatches = second->batches;
    int32 firstBatches = first->batches;
    calculator.UnPause();
    // Waiting for three more batches on the first display gives the calculator ample occasion to
    // reach the second, were it still attached.
    EXPECT_TRUE(SpinUntil([&] { return first->batches >= firstBatches + 3; }));
    calculator.Pause();
    EXPECT_EQ(second->batches, secondBatches);
    EXPECT_EQ(first->prepared, 2) << "every restart prepares the displays";
    EXPECT_EQ(first->LastTime(), Time());
}

TEST_F(Simulation, TouchingBodiesStopTheCalculatorAndPostTheirPairs)
{
    // Mass order 5, 9, 4: the pairs come as (third, second), (third, first), (second, first).
    epoch->RootSystem()->AddChild(NewBody(4, 1.0, { 0, 1, 0 }, {}, 1.0));
    // The radii are all 1, so bodies touch below a distance of 2. The three distances are 1, 1 and
    // about 1.41, so all three pairs touch.
    epoch->RootSystem()->AddChild(NewBody(5, 3.0, { 0, 0, 0 }, {}, 1.0));
    epoch->RootSystem()->AddChild(NewBody(9, 2.0, { 1, 0, 0 }, {}, 1.0));
    epoch->SetTime(42.0);
    TaylorCalculator& calculator = Start();
    FakeDisplay display(calculator.WriteOk());
    calculator.AttachDisplay(&display);

    calculator.UnPause();
    // The owner looper never runs its own thread. The message is handled here, on the test's
    // thread, so received needs no lock.
    ASSERT_TRUE(owner->PumpOnce(5000000));
    ASSERT_EQ(owner->received.size(), 1u);
    const BMessage& collision = owner->received[0];
    EXPECT_EQ(collision.what, COLLISION_MESSAGE);
    std::vector<std::pair<int64, int64>> pairs;
    int64 p;
    int64 q;
    // Pair k is the k-th p with the k-th q, so the walk ends when either field runs out.
    for (int32 k = 0; collision.FindInt64("p", k, &p) == B_OK && collision.FindInt64("q", k, &q) == B_OK; k++)
        pairs.emplace_back(p, q);
    EXPECT_EQ(pairs, (std::vector<std::pair<int64, int64>> { { 4, 9 }, { 4, 5 }, { 9, 5 } }));

    // It stopped by itself after that one step; a Pause finds it stopped.
    calculator.Pause();
    // The single report carries 42.0, the time the run began at, and the epoch is left at that
    // time too.
    EXPECT_EQ(display.lastReports, 1);
    EXPECT_EQ(display.LastTime(), 42.0);
    EXPECT_EQ(Time(), 42.0);
    calculator.DetachDisplay(&display);
    display.Quit();
}

TEST_F(Simulation, ANonFiniteStepStopsTheCalculatorAndPostsTheBodies)
{
    epoch->RootSystem()->AddChild(NewBody(3, 1.0, { 0, 0, 0 }));
    // The squared distance is 1e-320, and its inverse is beyond the largest double, so the
    // attraction between the two can't stay finite.
    epoch->RootSystem()->AddChild(NewBody(7, 1.0, { 1e-160, 0, 0 }));
    epoch->SetTime(5.0);
    TaylorCalculator& calculator = Start();
    FakeDisplay display(calculator.WriteOk());
    calculator.AttachDisplay(&display);

    calculator.UnPause();
    ASSERT_TRUE(owner->PumpOnce(5000000));
    ASSERT_EQ(owner->received.size(), 1u);
    const BMessage& stop = owner->received[0];
    EXPECT_EQ(stop.what, NON_FINITE_MESSAGE);
    std::vector<int64> named;
    int64 id;
    for (int32 k = 0; stop.FindInt64(NON_FINITE_BODY_FIELD, k, &id) == B_OK; k++)
        named.push_back(id);
    EXPECT_EQ(named, (std::vector<int64> { 3, 7 }));
    double time = 0;
    EXPECT_EQ(stop.FindDouble(NON_FINITE_TIME_FIELD, &time), B_OK);
    EXPECT_EQ(time, 5.0);

    calculator.Pause();
    // The failed step leaves no trace: the epoch keeps the time and the positions it had before.
    EXPECT_EQ(Time(), 5.0);
    EXPECT_EQ(epoch->RootSystem()->ChildAt(1)->Position(), ThreeVector(1e-160, 0, 0));
    calculator.DetachDisplay(&display);
    display.Quit();
}

TEST_F(Simulation, TheRunLandsOnItsStopTimeAndStaysThere)
{
    AddTemplateBodies(epoch);
    epoch->SetTime(10.0);
    TaylorCalculator& calculator = Start();
    // 1000.5 has an exact binary form, and the run must land on it exactly, which is why the
    // checks use equality and no tolerance.
    calculator.SetStopTime(1000.5);
    FakeDisplay display(calculator.WriteOk());
    calculator.AttachDisplay(&display);

    calculator.UnPause();
    // Time takes the portal's read lock, so this polls safely alongside the run; the deadline
    // turns a missed stop time into a failure instead of an endless loop.
    for (auto start = std::chrono::steady_clock::now(); Time() != 1000.5;) {
        ASSERT_LT(std::chrono::steady_clock::now() - start, 5s) << "the run never reached its stop time";
        std::this_thread::sleep_for(1ms);
    }
    // The batch after the one that landed takes no step and stops the calculator.
    for (auto start = std::chrono::steady_clock::now(); display.lastReports != 0;) {
        ASSERT_LT(std::chrono::steady_clock::now() - start, 5s) << "the calculator went on past its stop time";
        std::this_thread::sleep_for(1ms);
    }
    calculator.Pause();
    EXPECT_EQ(Time(), 1000.5);
    EXPECT_EQ(display.LastTime(), 1000.5);
    calculator.DetachDisplay(&display);
    display.Quit();
}

TEST_F(Simulation, RecacheTakesTheNearestValidOrderAndCutoff)
{
    struct Case {
        int32 order;
        double cutoff;
        int32 orderUsed;
        double cutoffUsed;
    };
    // Orders outside 2 to 4 go to the nearer end: 9 becomes 4, and 1 and 0 become 2. The cutoffs
    // 5.0, 0.001, a negative one and NaN all become 1e-11, while 1e-6 is kept.
    for (Case c : { Case { 9, 5.0, 4, 1e-11 }, Case { 1, -1e-9, 2, 1e-11 }, Case { 3, NAN, 3, 1e-11 },
             Case { 0, 0.001, 2, 1e-11 }, Case { 3, 1e-6, 3, 1e-6 } }) {
        BMessage archive('ARCV');
        archive.AddInt32("Order", c.order);
        archive.AddDouble("Cutoff", c.cutoff);
        auto* stored = new Epoch(&archive);
        AddTemplateBodies(stored);
        container.AddChild(stored);
        portal.SetEpochTo(stored);
        TaylorCalculator calculator(&portal, &displays, owner);
        {
            // Recache is called with the portal locked for writing.
            PortalWriteLock hold(&portal);
            calculator.Recache();
        }
        EXPECT_EQ(calculator.Integrator().Order(), c.orderUsed) << c.order;
        EXPECT_EQ(calculator.Cutoff(), c.cutoffUsed) << c.cutoff;
        // The root depends on both corrected values: order 3 with 1e-6 gives 1e-6 to the power
        // -1/2, which is 1000.
        EXPECT_EQ(calculator.Integrator().Ladder().CutoffRoot(), std::pow(c.cutoffUsed, -1.0 / (c.orderUsed - 1)));
    }
}

// Stops itself after a given number of batches of 100 steps, so that a test knows
// exactly how far its thread went.
class CountedCalculator : public TaylorCalculator {
public:
    CountedCalculator(EpochPortal* portal, std::vector<CalculatorDisplay*>* displays, BLooper* owner)
        : TaylorCalculator(portal, displays, owner)
    {
    }

    // Runs that many batches, and returns paused.
    void Run(int32 batches)
    {
        // Set before UnPause, or the thread could find no batches left and pause itself at once.
        batchesLeft = batches;
        UnPause();
        EXPECT_TRUE(SpinUntil([&] { return batchesLeft <= 0; }));
        // The thread has already stopped itself. This call balances the UnPause above, so that a
        // later Run can start it again.
        Pause();
    }

    int32 Calculate() override
    {
        // With no batches left a further call takes no steps, so the epoch can't move past the
        // asked-for count.
        int32 steps = batchesLeft > 0 ? TaylorCalculator::Calculate() : 0;
        // Lowered only after the batch is done, so Run never sees zero while steps are still being
        // taken.
        batchesLeft -= 1;
        if (batchesLeft <= 0)
            SetInternalPause();
        return steps;
    }

private:
    std::atomic<int32> batchesLeft { 0 };
};

std::vector<ThreeVector> Positions(AbEpoch* epoch)
{
    std::vector<ThreeVector> positions;
    for (long k = 0; k < epoch->RootSystem()->CountChildren(); k++)
        positions.push_back(epoch->RootSystem()->ChildAt(k)->Position());
    return positions;
}

bool SameBits(const std::vector<ThreeVector>& a, const std::vector<ThreeVector>& b)
{
    // Compares bytes, so a difference in the last bit of one coordinate counts. The sizes are
    // compared first, to keep memcmp within both arrays.
    return a.size() == b.size() && std::memcmp(a.data(), b.data(), a.size() * sizeof(ThreeVector)) == 0;
}

TEST_F(Simulation, ArchiveOfAFreshCalculatorHoldsOnlyTheRhythm)
{
    TaylorCalculator& calculator = Start();
    BMessage state('ARCV');
    EXPECT_EQ(calculator.Archive(&state), B_OK);
    type_code type;
    int32 count = -1;
    // Without a step taken there are no accumulators, so their fields are absent, not empty.
    EXPECT_NE(state.GetInfo("IDs", &type, &count), B_OK);
    EXPECT_NE(state.GetInfo("DelR", &type, &count), B_OK);
    int32 value = -1;
    EXPECT_EQ(state.FindInt32("Iter", &value), B_OK);
    EXPECT_EQ(value, 0);
    EXPECT_EQ(state.FindInt32("MaxOrd", &value), B_OK);
    EXPECT_EQ(value, 4);
    EXPECT_FALSE(state.HasString("class"));
}

TEST_F(Simulation, RegeneratedStateContinuesExactly)
{
    AddTemplateBodies(epoch);
    CountedCalculator original(&portal, &displays, owner);
    original.Run(1);
    EXPECT_EQ(original.Integrator().Iter(), 100);
    BMessage state('ARCV');
    ASSERT_EQ(original.Archive(&state), B_OK);
    type_code type;
    int32 count = 0;
    EXPECT_EQ(state.GetInfo("DelR", &type, &count), B_OK);
    // Two bodies have 6 coordinates between them; 30 is 5 times and 24 is 4 times that number.
    EXPECT_EQ(count, 30);
    EXPECT_EQ(state.GetInfo("DelV", &type, &count), B_OK);
    EXPECT_EQ(count, 24);

    // Two copies of the epoch as it stands: one with the state given back, one without.
    Epoch otherContainer;
    // Both copies are taken after the first batch and before the next, so all three runs start
    // from identical positions.
    AbEpoch* restored = epoch->Copy();
    AbEpoch* fresh = epoch->Copy();
    otherContainer.AddChild(restored);
    otherContainer.AddChild(fresh);
    EpochPortal otherPortal(nullptr, &otherContainer);
    otherPortal.SetEpochTo(restored);
    CountedCalculator regenerated(&otherPortal, &displays, owner);
    regenerated.Regenerate(&state);
    EXPECT_EQ(regenerated.Integrator().Iter(), 100);

    original.Run(2);
    regenerated.Run(2);
    EXPECT_TRUE(SameBits(Positions(epoch), Positions(restored)));
    EXPECT_EQ(Time(), restored->Time());

    // Run left the regenerated calculator paused, so the portal can be moved to the other copy.
    otherPortal.SetEpochTo(fresh);
    CountedCalculator restarted(&otherPortal, &displays, owner);
    restarted.Run(2);
    // Equal positions aren't enough to continue exactly; this shows that the accumulators make the
    // difference.
    EXPECT_FALSE(SameBits(Positions(epoch), Positions(fresh))) << "without the state the sums round otherwise";
}

TEST_F(Simulation, IncompleteStateLeavesNoAccumulators)
{
    AddTemplateBodies(epoch);
    CountedCalculator calculator(&portal, &displays, owner);
    calculator.Run(1);
    BMessage state('ARCV');
    calculator.Archive(&state);
    // Index 23 is the last of the 24 values. One missing value is enough for the whole state to be
    // refused, and the step count goes back to 0 with it.
    state.RemoveData("DelV", 23);
    calculator.Regenerate(&state);
    EXPECT_TRUE(calculator.Integrator().Dels().Ids().empty());
    EXPECT_EQ(calculator.Integrator().Iter(), 0);
    // A null state is accepted and likewise leaves no accumulators.
    calculator.Regenerate(nullptr);
    EXPECT_TRUE(calculator.Integrator().Dels().Ids().empty());
}

} // namespace
