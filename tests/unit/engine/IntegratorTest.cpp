/*
 * Checks the integrator together with the two parts it steps with: the ladder that sets the step
 * length and the bins that hold each body's position and velocity as sums. Load gives an
 * integrator its bodies, order and cutoff; Step then moves them, or returns false and reports the
 * touching pairs or the bodies that would stop being finite. Kernels and thread counts are chosen
 * before Load. Where two ways of computing must agree, the tests compare bits and not rounded
 * values, since a difference in the last place already counts as a failure.
 */
#include "EngineFixtures.h"

#include <gtest/gtest.h>

#include <cmath>
#include <utility>

namespace {

TEST(StepLadder, BandAndPromotionFollowOrderAndCutoff)
{
    struct Case {
        int32 order;
        double cutoffRoot;
        int32 promoteInterval;
    };
    // The root is (1 / cutoff) to the power 1 / (order − 1). With a cutoff of 1e-11 that is the
    // cube root of 1e11, 4641.59, for order 4, its square root for order 3, and 1e11 itself for
    // order 2.
    for (Case c : { Case { 4, 4641.59, 1191 }, Case { 3, 316228.0, 19870 }, Case { 2, 1e11, 92231349 } }) {
        StepLadder ladder;
        ladder.Configure(c.order, 1e-11);
        EXPECT_NEAR(ladder.CutoffRoot(), c.cutoffRoot, c.cutoffRoot * 1e-5) << c.order;
        EXPECT_EQ(ladder.PromoteInterval(), c.promoteInterval) << c.order;
    }
    StepLadder ladder;
    ladder.Configure(4, 1e-11);
    // The bounds are squares. Their roots, about 3481 and 6190, lie a factor of about 1.334 below
    // and above the cutoff root of 4641.59.
    EXPECT_NEAR(ladder.BandLow2(), 1.21153e7, 1e2);
    EXPECT_NEAR(ladder.BandHigh2(), 3.83119e7, 1e2);
}

TEST(StepLadder, ResetGivesTheHundredthOfASecondTerms)
{
    StepLadder ladder;
    ladder.Configure(4, 1e-11);
    ladder.Reset();
    // Term k is h to the power k + 1 over (k + 1)!, the factors of a Taylor series. For h = 0.01
    // the second is 0.0001 / 2 = 5e-5 and the third 1e-6 / 6.
    const double* h = ladder.HTerms();
    EXPECT_EQ(ladder.Rate(), 100.0);
    EXPECT_EQ(h[0], 0.01);
    EXPECT_DOUBLE_EQ(h[1], 5e-5);
    EXPECT_DOUBLE_EQ(h[2], 0.01 * 0.01 * 0.01 / 6);
    EXPECT_DOUBLE_EQ(h[3], 1e-8 / 24);
    EXPECT_DOUBLE_EQ(h[4], 1e-10 / 120);
    // The rate squared is 10000. Divided by the argument it gives 25e6, which lies between the
    // band's bounds of about 1.21e7 and 3.83e7, so no change is reported.
    EXPECT_FALSE(ladder.Adjust(10000.0 / 25e6)) << "a rate inside the band stays";
}

// With no pair to set a time scale the rate stays where it was, here the 100 s⁻¹ of a
// restart, rather than falling by 386 rungs to a step of some 1e46 s; each body moves on
// in a straight line.
// With no pair the bodies move on straight lines: the step grows a rung at a time, as
// the ladder climbs, up to its ceiling and no further, and the motion stays exact.
TEST(TaylorIntegrator, NoPairLengthensTheStepUpToItsCeiling)
{
    // A lone massive body has no partner. The second list holds two particles without mass at the
    // same place: they neither pull nor touch each other, so they count as no pair either.
    for (std::vector<SimBody> list : { std::vector<SimBody> { { { 1e3, 2e3, 3e3 }, { 1, -2, 0.5 }, 5e10, 1 } },
             std::vector<SimBody> { { { 0, 0, 0 }, { 1, 0, 0 }, 0, 1 }, { { 0, 0, 0 }, { 0, 1, 0 }, 0, 1 } } }) {
        TaylorIntegrator integrator;
        Load(integrator, list);
        double elapsed = 0;
        double rate = 100.0;
        for (int k = 0; k < 10; k++) {
            ASSERT_TRUE(integrator.Step());
            // Each step may go down one rung and no more, so the expected rate is multiplied once
            // for each step, starting from the 100 of a restart.
            rate *= LADDER_DOWN;
            EXPECT_DOUBLE_EQ(integrator.Ladder().Rate(), rate) << k;
            // Adds up the lengths the integrator reports, so that the straight line below is
            // checked at the time really reached.
            elapsed += integrator.LastStep();
        }
        for (int c = 0; c < 3; c++)
            EXPECT_NEAR(integrator.Bodies().r[c][0], list[0].r[c] + elapsed * list[0].v[c], 1e-9);
        // Enough further steps to come down to the lowest rate, where the step has to stop
        // growing.
        for (int k = 0; k < 200; k++)
            ASSERT_TRUE(integrator.Step());
        EXPECT_GE(integrator.Ladder().Rate(), NO_PAIR_LOWEST_RATE);
        // Less than one rung above the lowest rate: going down once more would pass below it, so
        // the ladder has gone as far as it may.
        EXPECT_LT(integrator.Ladder().Rate(), NO_PAIR_LOWEST_RATE / LADDER_DOWN);
        EXPECT_LE(integrator.LastStep(), 1.0 / NO_PAIR_LOWEST_RATE);
    }
}

TEST(TaylorIntegrator, AShortenedStepKeepsTheLadder)
{
    TaylorIntegrator integrator;
    // The second body has no mass and starts across the line to the first. The pull is along x at
    // the start, so its y grows almost evenly with time, which the last check relies on.
    Load(integrator, { { { 0, 0, 0 }, { 0, 0, 0 }, 1e20, 1 }, { { 1e11, 0, 0 }, { 0, 3e4, 0 }, 0, 1 } });
    ASSERT_TRUE(integrator.Step());
    double rate = integrator.Ladder().Rate();
    double h = integrator.LastStep();
    // The third argument sets the length of this one step. A third of h is no rung of the ladder,
    // and it must be used exactly as given.
    ASSERT_TRUE(integrator.Step(nullptr, nullptr, h / 3));
    EXPECT_EQ(integrator.LastStep(), h / 3);
    // The rate must not follow the shortened step; otherwise the steps after it would have to
    // climb back to the length they had.
    EXPECT_EQ(integrator.Ladder().Rate(), rate);
    EXPECT_NEAR(integrator.Bodies().r[1][1], 3e4 * (h + h / 3), 3e4 * h * 1e-6);
}

// Finite starting values whose next step would not be finite: the step is refused, the
// bodies are named, and every value stays as it was.
TEST(TaylorIntegrator, AStepBeyondTheFiniteNumbersIsRefused)
{
    struct Case {
        const char* what;
        std::vector<SimBody> bodies;
    };
    // The starting values are finite, but the arithmetic on them leaves the range of a double,
    // about 1.8e308. In the first case the separation squared is 1e-320, still above zero, so the
    // bodies do not touch, yet the acceleration would be 1e320. A speed of 1e300 overflows once it
    // is squared.
    const Case cases[] = {
        { "two zero-radius bodies almost on top of each other",
            { { { 0, 0, 0 }, { 0, 0, 0 }, 1, 0 }, { { 1e-160, 0, 0 }, { 0, 0, 0 }, 1, 0 } } },
        { "two bodies of 1e308 kg 1 m apart",
            { { { 0, 0, 0 }, { 0, 0, 0 }, 1e308 * 6.672e-11, 0 },
                { { 1, 0, 0 }, { 0, 0, 0 }, 1e308 * 6.672e-11, 0 } } },
        { "speeds of 1e300 m/s",
            { { { 0, 0, 0 }, { 1e300, 0, 0 }, 1e20, 1 }, { { 1e11, 0, 0 }, { -1e300, 1e300, 0 }, 1e20, 1 } } },
        // More bodies than one vector holds take the step of a large system.
        { "speeds of 1e300 m/s among six bodies",
            { { { 0, 0, 0 }, { 1e300, 0, 0 }, 1e20, 1 }, { { 1e11, 0, 0 }, { -1e300, 1e300, 0 }, 1e20, 1 },
                { { 2e11, 0, 0 }, { 0, 0, 0 }, 1e20, 1 }, { { 3e11, 0, 0 }, { 0, 0, 0 }, 1e20, 1 },
                { { 4e11, 0, 0 }, { 0, 0, 0 }, 1e20, 1 }, { { 5e11, 0, 0 }, { 0, 0, 0 }, 1e20, 1 } } },
    };
    // Gathers the bins of each body, 15 values for the position and 12 for the velocity. A refused
    // step that changed the bins but left the bodies alone would spoil later steps, and this
    // comparison reveals it.
    auto bins = [](const TaylorIntegrator& integrator) {
        std::vector<double> all;
        for (int32 b = 0; b < integrator.Bodies().Count(); b++) {
            DelInfo del = integrator.Dels().Del(b);
            all.insert(all.end(), &del.delR[0][0], &del.delR[0][0] + 15);
            all.insert(all.end(), &del.delV[0][0], &del.delV[0][0] + 12);
        }
        return all;
    };
    for (const Case& c : cases) {
        TaylorIntegrator integrator;
        Load(integrator, c.bodies);
        bool refused = false;
        // The refusal need not come at the first step, so the state is recorded before each one;
        // 100 steps is the limit for it to come.
        for (int k = 0; k < 100 && !refused; k++) {
            std::vector<uint64> before = StateBits(integrator);
            std::vector<double> binsBefore = bins(integrator);
            refused = !integrator.Step();
            if (refused) {
                // Tells the two reasons for a refusal apart: no pair touches here, so the step
                // must have failed over its numbers.
                EXPECT_TRUE(integrator.TouchingPairs().empty()) << c.what;
                EXPECT_FALSE(integrator.NonFiniteBodies().empty()) << c.what;
                EXPECT_EQ(StateBits(integrator), before) << c.what;
                EXPECT_EQ(bins(integrator), binsBefore) << c.what;
            }
        }
        // Without this check a case that was never refused would pass, as the comparisons in the
        // loop would not have run.
        EXPECT_TRUE(refused) << c.what;
        const BodyArrays& bodies = integrator.Bodies();
        for (int i = 0; i < 3; i++) {
            for (int32 b = 0; b < bodies.Count(); b++)
                EXPECT_TRUE(std::isfinite(bodies.r[i][b]) && std::isfinite(bodies.v[i][b])) << c.what;
        }
    }
}

TEST(TaylorIntegrator, PromotesOnceEveryIntervalPlusOneSteps)
{
    TaylorIntegrator integrator;
    // The body moves, so each step adds increments to its bins. The coarse cutoff of 1e-5 replaces
    // the default one.
    Load(integrator, { { { 1, 1, 1 }, { 1, 1, 1 }, 1.0, 0 } }, 4, 1e-5);
    int32 interval = integrator.Ladder().PromoteInterval();
    ASSERT_GT(interval, 2);
    for (int32 k = 0; k < interval; k++)
        integrator.Step();
    // The counter reaches the interval itself without a promotion. The step after that promotes
    // and sets it back to 0, which makes interval + 1 steps in a round.
    EXPECT_EQ(integrator.Iter(), interval);
    integrator.Step();
    EXPECT_EQ(integrator.Iter(), 0);
    DelInfo del = integrator.Dels().Del(0);
    EXPECT_NE(del.delR[0][0], 1.0) << "the increments moved into bin 0";
    // Promotion only moves increments between bins, so their sum must still be exactly the
    // position of the body.
    EXPECT_EQ(TaylorDels::SumR(del, 0), integrator.Bodies().r[0][0]);
}

// Every kernel set and every thread count must give the same trajectories, bit for bit.
TEST(TaylorIntegrator, KernelSetsGiveTheSameBits)
{
    std::vector<const PairKernels*> sets = SupportedPairKernels();
    if (sets.size() < 2)
        GTEST_SKIP() << "this processor runs only the portable kernels";
    // Three bodies and a test particle take the kernels of a single vector; 103 bodies
    // end their rows in every position of a vector of eight.
    for (std::vector<SimBody> list : { Cluster(90, 13), Cluster(3, 1) }) {
        for (int32 order : { 2, 3, 4 }) {
            // The portable kernels give the reference, computed once for each list and order and
            // then compared with each supported set.
            TaylorIntegrator portable;
            portable.SetKernels(PortablePairKernels());
            Load(portable, list, order);
            for (int k = 0; k < 4; k++)
                portable.Step();
            for (const PairKernels* kernels : sets) {
                TaylorIntegrator vector;
                vector.SetKernels(*kernels);
                Load(vector, list, order);
                for (int k = 0; k < 4; k++)
                    vector.Step();
                EXPECT_EQ(StateBits(vector), StateBits(portable))
                    << kernels->name << ", " << list.size() << " bodies, order " << order;
            }
        }
    }
}

TEST(TaylorIntegrator, ThreadCountsGiveTheSameBits)
{
    std::vector<SimBody> list = Cluster(601, 98);
    std::vector<std::vector<uint64>> results;
    // One thread gives the reference. Two and seven divide the 699 bodies differently, so a result
    // that depended on how the work is shared out or added up would show.
    for (int32 threads : { 1, 2, 7 }) {
        TaylorIntegrator integrator;
        integrator.SetThreadCount(threads);
        Load(integrator, list);
        // Confirms that the larger counts really run in parallel; otherwise the comparison would
        // set the serial path against itself.
        EXPECT_EQ(integrator.RunsInParallel(), threads > 1);
        for (int k = 0; k < 3; k++)
            integrator.Step();
        results.push_back(StateBits(integrator));
    }
    EXPECT_EQ(results[0], results[1]);
    EXPECT_EQ(results[0], results[2]);
}

// An integrator prepared again keeps its buffers: a smaller system, whose last massive
// body falls earlier in its block, must give a fresh integrator's bits whatever the
// larger one left in them.
TEST(TaylorIntegrator, APreparedSmallerSystemGivesTheBitsOfAFreshOne)
{
    // 650 massive bodies and 90 particles, after 700 and 60: both the total and the number of
    // massive bodies shrink, so values of the larger system can remain behind the new ends.
    std::vector<SimBody> smaller = Cluster(650, 90, 11);
    for (int32 threads : { 1, 4 }) {
        TaylorIntegrator reused;
        reused.SetThreadCount(threads);
        Load(reused, Cluster(700, 60));
        // The steps fill the working buffers with values of the larger system before the smaller
        // one is loaded over them.
        for (int k = 0; k < 2; k++)
            ASSERT_TRUE(reused.Step());
        Load(reused, smaller);
        TaylorIntegrator fresh;
        fresh.SetThreadCount(threads);
        Load(fresh, smaller);
        for (int k = 0; k < 2; k++) {
            ASSERT_TRUE(reused.Step());
            ASSERT_TRUE(fresh.Step());
        }
        EXPECT_EQ(StateBits(reused), StateBits(fresh)) << threads << " threads";
    }
}

// Takes one step and returns the pairs that touched, by value because the integrator ends with the
// call. The optional flag receives whether the step was taken, which it is not when bodies touch.
std::vector<std::pair<int32, int32>> TouchingAfterStep(const std::vector<SimBody>& list, bool* stepped = nullptr)
{
    TaylorIntegrator integrator;
    Load(integrator, list);
    bool moved = integrator.Step();
    if (stepped)
        *stepped = moved;
    return integrator.TouchingPairs();
}

TEST(TaylorIntegrator, TouchingIncludesSeparationEqualToTheRadii)
{
    using Pairs = std::vector<std::pair<int32, int32>>;
    bool stepped = true;
    // The radii add up to 1 + 2 = 3, exactly the separation. The next double above 3, used in the
    // case after this, must already count as apart.
    EXPECT_EQ(TouchingAfterStep({ { { 0, 0, 0 }, {}, 2.0, 1.0 }, { { 3, 0, 0 }, {}, 1.0, 2.0 } }, &stepped),
        (Pairs { { 0, 1 } }));
    EXPECT_FALSE(stepped);
    EXPECT_EQ(TouchingAfterStep(
                  { { { 0, 0, 0 }, {}, 2.0, 1.0 }, { { std::nextafter(3.0, 4.0), 0, 0 }, {}, 1.0, 2.0 } }, &stepped),
        Pairs {});
    EXPECT_TRUE(stepped);
    EXPECT_EQ(TouchingAfterStep({ { { 0, 0, 0 }, {}, 2.0, 0.0 }, { { 0.5, 0, 0 }, {}, 1.0, 0.0 } }), Pairs {})
        << "bodies of no size touch only when they coincide";
    EXPECT_EQ(
        TouchingAfterStep({ { { 0, 0, 0 }, {}, 2.0, 0.0 }, { { 0.5, 0, 0 }, {}, 1.0, 0.5 } }), (Pairs { { 0, 1 } }));
    // A comparison with NaN is false, so the answer depends on how the test is put: asking whether
    // the bodies are not farther apart reports the pair, asking whether they are close enough
    // would miss it.
    EXPECT_EQ(
        TouchingAfterStep({ { { NAN, 0, 0 }, {}, 2.0, 0.0 }, { { 1e9, 0, 0 }, {}, 1.0, 0.0 } }), (Pairs { { 0, 1 } }))
        << "a separation that is not a number counts as touching";
}

TEST(TaylorIntegrator, TouchingPairsComeInReversePairOrder)
{
    using Pairs = std::vector<std::pair<int32, int32>>;
    // With radii of 1 the limit is 2, and the separations are 1 or √2, so the four bodies give six
    // pairs. The last one has no mass but still touches the massive ones.
    std::vector<SimBody> list = { { { 0, 0, 0 }, {}, 3.0, 1.0 }, { { 1, 0, 0 }, {}, 2.0, 1.0 },
        { { 0, 1, 0 }, {}, 1.0, 1.0 }, { { 0, 0, 1 }, {}, 0.0, 1.0 } };
    EXPECT_EQ(TouchingAfterStep(list), (Pairs { { 2, 3 }, { 1, 3 }, { 1, 2 }, { 0, 3 }, { 0, 2 }, { 0, 1 } }));

    // Across blocks and helper threads as well.
    std::vector<SimBody> many = Cluster(700, 10);
    // Body 650 is set 1 m from body 3 and given a radius of 2, so they touch. Body 705, a particle
    // among the 60, is put exactly on body 690; bodies that coincide touch whatever their radii.
    many[650].r[0] = many[3].r[0] + 1.0;
    many[650].r[1] = many[3].r[1];
    many[650].r[2] = many[3].r[2];
    many[650].radius = 2.0;
    many[705].r[0] = many[690].r[0];
    many[705].r[1] = many[690].r[1];
    many[705].r[2] = many[690].r[2];
    // The pair with the larger first index comes first, as in the short list, whichever thread
    // found it.
    EXPECT_EQ(TouchingAfterStep(many), (Pairs { { 690, 705 }, { 3, 650 } }));
}

TEST(TaylorIntegrator, TestParticlesPassThroughEachOther)
{
    using Pairs = std::vector<std::pair<int32, int32>>;
    // The two particles are 1 m apart with radii of 5, so they would touch if such pairs were
    // tested.
    std::vector<SimBody> list = { { { 1e12, 0, 0 }, {}, 1e10, 1.0 }, { { 0, 0, 0 }, { 1, 0, 0 }, 0.0, 5.0 },
        { { 1, 0, 0 }, { -1, 0, 0 }, 0.0, 5.0 } };
    TaylorIntegrator integrator;
    Load(integrator, list);
    EXPECT_TRUE(integrator.Step());
    EXPECT_EQ(integrator.TouchingPairs(), Pairs {}) << "overlapping test particles do not touch";
    // Each feels only the massive body, a trillion metres away; at this precision the metre
    // between the two particles shows, so each was pulled from its own place.
    const DerivativeArrays& d = integrator.Derivatives();
    auto pull = [](double distance) { return 1e10 / distance / distance; };
    // The pull falls as the square of the distance, so one metre in 1e12 changes it by 2 parts in
    // 1e12, twice the tolerance. Swapping the places of the two particles would therefore fail.
    EXPECT_NEAR(d.acceleration[0][1], pull(1e12), 1e-12 * pull(1e12));
    EXPECT_NEAR(d.acceleration[0][2], pull(1e12 - 1), 1e-12 * pull(1e12));
    EXPECT_EQ(d.acceleration[1][1], 0.0);

    // A test particle does touch a massive body.
    list[2].r[0] = 1e12 - 3;
    // The particle is 3 m from the massive body and the radii add up to 6. The other particle
    // stays at the origin, far from both.
    EXPECT_EQ(TouchingAfterStep(list), (Pairs { { 0, 2 } }));
}

TEST(TaylorDels, ResortKeepsWhatStillMatchesAndResetsTheRest)
{
    TaylorIntegrator integrator;
    Load(integrator, Cluster(3, 0));
    for (int k = 0; k < 5; k++)
        integrator.Step();
    const BodyArrays& moved = integrator.Bodies();

    // The same bodies in another order, body 1 moved by an edit, its velocity untouched,
    // and new bodies: one, which the bins' arrays still hold, or nine, which they do not.
    for (int32 added : { 1, 9 }) {
        // Works on a copy, so that both rounds start from the same bins, with the increments of
        // five steps in them.
        TaylorDels dels = integrator.Dels();
        BodyArrays next;
        next.Resize(3 + added, 3 + added);
        auto copy = [&](int32 to, int32 from) {
            double r[3] = { moved.r[0][from], moved.r[1][from], moved.r[2][from] };
            double v[3] = { moved.v[0][from], moved.v[1][from], moved.v[2][from] };
            next.SetBody(to, r, v, 1.0, 0.0);
        };
        copy(0, 2);
        copy(1, 1);
        copy(2, 0);
        next.r[1][1] += 1.0;
        // Each entry names the body that now stands at that place: 2 and 0 have changed places and
        // 1 has stayed. The bins have to follow the IDs, not the places.
        std::vector<int64> ids = { 2, 1, 0 };
        for (int32 b = 3; b < 3 + added; b++) {
            double fresh[3] = { 5.0 + b, 6, 7 };
            next.SetBody(b, fresh, fresh, 1.0, 0.0);
            // New bodies get IDs from 9 up, which the bins have not met, so nothing can be carried
            // over for them.
            ids.push_back(6 + b);
        }
        // Taken before the resort, which rearranges the bins; the comparisons below need the old
        // contents under the old numbers.
        const DelInfo before[3] = { dels.Del(0), dels.Del(1), dels.Del(2) };
        dels.Resort(ids, next);

        EXPECT_EQ(dels.Ids(), ids);
        DelInfo first = dels.Del(0);
        DelInfo third = dels.Del(2);
        EXPECT_EQ(std::memcmp(&first, &before[2], sizeof(DelInfo)), 0) << added;
        EXPECT_EQ(std::memcmp(&third, &before[0], sizeof(DelInfo)), 0) << added;
        DelInfo edited = dels.Del(1);
        // Position and velocity are judged apart: the edit changed only the position, so the
        // velocity keeps its increments.
        EXPECT_EQ(std::memcmp(edited.delV, before[1].delV, sizeof edited.delV), 0) << "its velocity bins survive";
        for (int c = 0; c < 3; c++) {
            // The old bins no longer add up to the edited position, so they start again: the whole
            // value in bin 0 and zero in the next.
            EXPECT_EQ(edited.delR[c][0], next.r[c][1]);
            EXPECT_EQ(edited.delR[c][1], 0.0);
            for (int32 b = 3; b < 3 + added; b++) {
                DelInfo fresh = dels.Del(b);
                EXPECT_EQ(fresh.delR[c][0], next.r[c][b]);
                EXPECT_EQ(fresh.delV[c][0], next.v[c][b]);
                EXPECT_EQ(fresh.delR[c][1], 0.0);
                EXPECT_EQ(fresh.delV[c][1], 0.0);
            }
        }
        // Had the old increment been zero already, the zeros found above would not show that
        // anything was reset.
        EXPECT_NE(before[1].delR[0][1], 0.0) << "there were increments to lose";
    }
}

// Going down an order must not drop the increments held in the bins it no longer uses.
TEST(TaylorDels, LowerOrderKeepsEverySum)
{
    TaylorIntegrator integrator;
    std::vector<SimBody> list = Cluster(4, 1);
    Load(integrator, list, 4);
    for (int k = 0; k < 7; k++)
        integrator.Step();
    std::vector<uint64> before = StateBits(integrator);
    // Goes down on the same integrator, from 4 to 3 and then to 2, so the second change starts
    // from the bins the first one left.
    for (int32 order : { 3, 2 }) {
        integrator.Prepare(order, 1e-9);
        for (int32 b = 0; b < 5; b++) {
            for (int c = 0; c < 3; c++) {
                // Exact equality is meant: the increments of the bins given up must be moved so
                // that not even the last bit of the sum changes.
                EXPECT_EQ(TaylorDels::SumR(integrator.Dels().Del(b), c), integrator.Bodies().r[c][b]);
                EXPECT_EQ(TaylorDels::SumV(integrator.Dels().Del(b), c), integrator.Bodies().v[c][b]);
            }
        }
    }
    // Lowering the order takes no step, so the state must still have the bits it had after the
    // seventh.
    EXPECT_EQ(StateBits(integrator), before);
}

} // namespace
