// Every kernel set, at every thread count, must give trajectories of the very bits that
// the integrator gave when these digests were taken: a faster kernel or pool that changes
// a single bit of a single step fails here.

#include "EngineFixtures.h"

#include <gtest/gtest.h>

namespace {

// FNV-1a over the positions and velocities after every step.
class TrajectoryDigest {
public:
    void Add(const std::vector<uint64>& words)
    {
        for (uint64 word : words) {
            for (int byte = 0; byte < 8; byte++) {
                hash ^= (word >> (8 * byte)) & 0xff;
                hash *= 0x100000001b3;
            }
        }
    }
    uint64 Value() const { return hash; }

private:
    uint64 hash = 0xcbf29ce484222325;
};

struct Trajectory {
    const char* what;
    std::vector<SimBody> bodies;
    int32 order;
    int32 steps;
    uint64 digest;
};

std::vector<Trajectory> Trajectories()
{
    std::vector<SimBody> templateBodies = {
        { { 0, 0, 0 }, { 0, 0, 0 }, 1.3271244e20, 637813700.0 },
        { { 299195741320.0, 0, 0 }, { 3000.0, 14000.0, -4000.0 }, 398600448000000.0, 6378137.0 },
    };
    // A star, a planet and its moon, in mass order.
    std::vector<SimBody> threeBodies = {
        { { 0, 0, 0 }, { 0, 0, 0 }, 1.3344e20, 7e8 },
        { { 1.5e11, 0, 0 }, { 0, 29800, 0 }, 4.0032e14, 6.4e6 },
        { { 1.504e11, 0, 0 }, { 0, 30820, 100 }, 4.6704e12, 1.7e6 },
    };
    return {
        { "template", templateBodies, 4, 3000, 0xed417d19bcf1310b },
        { "three bodies", threeBodies, 4, 3000, 0x26f2cc78631a1f22 },
        { "three bodies, order 3", threeBodies, 3, 1000, 0xc6cdf466a8b7a96f },
        { "1,000-body cluster", Cluster(900, 100), 4, 4, 0x7182804c03db3dcb },
        { "1,000-body cluster, order 2", Cluster(900, 100), 2, 2, 0xb37a7f1f8113c684 },
    };
}

TEST(TrajectoryBits, EveryKernelSetAndThreadCountGivesTheRecordedBits)
{
    for (const Trajectory& t : Trajectories()) {
        for (const PairKernels* kernels : SupportedPairKernels()) {
            for (int32 threads : { 1, 3, 16 }) {
                TaylorIntegrator integrator;
                integrator.SetKernels(*kernels);
                integrator.SetThreadCount(threads);
                Load(integrator, t.bodies, t.order);
                TrajectoryDigest digest;
                for (int32 k = 0; k < t.steps; k++) {
                    ASSERT_TRUE(integrator.Step()) << t.what;
                    digest.Add(StateBits(integrator));
                }
                EXPECT_EQ(digest.Value(), t.digest)
                    << t.what << " with the " << kernels->name << " kernels on " << threads << " threads";
            }
        }
    }
}

} // namespace
