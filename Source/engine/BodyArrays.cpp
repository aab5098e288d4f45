#include "engine/BodyArrays.h"

void BodyArrays::Resize(int32 newCount, int32 newMassiveCount)
{
    count = newCount;
    massiveCount = newMassiveCount;
    // Whole vectors of four, and four more, so that a kernel of eight lanes may read a
    // vector that starts at the last four.
    size_t padded = WholeVectors(size_t(newCount)) + PAIR_LANES;
    for (int c = 0; c < 3; c++) {
        r[c].assign(padded, 0.0);
        v[c].assign(padded, 0.0);
    }
    mu.assign(padded, 0.0);
    radius.assign(padded, 0.0);
}

void BodyArrays::SetBody(
    int32 index, const double position[3], const double velocity[3], double bodyMu, double bodyRadius)
{
    for (int c = 0; c < 3; c++) {
        r[c][index] = position[c];
        v[c][index] = velocity[c];
    }
    mu[index] = bodyMu;
    radius[index] = bodyRadius;
}

PairInputs BodyArrays::Inputs(DerivativeArrays& derivatives, bool second) const
{
    PairInputs in {};
    for (int c = 0; c < 3; c++) {
        in.r[c] = r[c].data();
        in.v[c] = v[c].data();
        in.acceleration[c] = derivatives.acceleration[c].data();
        in.totals[c] = second ? derivatives.snap[c].data() : derivatives.acceleration[c].data();
        in.totals[c + 3] = second ? nullptr : derivatives.jerk[c].data();
    }
    in.mu = mu.data();
    in.radius = radius.data();
    return in;
}
