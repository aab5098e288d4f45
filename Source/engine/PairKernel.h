#pragma once

// The pair passes, written once over a lane policy L that supplies vectors of WIDTH
// doubles (four or eight) and their operations. Each instruction set includes this file
// once and instantiates it with its own policy; everything here is a template on L, so
// the sets never share a compiled function.
//
// The sums come out with the same bits at every width. A row's i-side sums are kept in
// four-lane accumulators (L::Row), lane k taking the bodies j ≡ k modulo four in order:
// a vector of eight j folds into them as two halves, the lower first. The j-side sums
// and the largest rate take the pairs of one vector in the same order at every width,
// and a half past the row's end is left out, as a four-lane vector there never runs.
//
// For a pair, x = r_i − r_j and u = v_i − v_j. The first pass gives each body Σ M·K·x
// (K = 1/r³) and, from order 3, Σ M·G·u with G = K·I − 3K·s²·x·xᵀ (s = 1/r). The second
// pass gives the snap Σ M·(S(x, u) + G·Δa) with Δa = a_i − a_j. Body j gets +M_i times a
// term and body i gets −M_j times it.

#include "engine/PairTile.h"

#include <bit>
#include <cmath>
#if defined(__SSE2__)
#include <emmintrin.h>
#endif

// The pieces of a sweep must melt into one loop: a call per vector would cost more than
// the vector's arithmetic.
#define PAIR_INLINE [[gnu::always_inline]] inline

// How many vectors ahead of their use the inverse distances are worked out.
inline constexpr int32 PAIR_AHEAD = 2;

// The lane policy of a set whose vectors are four lanes wide: one half a vector.
template <class Base>
struct FourLanes : Base {
    using V = typename Base::V;
    using Row = V;
    static constexpr int32 WIDTH = PAIR_LANES;
    static constexpr int32 HALVES = 1;

    static Row RowZero() { return Base::Zero(); }
    static V LoadHalves(const double* p, int32) { return Base::Load(p); }
    static void StoreHalves(double* p, V a, int32) { Base::Store(p, a); }
    static Row FoldFnma(V a, V b, Row row, int32) { return Base::Fnma(a, b, row); }
    static Row FoldMax(Row acc, V a, int32) { return Base::Max(acc, a); }
};

// Body i in every lane.
template <class L>
struct PairSource {
    typename L::V r[3], v[3], mu, radius, a[3];

    PAIR_INLINE PairSource(const PairInputs& in, int32 i)
    {
#pragma GCC unroll 3
        for (int c = 0; c < 3; c++) {
            r[c] = L::Set1(in.r[c][i]);
            v[c] = L::Set1(in.v[c][i]);
            a[c] = L::Set1(in.acceleration[c][i]);
        }
        mu = L::Set1(in.mu[i]);
        radius = L::Set1(in.radius[i]);
    }
};

template <class L>
PAIR_INLINE typename L::V PairDot(const typename L::V a[3], const typename L::V b[3])
{
    return L::Fma(a[2], b[2], L::Fma(a[1], b[1], L::Mul(a[0], b[0])));
}

template <class L>
PAIR_INLINE void PairSeparation(
    const PairInputs& in, const PairSource<L>& src, int32 j, typename L::V d[3], typename L::V u[3])
{
#pragma GCC unroll 3
    for (int c = 0; c < 3; c++) {
        d[c] = L::Sub(src.r[c], L::Load(in.r[c] + j));
        u[c] = L::Sub(src.v[c], L::Load(in.v[c] + j));
    }
}

// What both passes need of four pairs: x, u, s² and K, from s = 1/r.
template <class L>
struct PairGeometry {
    typename L::V d[3], u[3], s2, k;

    PAIR_INLINE PairGeometry(const PairInputs& in, const PairSource<L>& src, int32 j, typename L::V s)
    {
        PairSeparation<L>(in, src, j, d, u);
        s2 = L::Mul(s, s);
        k = L::Mul(s2, s);
    }
};

// 1/r for four pairs; with TOUCH, also marks the pairs whose separation is within the sum
// of their radii, or not a number.
template <class L, bool TOUCH, bool MASKED>
PAIR_INLINE typename L::V PairInverseDistance(
    const PairInputs& in, const PairSource<L>& src, int32 j, typename L::V mask, typename L::V& hit)
{
    typename L::V d[3];
#pragma GCC unroll 3
    for (int c = 0; c < 3; c++)
        d[c] = L::Sub(src.r[c], L::Load(in.r[c] + j));
    typename L::V r2 = PairDot<L>(d, d);
    if (TOUCH) {
        typename L::V reach = L::Add(src.radius, L::Load(in.radius + j));
        typename L::V touching = L::NotGreater(r2, L::Mul(reach, reach));
        hit = L::Or(hit, MASKED ? L::And(touching, mask) : touching);
    }
    return L::Div(L::Set1(1.0), L::Sqrt(r2));
}

// Adds +M_i·term to the j side in memory and −M_j·term to the i side in registers, for
// the first `halves` halves of the vector.
template <class L, bool ROW>
PAIR_INLINE void PairAccumulate(typename L::V muI, typename L::V muJ, const typename L::V term[3], typename L::Row* row,
    double* col, int32 stride, int32 halves)
{
#pragma GCC unroll 3
    for (int c = 0; c < 3; c++) {
        double* at = col + c * stride;
        L::StoreHalves(at, L::Fma(muI, term[c], L::LoadHalves(at, halves)), halves);
        if (ROW)
            row[c] = L::FoldFnma(muJ, term[c], row[c], halves);
    }
}

template <class L, int ORDER>
struct FirstPairPass {
    static constexpr int FIELDS = ORDER >= 3 ? 6 : 3;
    static constexpr bool TOUCH = true;
    // The pass gives the tile's results: its largest rate, and whether two bodies touch.
    static constexpr bool RESULTS = true;
    using V = typename L::V;
    using Row = typename L::Row;

    template <bool ROW, bool MASKED>
    PAIR_INLINE static void Pair(const PairInputs& in, const PairSource<L>& src, int32 j, V s, V mask, Row* row,
        double* col, int32 stride, Row& omega2, int32 halves)
    {
        PairGeometry<L> g(in, src, j, s);
        V muJ = L::Load(in.mu + j);
        V rate = L::Max(L::Mul(PairDot<L>(g.u, g.u), g.s2), L::Mul(L::Add(src.mu, muJ), g.k));
        omega2 = L::FoldMax(omega2, MASKED ? L::And(rate, mask) : rate, halves);

        V pull[3];
#pragma GCC unroll 3
        for (int c = 0; c < 3; c++)
            pull[c] = MASKED ? L::And(L::Mul(g.k, g.d[c]), mask) : L::Mul(g.k, g.d[c]);
        PairAccumulate<L, ROW>(src.mu, muJ, pull, row, col, stride, halves);

        if (ORDER >= 3) {
            V q = L::Mul(L::Set1(3.0), L::Mul(g.s2, PairDot<L>(g.d, g.u)));
            V turn[3];
#pragma GCC unroll 3
            for (int c = 0; c < 3; c++) {
                turn[c] = L::Mul(g.k, L::Fnma(q, g.d[c], g.u[c]));
                if (MASKED)
                    turn[c] = L::And(turn[c], mask);
            }
            PairAccumulate<L, ROW>(src.mu, muJ, turn, row + 3, col + 3 * stride, stride, halves);
        }
    }
};

template <class L>
struct SecondPairPass {
    static constexpr int FIELDS = 3;
    static constexpr bool TOUCH = false;
    static constexpr bool RESULTS = false;
    using V = typename L::V;
    using Row = typename L::Row;

    template <bool ROW, bool MASKED>
    PAIR_INLINE static void Pair(const PairInputs& in, const PairSource<L>& src, int32 j, V s, V mask, Row* row,
        double* col, int32 stride, Row& omega2, int32 halves)
    {
        PairGeometry<L> g(in, src, j, s);
        V da[3];
#pragma GCC unroll 3
        for (int c = 0; c < 3; c++)
            da[c] = L::Sub(src.a[c], L::Load(in.acceleration[c] + j));
        V xu = PairDot<L>(g.d, g.u);
        V uu = PairDot<L>(g.u, g.u);
        V xa = PairDot<L>(g.d, da);
        V s2xu = L::Mul(g.s2, xu);
        // S(x, u) + G·Δa = K·Δa − 6K·s²·(x·u)·u + K·s²·(15s²·(x·u)² − 3u·u − 3x·Δa)·x.
        V beta = L::Fms(L::Mul(L::Set1(15.0), s2xu), xu, L::Mul(L::Set1(3.0), L::Add(uu, xa)));
        V gamma = L::Mul(L::Mul(g.k, g.s2), beta);
        V delta = L::Mul(L::Mul(L::Set1(-6.0), g.k), s2xu);
        V term[3];
#pragma GCC unroll 3
        for (int c = 0; c < 3; c++) {
            term[c] = L::Fma(gamma, g.d[c], L::Fma(delta, g.u[c], L::Mul(g.k, da[c])));
            if (MASKED)
                term[c] = L::And(term[c], mask);
        }
        PairAccumulate<L, ROW>(src.mu, L::Load(in.mu + j), term, row, col, stride, halves);
    }
};

// How many halves of the vector at j reach into the row, which ends at `end`.
template <class L>
PAIR_INLINE int32 PairHalves(int32 j, int32 end)
{
    return L::HALVES == 1 || j + PAIR_LANES < end ? L::HALVES : 1;
}

// 1/r for the pairs of the vector at j, masked where it reaches past either end.
template <class L, class Pass>
PAIR_INLINE typename L::V PairInverseDistanceAt(
    const PairInputs& in, const PairSource<L>& src, int32 first, int32 end, int32 j, typename L::V& hit)
{
    if (j >= first && j + L::WIDTH <= end)
        return PairInverseDistance<L, Pass::TOUCH, false>(in, src, j, L::Zero(), hit);
    return PairInverseDistance<L, Pass::TOUCH, true>(in, src, j, L::LaneMask(first - j, end - j), hit);
}

// Body i against the bodies j in [first, end), a vector at a time from `start` to `stop`;
// vectors that reach past either end are masked. The inverse distances go into `s`
// (unless KNOWN: they are there from the first pass) a few vectors ahead of their use:
// the square roots and divisions then run beside the rest of the arithmetic instead of
// holding it up.
template <class L, class Pass, bool ROW, bool KNOWN>
PAIR_INLINE void SweepSpan(const PairInputs& in, const PairSource<L>& src, int32 first, int32 end, int32 start,
    int32 stop, double* s, typename L::Row* row, double* col, int32 stride, typename L::Row& omega2, typename L::V& hit)
{
    using V = typename L::V;
    constexpr int32 AHEAD = PAIR_AHEAD * L::WIDTH;
    if (!KNOWN) {
        for (int32 j = start; j < stop && j < start + AHEAD; j += L::WIDTH) {
            L::StoreHalves(
                s + (j - start), PairInverseDistanceAt<L, Pass>(in, src, first, end, j, hit), PairHalves<L>(j, end));
        }
    }
    for (int32 j = start; j < stop; j += L::WIDTH) {
        if (!KNOWN && j + AHEAD < stop) {
            int32 ahead = j + AHEAD;
            L::StoreHalves(s + (ahead - start), PairInverseDistanceAt<L, Pass>(in, src, first, end, ahead, hit),
                PairHalves<L>(ahead, end));
        }
        int32 halves = PairHalves<L>(j, end);
        V inverse = L::LoadHalves(s + (j - start), halves);
        if (j >= first && j + L::WIDTH <= end) {
            Pass::template Pair<ROW, false>(
                in, src, j, inverse, L::Zero(), row, col + (j - start), stride, omega2, L::HALVES);
        } else {
            V mask = L::LaneMask(first - j, end - j);
            Pass::template Pair<ROW, true>(in, src, j, inverse, mask, row, col + (j - start), stride, omega2, halves);
        }
    }
}

// With a row of the tile's store of inverse distances, the first pass fills it and the
// second reads it; without, each pass works them out in short stretches.
template <class L, class Pass, bool ROW>
PAIR_INLINE void SweepRow(const PairInputs& in, const PairSource<L>& src, int32 first, int32 end, int32 j0,
    double* stored, typename L::Row* row, double* col, int32 stride, typename L::Row& omega2, typename L::V& hit)
{
    constexpr int32 STRETCH = 64 * PAIR_LANES;
    int32 start = first - first % PAIR_LANES;
    if (stored) {
        stored += start - j0;
        SweepSpan<L, Pass, ROW, !Pass::TOUCH>(
            in, src, first, end, start, end, stored, row, col + (start - j0), stride, omega2, hit);
        return;
    }
    alignas(64) double s[STRETCH];
    for (int32 from = start; from < end; from += STRETCH) {
        int32 to = end < from + STRETCH ? end : from + STRETCH;
        SweepSpan<L, Pass, ROW, false>(in, src, first, end, from, to, s, row, col + (from - j0), stride, omega2, hit);
    }
}

template <class L, class Pass>
void SweepTile(const PairInputs& in, PairTile& tile)
{
    using V = typename L::V;
    using Row = typename L::Row;
    constexpr int FIELDS = Pass::FIELDS;
    int32 span = WholeVectors(tile.j1 - tile.j0);
    // No library call here: it would be compiled for this instruction set and might be
    // the one that every other caller gets.
    for (int f = 0; f < FIELDS; f++) {
        for (int32 l = 0; l < span; l++)
            tile.colPart[f * tile.stride + l] = 0.0;
    }

    Row omega2 = L::RowZero();
    V hit = L::Zero();
    for (int32 i = tile.i0; i < tile.i1; i++) {
        PairSource<L> src(in, i);
        Row row[FIELDS];
#pragma GCC unroll 6
        for (int f = 0; f < FIELDS; f++)
            row[f] = L::RowZero();
        int32 first = tile.diagonal ? i + 1 : tile.j0;
        double* stored = tile.inverseDistances ? tile.inverseDistances + (i - tile.i0) * span : nullptr;
        if (tile.rowSide) {
            SweepRow<L, Pass, true>(
                in, src, first, tile.j1, tile.j0, stored, row, tile.colPart, tile.stride, omega2, hit);
#pragma GCC unroll 6
            for (int f = 0; f < FIELDS; f++)
                tile.rowPart[f * tile.stride + (i - tile.i0)] = L::Sum(row[f]);
        } else {
            SweepRow<L, Pass, false>(
                in, src, first, tile.j1, tile.j0, stored, row, tile.colPart, tile.stride, omega2, hit);
        }
    }
    if constexpr (Pass::RESULTS) {
        tile.omega2 = L::MaxOfLanes(omega2);
        tile.collided = L::Any(hit);
    }
}

// A system of no more bodies than lanes: one vector, whose lanes hold the j side's sums
// in registers; each row's i-side sums join its own lane once the row is done. The rows'
// inverse distances go into `s`, or, when KNOWN, come from there.
template <class L, class Pass, bool KNOWN>
PAIR_INLINE void SweepOneVectorRows(const PairInputs& in, PairTile& tile, typename L::V s[PAIR_LANES])
{
    using V = typename L::V;
    constexpr int FIELDS = Pass::FIELDS;
    // Cleared a vector at a time: a block clear would start slower than the pass runs.
    alignas(32) double col[FIELDS * PAIR_LANES];
#pragma GCC unroll 6
    for (int f = 0; f < FIELDS; f++)
        L::Store(col + f * PAIR_LANES, L::Zero());
    V omega2 = L::Zero();
    V hit = L::Zero();
    // The last body has no partner after it.
    int32 rows = tile.i1 < tile.j1 - 1 ? tile.i1 : tile.j1 - 1;
    for (int32 i = tile.i0; i < rows; i++) {
        PairSource<L> src(in, i);
        V mask = L::LaneMask(i + 1, tile.j1);
        if (!KNOWN)
            s[i] = PairInverseDistance<L, Pass::TOUCH, true>(in, src, 0, mask, hit);
        V row[FIELDS];
#pragma GCC unroll 6
        for (int f = 0; f < FIELDS; f++)
            row[f] = L::Zero();
        Pass::template Pair<true, true>(in, src, 0, s[i], mask, row, col, PAIR_LANES, omega2, 1);
#pragma GCC unroll 6
        for (int f = 0; f < FIELDS; f++)
            col[f * PAIR_LANES + i] += L::Sum(row[f]);
    }
#pragma GCC unroll 6
    for (int f = 0; f < FIELDS; f++)
        L::Store(in.totals[f], L::Load(col + f * PAIR_LANES));
    if constexpr (Pass::RESULTS) {
        tile.omega2 = L::MaxOfLanes(omega2);
        tile.collided = L::Any(hit);
    }
}

template <class L, class Pass>
void SweepOneVector(const PairInputs& in, PairTile& tile)
{
    typename L::V s[PAIR_LANES];
    SweepOneVectorRows<L, Pass, false>(in, tile, s);
}

// Both passes of order 4 for one vector: the second takes the first's inverse distances,
// which spares it the square roots and divisions that the step would otherwise wait for.
template <class L>
void SweepOneVectorBoth(const PairInputs& first, const PairInputs& second, PairTile& tile)
{
    typename L::V s[PAIR_LANES];
    SweepOneVectorRows<L, FirstPairPass<L, 4>, false>(first, tile, s);
    SweepOneVectorRows<L, SecondPairPass<L>, true>(second, tile, s);
}

namespace {

// The vector instruction's maximum of one lane. Where there is such an instruction it is
// used itself: clang folds chains of `a > b ? a : b` as if no operand could be a number
// that is not one, which loses the instruction's answer for them.
inline double ScalarMax(double a, double b)
{
#if defined(__SSE2__)
    return _mm_cvtsd_f64(_mm_max_sd(_mm_set_sd(a), _mm_set_sd(b)));
#else
    return a > b ? a : b;
#endif
}

// One lane of plain doubles, for a system of two bodies: each operation is the one that a
// lane of the vector sets performs, fused multiply-adds included.
struct OneLane {
    using V = double;
    using Row = double;

    static uint64 Bits(double x) { return std::bit_cast<uint64>(x); }
    static double FromBits(uint64 bits) { return std::bit_cast<double>(bits); }

    static V Set1(double x) { return x; }
    static V Load(const double* p) { return *p; }
    static V LoadHalves(const double* p, int32) { return *p; }
    static void StoreHalves(double* p, V a, int32) { *p = a; }
    static V Add(V a, V b) { return a + b; }
    static V Sub(V a, V b) { return a - b; }
    static V Mul(V a, V b) { return a * b; }
    static V Div(V a, V b) { return a / b; }
    static V Sqrt(V a) { return std::sqrt(a); }
    // As the vector instruction does: the second operand when either is not a number.
    static V Max(V a, V b) { return ScalarMax(a, b); }
    static V Fma(V a, V b, V c) { return std::fma(a, b, c); }
    static V Fnma(V a, V b, V c) { return std::fma(-a, b, c); }
    static V Fms(V a, V b, V c) { return std::fma(a, b, -c); }
    static V And(V a, V b) { return FromBits(Bits(a) & Bits(b)); }
    static V Or(V a, V b) { return FromBits(Bits(a) | Bits(b)); }
    static V NotGreater(V a, V b) { return FromBits(a > b ? 0 : ~uint64(0)); }
    static Row FoldFnma(V a, V b, Row row, int32) { return Fnma(a, b, row); }
    static Row FoldMax(Row acc, V a, int32) { return Max(acc, a); }
};

} // namespace

// Both passes of order 4 for a system of two bodies, whose one pair the one-vector kernels
// would work out in a vector of four lanes and then add across the lanes. Here the pair
// takes one lane, and body 0's totals add in what the other lanes (body 0 against itself,
// and the padding) give there, in the same order, so that every total has the same bits.
// A template on the set's lanes only so that each set compiles its own.
template <class L>
void BothPassesOnePair(const PairInputs& first, const PairInputs& second, PairTile& tile)
{
    using S = OneLane;
    constexpr int32 J = 1;
    const double* mu = first.mu;
    // The lanes without a partner hold a term of +0.
    double ownColumn = S::Fma(mu[0], 0.0, 0.0);
    double ownRow = S::Fnma(mu[0], 0.0, 0.0);
    double padding = S::Add(S::Fnma(mu[2], 0.0, 0.0), S::Fnma(mu[3], 0.0, 0.0));
    auto bodyZero = [&](double row) { return S::Add(ownColumn, S::Add(S::Add(ownRow, row), padding)); };

    PairSource<S> src(first, 0);
    double hit = 0.0;
    double s = PairInverseDistance<S, true, false>(first, src, J, 0.0, hit);
    double omega2 = 0.0;
    double row[6] = {};
    double col[6] = {};
    FirstPairPass<S, 4>::template Pair<true, false>(first, src, J, s, 0.0, row, col, 1, omega2, 1);
#pragma GCC unroll 6
    for (int f = 0; f < 6; f++) {
        first.totals[f][0] = bodyZero(row[f]);
        first.totals[f][J] = col[f];
    }
    // The largest of the lanes as the vectors take it, lanes 0 and 1, then 2 and 3.
    tile.omega2 = S::Max(S::Max(0.0, omega2), S::Max(0.0, 0.0));
    tile.collided = S::Bits(hit) != 0;

    PairSource<S> src2(second, 0);
    double row2[3] = {};
    double col2[3] = {};
    SecondPairPass<S>::template Pair<true, false>(second, src2, J, s, 0.0, row2, col2, 1, omega2, 1);
#pragma GCC unroll 3
    for (int f = 0; f < 3; f++) {
        second.totals[f][0] = bodyZero(row2[f]);
        second.totals[f][J] = col2[f];
    }
}

// The tile functions of L, with the one-vector functions of a four-lane set `small`.
template <class L>
PairKernels MakeTilePairKernels(const char* name, const PairKernels& small)
{
    return PairKernels {
        name,
        { &SweepTile<L, FirstPairPass<L, 2>>, &SweepTile<L, FirstPairPass<L, 3>>, &SweepTile<L, FirstPairPass<L, 4>> },
        &SweepTile<L, SecondPairPass<L>>,
        { small.firstPassOneVector[0], small.firstPassOneVector[1] },
        small.bothPassesOneVector,
        small.bothPassesOnePair,
    };
}

template <class Base>
PairKernels MakePairKernels(const char* name)
{
    using L = FourLanes<Base>;
    const PairKernels small {
        name,
        {},
        nullptr,
        { &SweepOneVector<L, FirstPairPass<L, 2>>, &SweepOneVector<L, FirstPairPass<L, 3>> },
        &SweepOneVectorBoth<L>,
        &BothPassesOnePair<L>,
    };
    return MakeTilePairKernels<L>(name, small);
}
