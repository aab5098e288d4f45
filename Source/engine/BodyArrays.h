#pragma once

// The integrated bodies as parallel arrays, one array per coordinate, so that the pair
// passes read several bodies with one vector load. Massive bodies come first; the arrays
// are padded with zeros to whole vectors, and the padding never takes part in a pass.

#include "engine/CacheLineArray.h"
#include "engine/DerivativeArrays.h"
#include "engine/PairTile.h"

#include <vector>

class BodyArrays {
public:
    void Resize(int32 count, int32 massiveCount);
    int32 Count() const { return count; }
    int32 MassiveCount() const { return massiveCount; }

    void SetBody(int32 index, const double position[3], const double velocity[3], double mu, double radius);

    // Positions and velocities, coordinate c of body b at [c][b]; masses are G·M.
    DoubleArray r[3];
    DoubleArray v[3];
    DoubleArray mu;
    DoubleArray radius;

    // What a pair pass reads of the bodies, and where it puts its totals: accelerations
    // and jerks for the first pass, snaps for the second.
    PairInputs Inputs(DerivativeArrays& derivatives, bool second) const;

private:
    int32 count = 0;
    int32 massiveCount = 0;
};
