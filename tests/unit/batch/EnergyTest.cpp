// The energy and momentum that run and info report, against a case worked by hand.

#include "Energy.h"

#include "model/Body.h"

#include <gtest/gtest.h>

#include <memory>

namespace {

std::unique_ptr<Body> MakeBody(long long id, double mu, ThreeVector r, ThreeVector v)
{
    auto body
        = std::make_unique<Body>("b", id, rgb_color { 1, 2, 3, 255 }, rgb_color { 4, 5, 6, 255 }, ORIGIN_SYSTEM_ID);
    body->SetM(mu);
    body->SetPosition(r);
    body->SetVelocity(v);
    return body;
}

// μ = 2 and 3 at (0, 0, 0) and (3, 4, 0), 5 apart, moving at (1, 0, 0) and (0, 2, 0):
// ½·2·1 + ½·3·4 − 2·3/5 = 7 − 1.2 = 5.8, and Σ μv = (2, 6, 0).
TEST(Energy, TwoBodiesWorkedByHand)
{
    auto first = MakeBody(0, 2, { 0, 0, 0 }, { 1, 0, 0 });
    auto second = MakeBody(1, 3, { 3, 4, 0 }, { 0, 2, 0 });
    std::vector<Body*> bodies { first.get(), second.get() };
    EXPECT_DOUBLE_EQ(TotalEnergy(bodies), 5.8);
    EXPECT_EQ(TotalMomentum(bodies), ThreeVector(2, 6, 0));
    // A test particle carries no energy and no momentum.
    auto particle = MakeBody(2, 0, { 1, 1, 1 }, { 9, 9, 9 });
    bodies.push_back(particle.get());
    EXPECT_DOUBLE_EQ(TotalEnergy(bodies), 5.8);
}

} // namespace
