// The kernel of a two-body system against the one-vector kernel that it stands in for:
// the same totals, rate and touching test, bit for bit, on every kernel set, also where
// the arithmetic meets zeros, infinities and numbers that are not numbers.

#include "EngineFixtures.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <limits>
#include <string>

namespace {

// Two bodies in arrays padded as the integrator pads them, and what both passes give.
struct TwoBodyPasses {
    BodyArrays bodies;
    DerivativeArrays out;
    PairTile tile {};

    TwoBodyPasses(const SimBody& a, const SimBody& b)
    {
        bodies.Resize(2, b.mu > 0 ? 2 : 1);
        bodies.SetBody(0, a.r, a.v, a.mu, a.radius);
        bodies.SetBody(1, b.r, b.v, b.mu, b.radius);
        out.Resize(int32(bodies.r[0].size()));
        tile.i0 = 0;
        tile.i1 = bodies.MassiveCount();
        tile.j0 = 0;
        tile.j1 = 2;
        tile.diagonal = true;
        tile.rowSide = true;
    }

    void Run(PairBothFunc kernel)
    {
        PairInputs first = bodies.Inputs(out, false);
        PairInputs second = bodies.Inputs(out, true);
        kernel(first, second, tile);
    }

    // Both bodies' totals; every number that is not a number counts as one.
    std::vector<uint64> Bits() const
    {
        std::vector<uint64> bits;
        auto add = [&](double x) {
            uint64 word;
            std::memcpy(&word, &x, sizeof word);
            bits.push_back(std::isnan(x) ? 1 : word);
        };
        for (const DoubleArray* field : { out.acceleration, out.jerk, out.snap }) {
            for (int c = 0; c < 3; c++) {
                add(field[c][0]);
                add(field[c][1]);
            }
        }
        add(tile.omega2);
        bits.push_back(tile.collided);
        return bits;
    }
};

TEST(PairKernels, TwoBodiesGiveTheBitsOfTheOneVectorKernel)
{
    const double inf = std::numeric_limits<double>::infinity();
    const double nan = std::numeric_limits<double>::quiet_NaN();
    struct Case {
        const char* what;
        SimBody a, b;
    };
    const Case cases[] = {
        { "the template", { { 0, 0, 0 }, { 0, 0, 0 }, 1.3271244e20, 637813700.0 },
            { { 299195741320.0, 0, 0 }, { 3000.0, 14000.0, -4000.0 }, 398600448000000.0, 6378137.0 } },
        { "every coordinate apart", { { -3e9, 7e10, 2.5e8 }, { 12, -40, 3 }, 2e20, 7e8 },
            { { 1.1e11, -2e9, 6e10 }, { -3e4, 1e3, 2e4 }, 5e18, 1e6 } },
        { "a test particle", { { 0, 0, 0 }, { 1, 2, 3 }, 1e20, 1 }, { { 1e11, -1e11, 0 }, { 0, 3e4, 0 }, 0.0, 1 } },
        { "touching", { { 0, 0, 0 }, { 0, 0, 0 }, 1e20, 10 }, { { 15, 0, 0 }, { 0, 1, 0 }, 1e18, 5 } },
        { "at one place", { { 5, 5, 5 }, { 0, 0, 0 }, 1e20, 0 }, { { 5, 5, 5 }, { 1, 0, 0 }, 1e20, 0 } },
        { "negative zeros", { { -0.0, 0, -0.0 }, { -0.0, 0, 0 }, 1e20, 0 },
            { { 1e11, -0.0, 0 }, { 0, -0.0, 0 }, 1e10, 0 } },
        { "a velocity that is not a number", { { 0, 0, 0 }, { 0, 0, 0 }, 1e20, 0 },
            { { 1e11, 0, 0 }, { nan, 0, 0 }, 1e10, 0 } },
        { "a position that is not a number", { { 0, 0, 0 }, { 0, 0, 0 }, 1e20, 0 },
            { { nan, 0, 0 }, { 0, 1, 0 }, 1e10, 0 } },
        { "an infinite mass", { { 0, 0, 0 }, { 0, 0, 0 }, inf, 0 }, { { 1e11, 0, 0 }, { 0, 1, 0 }, 1e10, 0 } },
        { "rates beyond the largest double", { { 0, 0, 0 }, { 1e300, 0, 0 }, 1e300, 0 },
            { { 1e-150, 0, 0 }, { -1e300, 1e300, 0 }, 1e300, 0 } },
    };
    for (const PairKernels* kernels : SupportedPairKernels()) {
        for (const Case& c : cases) {
            TwoBodyPasses vector(c.a, c.b);
            vector.Run(kernels->bothPassesOneVector);
            TwoBodyPasses pair(c.a, c.b);
            pair.Run(kernels->bothPassesOnePair);
            EXPECT_EQ(pair.Bits(), vector.Bits()) << c.what << " with the " << kernels->name << " kernels";
        }
    }
}

} // namespace
