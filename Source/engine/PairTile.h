#pragma once

// One tile of the pair triangle: the massive bodies i of one block against the bodies j
// of a block at or after it. A tile writes only its own partial sums, so tiles can run on
// any thread in any order and still give the same totals once they are added up in a
// fixed order.

#include "platform/support/SupportDefs.h"

#include <vector>

// The lanes of the sums: a row's sums, the arrays' padding and the tiles' spans go by
// four bodies, whatever the width of the vectors a kernel set works in.
inline constexpr int32 PAIR_LANES = 4;

// A count of bodies rounded up to whole vectors, as the arrays are padded.
template <typename N>
constexpr N WholeVectors(N count)
{
    return (count + PAIR_LANES - 1) / PAIR_LANES * PAIR_LANES;
}

// What the kernels read: the bodies' arrays, and for the second pass the accelerations.
struct PairInputs {
    const double* r[3];
    const double* v[3];
    const double* mu;
    const double* radius;
    const double* acceleration[3];
    // For a system of one vector: the totals the pass gives, accelerations and jerks or
    // snaps, which the kernel writes itself.
    double* totals[6];
};

struct PairTile {
    int32 i0, i1; // the massive bodies of the row block
    int32 j0, j1; // the bodies of the column block
    bool diagonal; // the same block: only pairs with j > i
    bool rowSide; // the column block holds massive bodies, so the i side gets sums
    // Field-major partial sums, `stride` doubles a field: the i side at rowPart[f·stride +
    // i − i0], the j side at colPart[f·stride + j − j0].
    double* rowPart;
    double* colPart;
    int32 stride;
    // Where the first pass keeps the pairs' 1/r for the second, (i1 − i0) rows of the
    // column span rounded up to whole vectors; null when the store had no room left. The
    // store is that of the thread in `storeSeat`.
    double* inverseDistances;
    int32 storeSeat;
    // Results: the largest squared rate of the tile's pairs, and whether two touch.
    double omega2;
    bool collided;
};

using PairTileFunc = void (*)(const PairInputs& in, PairTile& tile);
// Both passes of order 4 over one tile: the first's inputs, then the second's.
using PairBothFunc = void (*)(const PairInputs& first, const PairInputs& second, PairTile& tile);

// The tile functions of one instruction set. The first pass gives accelerations (and
// jerks from order 3), the rates and the touching test; the second, for order 4, snaps.
struct PairKernels {
    const char* name; // the instruction set, as a user would know it
    PairTileFunc firstPass[3]; // orders 2, 3 and 4
    PairTileFunc secondPass;
    // For a system of no more bodies than lanes, the only tile, which writes the totals
    // at once: the first pass of orders 2 and 3, and both passes of order 4 in one (the
    // second pass's totals do not depend on the step's length, so they may be formed
    // before it is chosen).
    PairTileFunc firstPassOneVector[2];
    PairBothFunc bothPassesOneVector;
    // The same for a system of two bodies, its one pair alone.
    PairBothFunc bothPassesOnePair;
};

// All sets give the same bits: every operation is a correctly rounded IEEE operation,
// fused multiply-adds included, and every sum is formed in the same order.
const PairKernels& PortablePairKernels();
const PairKernels& Avx2PairKernels();
const PairKernels& Avx512PairKernels();
// The sets that this processor runs, the fastest first, and the fastest, chosen once.
std::vector<const PairKernels*> SupportedPairKernels();
const PairKernels& BestPairKernels();
// The processor's vector features that the choice looks at, by their usual names
// (avx512f, avx512dq, avx512vl, avx2, fma), those it has in that order.
std::vector<const char*> ProcessorVectorFeatures();
