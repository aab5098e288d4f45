#include "engine/TaylorCalculator.h"

#include "model/AbEpoch.h"
#include "model/Body.h"

#include <algorithm>

TaylorCalculator::TaylorCalculator(EpochPortal* portal, std::vector<CalculatorDisplay*>* displays, BLooper* owner)
    : Calculator(portal, displays, owner)
{
}

void TaylorCalculator::Recache()
{
    Calculator::Recache();
    LoadBodies();
    ResortDels();
    ComputeKissDist();
    // A document may hold an order that no control can set.
    int32 order = int32(std::clamp(GetEpoch()->Order(), 2L, 4L));
    integrator.Prepare(order, Cutoff());
}

void TaylorCalculator::LoadBodies()
{
    BodyArrays& arrays = integrator.Bodies();
    arrays.Resize(int32(bodies.size()), massiveCount);
    for (size_t b = 0; b < bodies.size(); b++) {
        ThreeVector r = bodies[b]->Position();
        ThreeVector v = bodies[b]->Velocity();
        const double position[3] = { r.x, r.y, r.z };
        const double velocity[3] = { v.x, v.y, v.z };
        // Test particles pull nothing, whatever a document says their mass is.
        arrays.SetBody(int32(b), position, velocity, int32(b) < massiveCount ? bodies[b]->M() : 0.0, 0.0);
    }
}

void TaylorCalculator::ResortDels()
{
    std::vector<int64> ids;
    ids.reserve(bodies.size());
    for (const Body* body : bodies)
        ids.push_back(body->ID());
    integrator.Dels().Resort(ids, integrator.Bodies());
}

void TaylorCalculator::ComputeKissDist()
{
    // Touching distances are formed pair by pair from the radii in the passes, so that
    // they take memory in proportion to the bodies.
    DoubleArray& radius = integrator.Bodies().radius;
    for (size_t b = 0; b < bodies.size(); b++)
        radius[b] = bodies[b]->Radius();
}

int32 TaylorCalculator::Calculate()
{
    double t0 = TBase();
    double elapsed = 0;
    // The time is summed from the batch's start, as the steps' lengths are, except where
    // a step lands on the stop time.
    double now = t0;
    int32 steps = 0;
    const std::vector<int64>& ids = integrator.Dels().Ids();
    while (steps < ReportsPerDraw() && !ShouldStop()) {
        if (!(now < stopTime)) {
            // Reached in an earlier batch: the run stays where it ended.
            if (steps == 0)
                SetInternalPause();
            break;
        }
        steps += 1;
        if (integrator.Step(ReportPositions(), ReportVelocities(), stopTime - now)) {
            double h = integrator.LastStep();
            bool lands = !(h < stopTime - now);
            elapsed += h;
            now = lands ? stopTime : t0 + elapsed;
        } else if (!integrator.NonFiniteBodies().empty()) {
            PostNonFinite(now);
        } else {
            for (auto [i, j] : integrator.TouchingPairs())
                AddCollision(ids[j], ids[i]);
            PostCollision();
        }
        Report(now);
    }
    if (steps > 0)
        StoreBodies();
    return steps;
}

void TaylorCalculator::PostNonFinite(double time)
{
    BMessage message(NON_FINITE_MESSAGE);
    const std::vector<int64>& ids = integrator.Dels().Ids();
    for (int32 b : integrator.NonFiniteBodies())
        message.AddInt64(NON_FINITE_BODY_FIELD, ids[size_t(b)]);
    message.AddDouble(NON_FINITE_TIME_FIELD, time);
    PostStop(&message);
}

void TaylorCalculator::StoreBodies()
{
    const BodyArrays& arrays = integrator.Bodies();
    for (size_t b = 0; b < bodies.size(); b++) {
        bodies[b]->SetPosition(ThreeVector(arrays.r[0][b], arrays.r[1][b], arrays.r[2][b]));
        bodies[b]->SetVelocity(ThreeVector(arrays.v[0][b], arrays.v[1][b], arrays.v[2][b]));
    }
}
