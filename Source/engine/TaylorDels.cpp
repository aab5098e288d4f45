/*
 * Advances positions and velocities by a Taylor step whose increments are kept in separate bins,
 * and keeps those bins attached to the right bodies when the list changes. Resort or Replace sets
 * up the bins; a step then runs either as Trial over ranges of bodies followed by one Commit, or
 * as StepInPlace for at most four bodies. Both go through Series, two bodies at a time. Trial
 * writes to a second set of bins that Commit swaps in, so a refused step leaves the current ones
 * untouched. Sums run from the highest bin down, and Resort's exact comparison depends on that
 * order.
 */
#include "engine/TaylorDels.h"

#include <algorithm>
#include <cstring>
#include <unordered_map>
#include <utility>

double TaylorDels::SumR(const DelInfo& del, int c)
{
    double sum = 0.0;
    for (int k = 4; k >= 0; k--)
        sum += del.delR[c][k];
    return sum;
}

double TaylorDels::SumV(const DelInfo& del, int c)
{
    double sum = 0.0;
    for (int k = 3; k >= 0; k--)
        sum += del.delV[c][k];
    return sum;
}

// Must add in the same order as Series, because Resort compares the result with the stored value
// by plain inequality and a different rounding would discard good bins. Bins above the order in
// use add nothing as long as they are zero, so summing all of them gives what a lower order's
// shorter loop gives.
double TaylorDels::SumOfBins(double* const bins[], int count, int32 body)
{
    double sum = 0.0;
    for (int k = count - 1; k >= 0; k--)
        sum += bins[k][body];
    return sum;
}

// Gives every bin a fresh zeroed array and sets all pointers anew, undoing any swaps by Commit.
// The old contents are lost, so a caller that still needs them must move the storage away first,
// as Resort does.
void TaylorDels::Allocate(size_t bodies)
{
    count = int32(bodies);
    stride = WholeLines(WholeVectors(bodies));
    // Bins 0 to 4 and 0 to 3 of each coordinate, and the trial's 1 to 4 and 1 to 3.
    storage.assign(stride * 3 * (5 + 4 + 4 + 3), 0.0);
    // Hands out 48 arrays of stride doubles in turn: for coordinate 0, position bins at 0 to 4,
    // velocity bins at 5 to 8, trial bins at 9 to 15. The trial's bin 0 gets no array and its
    // pointer stays null, so loops over trial bins start at 1.
    double* next = storage.data();
    auto take = [&] {
        double* bin = next;
        next += stride;
        return bin;
    };
    for (int c = 0; c < 3; c++) {
        for (int k = 0; k < 5; k++)
            delR[c][k] = take();
        for (int k = 0; k < 4; k++)
            delV[c][k] = take();
        for (int k = 1; k < 5; k++)
            nextR[c][k] = take();
        for (int k = 1; k < 4; k++)
            nextV[c][k] = take();
    }
}

TaylorDels::TaylorDels(const TaylorDels& other)
{
    *this = other;
}

TaylorDels& TaylorDels::operator=(const TaylorDels& other)
{
    if (this == &other)
        return *this;
    ids = other.ids;
    storage = other.storage;
    count = other.count;
    stride = other.stride;
    // Rebases a pointer by its offset in the other object's block, since the two sets may have
    // been swapped. After one Commit, for instance, delR[0][1] lies at 9 strides and nextR[0][1]
    // at 1, and the copy must keep that. Null pointers stay null.
    auto same = [&](const double* bin) { return bin ? storage.data() + (bin - other.storage.data()) : nullptr; };
    for (int c = 0; c < 3; c++) {
        for (int k = 0; k < 5; k++) {
            delR[c][k] = same(other.delR[c][k]);
            nextR[c][k] = same(other.nextR[c][k]);
        }
        for (int k = 0; k < 4; k++) {
            delV[c][k] = same(other.delV[c][k]);
            nextV[c][k] = same(other.nextV[c][k]);
        }
    }
    return *this;
}

DelInfo TaylorDels::Del(int32 body) const
{
    DelInfo del;
    for (int c = 0; c < 3; c++) {
        for (int k = 0; k < 5; k++)
            del.delR[c][k] = delR[c][k][body];
        for (int k = 0; k < 4; k++)
            del.delV[c][k] = delV[c][k][body];
    }
    return del;
}

void TaylorDels::SetDel(int32 body, const DelInfo& del)
{
    for (int c = 0; c < 3; c++) {
        for (int k = 0; k < 5; k++)
            delR[c][k][body] = del.delR[c][k];
        for (int k = 0; k < 4; k++)
            delV[c][k][body] = del.delV[c][k];
    }
}

// Matches bodies by ID, then keeps position and velocity bins independently of each other: an
// edited velocity resets the velocity bins alone. The body arrays must already hold the new list's
// values in the new order, because they are both the test and the starting values.
void TaylorDels::Resort(const std::vector<int64>& newIds, const BodyArrays& bodies)
{
    int32 newCount = int32(newIds.size());
    // Each ID's first place in the old list: a search of the list for every body would
    // take time in the square of the bodies.
    std::unordered_map<int64, int32> firstPlace;
    firstPlace.reserve(ids.size());
    // try_emplace leaves an existing entry alone, so a repeated ID keeps its first place.
    for (size_t k = 0; k < ids.size(); k++)
        firstPlace.try_emplace(ids[k], int32(k));
    // Where each body's position and velocity bins come from, or -1.
    std::vector<int32> fromR(newCount, -1);
    for (int32 b = 0; b < newCount; b++) {
        auto found = firstPlace.find(newIds[b]);
        if (found != firstPlace.end())
            fromR[b] = found->second;
    }
    std::vector<int32> fromV = fromR;
    for (int c = 0; c < 3; c++) {
        for (int32 b = 0; b < newCount; b++) {
            // One coordinate that differs resets all three, so a body never mixes old and fresh
            // bins within its position. A NaN is unequal to everything and so also resets. The
            // test must run before the bins are moved below.
            if (fromR[b] >= 0 && SumOfBins(delR[c], 5, fromR[b]) != bodies.r[c][b])
                fromR[b] = -1;
            if (fromV[b] >= 0 && SumOfBins(delV[c], 4, fromV[b]) != bodies.v[c][b])
                fromV[b] = -1;
        }
    }

    // Bin by bin, each a sweep over the bodies: the bins of one body lie far apart. The
    // bins stay where they are while the new list fits, and are rebuilt through a column
    // of scratch, as a body's bins may come from a place that another's take.
    double* oldR[3][5];
    double* oldV[3][4];
    // The pointers are saved because Allocate overwrites them. Swapping the storage into old keeps
    // the memory they point to alive until the rebuild is done.
    std::copy(&delR[0][0], &delR[0][0] + 15, &oldR[0][0]);
    std::copy(&delV[0][0], &delV[0][0] + 12, &oldV[0][0]);
    DoubleArray old;
    if (WholeLines(WholeVectors(size_t(newCount))) > stride || storage.empty()) {
        old.swap(storage);
        Allocate(size_t(newCount));
    } else {
        count = newCount;
        for (int c = 0; c < 3; c++) {
            // Trial bins left from the former list could otherwise put nonzero values into the
            // padding after a later Commit.
            for (int k = 1; k < 5; k++)
                std::fill(nextR[c][k], nextR[c][k] + stride, 0.0);
            for (int k = 1; k < 4; k++)
                std::fill(nextV[c][k], nextV[c][k] + stride, 0.0);
        }
    }
    // With the old list A, B and the new list B, A, writing straight into the bin would store B at
    // place 0 and then read it back for place 1, losing A.
    std::vector<double> column(static_cast<size_t>(newCount));
    auto rebuild = [&](const double* from, double* to, const std::vector<int32>& source, const double* value) {
        for (int32 b = 0; b < newCount; b++)
            column[size_t(b)] = source[b] >= 0 ? from[source[b]] : value ? value[b] : 0.0;
        std::copy(column.begin(), column.end(), to);
        // Clears the padding and the places of removed bodies: the vector loops read whole lanes,
        // and a leftover there could fail the finiteness test.
        std::fill(to + newCount, to + stride, 0.0);
    };
    // A body without a source gets its value in bin 0 and zeros above, so its sum equals that
    // value exactly.
    for (int c = 0; c < 3; c++) {
        for (int k = 0; k < 5; k++)
            rebuild(oldR[c][k], delR[c][k], fromR, k == 0 ? bodies.r[c].data() : nullptr);
        for (int k = 0; k < 4; k++)
            rebuild(oldV[c][k], delV[c][k], fromV, k == 0 ? bodies.v[c].data() : nullptr);
    }
    ids = newIds;
}

// At order 2, position bin 2 becomes (b4 + b3) + b2, the very partial sum that the downward
// summation reaches at that point, so the rounding of the total does not change. Velocity uses one
// bin fewer and folds down to bin order − 1. At order 4 neither loop runs.
void TaylorDels::FoldUnusedBins(int32 order)
{
    for (int c = 0; c < 3; c++) {
        for (int32 b = 0; b < count; b++) {
            for (int k = 4; k > order; k--) {
                delR[c][k - 1][b] = delR[c][k][b] + delR[c][k - 1][b];
                delR[c][k][b] = 0.0;
            }
            for (int k = 3; k > order - 1; k--) {
                delV[c][k - 1][b] = delV[c][k][b] + delV[c][k - 1][b];
                delV[c][k][b] = 0.0;
            }
        }
    }
}

namespace {

// Two bodies at a time, in the vector registers that every x86-64 processor has; each
// lane is plain IEEE arithmetic, as one body alone would be.
constexpr int32 SERIES_LANES = 2;
typedef double Lanes __attribute__((vector_size(SERIES_LANES * sizeof(double))));

// Copying through memcpy asks for no particular alignment of the address.
inline Lanes Load(const double* p)
{
    Lanes lanes;
    std::memcpy(&lanes, p, sizeof lanes);
    return lanes;
}

inline void Store(double* p, Lanes lanes)
{
    std::memcpy(p, &lanes, sizeof lanes);
}

// The increments of one step into the bins of two bodies' coordinate, and the sums of
// the bins, from the highest down to bin 0, that are its new position and velocity.
struct SeriesTerms {
    Lanes h0, h1, h2, h3;

    // Adding a scalar to a zero vector puts it in both lanes. The fifth term, h[4], is not used by
    // the series.
    explicit SeriesTerms(const double h[5])
        : h0(Lanes {} + h[0])
        , h1(Lanes {} + h[1])
        , h2(Lanes {} + h[2])
        , h3(Lanes {} + h[3])
    {
    }
};

// Position bin k gains the k-th derivative times h^k/k!, and velocity bin k gains derivative k + 1
// times the same factor; the velocity passed in is the one at the step's start. Bin 0 is only
// read. Both sums start at zero, as SumOfBins does.
template <int ORDER>
[[gnu::always_inline]] inline void Series(
    const SeriesTerms& h, Lanes velocity, Lanes a, Lanes j, Lanes s, Lanes r[5], Lanes w[4], Lanes& sumR, Lanes& sumV)
{
    r[1] += velocity * h.h0;
    r[2] += a * h.h1;
    w[1] += a * h.h0;
    if (ORDER >= 3) {
        r[3] += j * h.h2;
        w[2] += j * h.h1;
    }
    if (ORDER >= 4) {
        r[4] += s * h.h3;
        w[3] += s * h.h2;
    }
    sumR = Lanes {};
#pragma GCC unroll 5
    for (int k = ORDER; k >= 0; k--)
        sumR += r[k];
    sumV = Lanes {};
#pragma GCC unroll 4
    for (int k = ORDER - 1; k >= 0; k--)
        sumV += w[k];
}

// A sum times zero is zero exactly when the sum is finite.
inline Lanes NonFinite(Lanes sumR, Lanes sumV)
{
    // Infinity times zero and NaN times zero are both NaN, and a NaN survives every later
    // addition, so one accumulator can serve many bodies.
    return sumR * 0.0 + sumV * 0.0;
}

inline bool AllZero(Lanes lanes)
{
    for (int lane = 0; lane < SERIES_LANES; lane++) {
        // NaN compares unequal to zero and is caught here, while a negative zero passes.
        if (lanes[lane] != 0.0)
            return false;
    }
    return true;
}

} // namespace

// Reads the current bins and writes only the trial bins and the sums within its own range. With
// end 5 the loop runs to 6, so the sums need room for the padding, and a range with an odd end
// must be the last one.
template <int ORDER>
bool TaylorDels::TrialOfOrder(const double h[5], const DerivativeArrays& derivatives, const BodyArrays& bodies,
    double* const sums[6], int32 first, int32 end)
{
    // Whole vectors: the padding lanes hold zeros throughout.
    int32 stop = (end + SERIES_LANES - 1) / SERIES_LANES * SERIES_LANES;
    const SeriesTerms terms(h);
    Lanes nonFinite = {};
    for (int c = 0; c < 3; c++) {
        const double* binR[5];
        const double* binV[4];
        double* toR[5];
        double* toV[4];
        for (int k = 0; k < 5; k++) {
            binR[k] = delR[c][k];
            toR[k] = nextR[c][k];
        }
        for (int k = 0; k < 4; k++) {
            binV[k] = delV[c][k];
            toV[k] = nextV[c][k];
        }
        const double* acceleration = derivatives.acceleration[c].data();
        const double* jerk = derivatives.jerk[c].data();
        const double* snap = derivatives.snap[c].data();
        const double* velocity = bodies.v[c].data();
        double* positionSum = sums[c];
        double* velocitySum = sums[c + 3];
        for (int32 b = first; b < stop; b += SERIES_LANES) {
            Lanes r[5];
            Lanes w[4];
#pragma GCC unroll 5
            for (int k = 0; k <= ORDER; k++)
                r[k] = Load(binR[k] + b);
#pragma GCC unroll 4
            for (int k = 0; k < ORDER; k++)
                w[k] = Load(binV[k] + b);
            Lanes sumR;
            Lanes sumV;
            Series<ORDER>(terms, Load(velocity + b), Load(acceleration + b), ORDER >= 3 ? Load(jerk + b) : Lanes {},
                ORDER >= 4 ? Load(snap + b) : Lanes {}, r, w, sumR, sumV);
#pragma GCC unroll 4
            // Bin 0 is skipped because the step does not change it and the trial has no array for
            // it.
            for (int k = 1; k <= ORDER; k++)
                Store(toR[k] + b, r[k]);
#pragma GCC unroll 3
            for (int k = 1; k < ORDER; k++)
                Store(toV[k] + b, w[k]);
            Store(positionSum + b, sumR);
            Store(velocitySum + b, sumV);
            nonFinite += NonFinite(sumR, sumV);
        }
    }
    return AllZero(nonFinite);
}

// Handles PAIRS vectors of two bodies starting at body 0. Nothing is stored before the finiteness
// test over all coordinates, so returning false leaves bins, bodies and reports as they were.
template <int ORDER, int32 PAIRS>
bool TaylorDels::StepOfOrderInPlace(
    const double h[5], const DerivativeArrays& derivatives, BodyArrays& bodies, double* positions, double* velocities)
{
    const SeriesTerms terms(h);
    // The new bins and sums wait in registers until every sum is known to be finite.
    Lanes newR[3][PAIRS][ORDER + 1];
    Lanes newV[3][PAIRS][ORDER];
    Lanes sumR[3][PAIRS];
    Lanes sumV[3][PAIRS];
    Lanes nonFinite = {};
#pragma GCC unroll 3
    for (int c = 0; c < 3; c++) {
#pragma GCC unroll 2
        for (int32 p = 0; p < PAIRS; p++) {
            int32 b = p * SERIES_LANES;
            Lanes* r = newR[c][p];
            Lanes* w = newV[c][p];
#pragma GCC unroll 5
            for (int k = 0; k <= ORDER; k++)
                r[k] = Load(delR[c][k] + b);
#pragma GCC unroll 4
            for (int k = 0; k < ORDER; k++)
                w[k] = Load(delV[c][k] + b);
            Series<ORDER>(terms, Load(bodies.v[c].data() + b), Load(derivatives.acceleration[c].data() + b),
                ORDER >= 3 ? Load(derivatives.jerk[c].data() + b) : Lanes {},
                ORDER >= 4 ? Load(derivatives.snap[c].data() + b) : Lanes {}, r, w, sumR[c][p], sumV[c][p]);
            nonFinite += NonFinite(sumR[c][p], sumV[c][p]);
        }
    }
    if (!AllZero(nonFinite))
        return false;
#pragma GCC unroll 3
    for (int c = 0; c < 3; c++) {
#pragma GCC unroll 2
        for (int32 p = 0; p < PAIRS; p++) {
            int32 b = p * SERIES_LANES;
#pragma GCC unroll 4
            for (int k = 1; k <= ORDER; k++)
                Store(delR[c][k] + b, newR[c][p][k]);
#pragma GCC unroll 3
            for (int k = 1; k < ORDER; k++)
                Store(delV[c][k] + b, newV[c][p][k]);
            Store(bodies.r[c].data() + b, sumR[c][p]);
            Store(bodies.v[c].data() + b, sumV[c][p]);
        }
    }
    // The reports from the registers; lanes past the last body are padding.
#pragma GCC unroll 2
    for (int32 p = 0; p < PAIRS; p++) {
#pragma GCC unroll 2
        for (int32 lane = 0; lane < SERIES_LANES; lane++) {
            int32 b = p * SERIES_LANES + lane;
            // With three bodies, the second vector's lane 1 is body 3, which does not exist; its
            // report would run past the end of the caller's buffer.
            if (b >= count)
                break;
#pragma GCC unroll 3
            for (int c = 0; c < 3; c++) {
                if (positions)
                    positions[b * 3 + c] = sumR[c][p][lane];
                if (velocities)
                    velocities[b * 3 + c] = sumV[c][p][lane];
            }
        }
    }
    return true;
}

bool TaylorDels::StepInPlace(int32 order, const double h[5], const DerivativeArrays& derivatives, BodyArrays& bodies,
    double* positions, double* velocities)
{
    // Two bodies a vector: one vector of them for up to two bodies, two for up to four.
    if (count <= SERIES_LANES) {
        if (order >= 4)
            return StepOfOrderInPlace<4, 1>(h, derivatives, bodies, positions, velocities);
        if (order == 3)
            return StepOfOrderInPlace<3, 1>(h, derivatives, bodies, positions, velocities);
        return StepOfOrderInPlace<2, 1>(h, derivatives, bodies, positions, velocities);
    }
    if (order >= 4)
        return StepOfOrderInPlace<4, 2>(h, derivatives, bodies, positions, velocities);
    if (order == 3)
        return StepOfOrderInPlace<3, 2>(h, derivatives, bodies, positions, velocities);
    return StepOfOrderInPlace<2, 2>(h, derivatives, bodies, positions, velocities);
}

// Orders above 4 run as 4 and those below 3 as 2.
bool TaylorDels::Trial(int32 order, const double h[5], const DerivativeArrays& derivatives, const BodyArrays& bodies,
    double* const sums[6], int32 first, int32 end)
{
    if (order >= 4)
        return TrialOfOrder<4>(h, derivatives, bodies, sums, first, end);
    if (order == 3)
        return TrialOfOrder<3>(h, derivatives, bodies, sums, first, end);
    return TrialOfOrder<2>(h, derivatives, bodies, sums, first, end);
}

// Exchanges pointers for whole arrays, so it must wait until trials of this same order have
// covered every body and all succeeded. The order must not exceed 4, as it indexes the bins
// directly. The former bins become the space that the next trial overwrites.
void TaylorDels::Commit(int32 order)
{
    for (int c = 0; c < 3; c++) {
        for (int k = 1; k <= order; k++)
            std::swap(delR[c][k], nextR[c][k]);
        for (int k = 1; k < order; k++)
            std::swap(delV[c][k], nextV[c][k]);
    }
}

// At order 3, position bins 100, 3, 0.5, 0.01, 0 become 103, 0.5, 0.01, 0, 0. Bin 1 must be added
// to bin 0 before it is overwritten, and so on upwards. Bins 0 and 1 are now rounded together, so
// the total may differ in its last bits.
void TaylorDels::Promote(int32 order, int32 first, int32 end)
{
    for (int c = 0; c < 3; c++) {
        for (int32 b = first; b < end; b++) {
            delR[c][0][b] += delR[c][1][b];
            delR[c][1][b] = delR[c][2][b];
            delR[c][2][b] = order >= 3 ? delR[c][3][b] : 0.0;
            delR[c][3][b] = order == 4 ? delR[c][4][b] : 0.0;
            delR[c][4][b] = 0.0;
            delV[c][0][b] += delV[c][1][b];
            delV[c][1][b] = delV[c][2][b];
            delV[c][2][b] = order >= 3 ? delV[c][3][b] : 0.0;
            delV[c][3][b] = 0.0;
        }
    }
}

// The arrays stay allocated, so the next Resort can reuse them if the new list fits.
void TaylorDels::Clear()
{
    ids.clear();
}

// Both lists must have the same length and order, since Resort uses a place in the ID list as an
// index into the bins. Nothing is checked against the bodies here; the next Resort does that.
void TaylorDels::Replace(std::vector<int64> newIds, const std::vector<DelInfo>& newDels)
{
    Allocate(newDels.size());
    for (size_t b = 0; b < newDels.size(); b++)
        SetDel(int32(b), newDels[b]);
    ids = std::move(newIds);
}
