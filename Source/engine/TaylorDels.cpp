/*
 * Keeps each body's position and velocity as bins of separate size and carries them through a
 * step. Trial adds the step's increments to copies of the bins and writes their sums out, Commit
 * makes those copies current, and Promote now and then shifts the bins towards bin 0. A refused
 * step simply omits Commit, which leaves the current bins as they were. Resort and Replace fill
 * the bins from outside a step, and FoldUnusedBins has to run before the first trial at a lower
 * order, because a trial reads no bins above its order.
 */
#include "engine/TaylorDels.h"

#include <algorithm>
#include <cstring>
#include <utility>

// Adds from the highest bin down, as TrialOfOrder does. Resort compares this sum with the body's
// position bit for bit, and another order of additions could round differently and drop bins that
// still match.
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

// Cuts one zeroed block into 16 arrays a coordinate, 48 in all. nextR[c][0] and nextV[c][0] get no
// array and stay null, since a trial leaves bin 0 alone. Earlier bins are lost, so a caller that
// needs them copies them first.
void TaylorDels::Allocate(size_t bodies)
{
    count = int32(bodies);
    size_t padded = WholeVectors(bodies);
    // Bins 0 to 4 and 0 to 3 of each coordinate, and the trial's 1 to 4 and 1 to 3.
    storage.assign(padded * 3 * (5 + 4 + 4 + 3), 0.0);
    double* next = storage.data();
    auto take = [&] {
        double* bin = next;
        next += padded;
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
    // Gives the pointer at the same offset in this object's block. Going by offset keeps the
    // exchanges that Commit made in the other object, where a current bin may lie in what was
    // allocated as a trial array. Null stays null.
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

void TaylorDels::Resort(const std::vector<int64>& newIds, const BodyArrays& bodies)
{
    // The old bins are copied out because Allocate zeroes the storage, and a body may have a
    // different index in the new list.
    std::vector<DelInfo> old(count);
    for (int32 b = 0; b < count; b++)
        old[b] = Del(b);
    Allocate(newIds.size());
    for (size_t b = 0; b < newIds.size(); b++) {
        DelInfo del {};
        bool keptR = false;
        bool keptV = false;
        // After Clear the old list is empty, so nothing is found and each body starts from its own
        // values, although the old bins are still in storage.
        auto found = std::find(ids.begin(), ids.end(), newIds[b]);
        if (found != ids.end()) {
            const DelInfo& was = old[found - ids.begin()];
            keptR = true;
            keptV = true;
            for (int c = 0; c < 3; c++) {
                // One changed coordinate drops the position bins of all three, but leaves the
                // velocity bins to their own test. A NaN equals nothing, so it also starts afresh.
                keptR = keptR && SumR(was, c) == bodies.r[c][b];
                keptV = keptV && SumV(was, c) == bodies.v[c][b];
            }
            if (keptR)
                std::copy(&was.delR[0][0], &was.delR[0][0] + 15, &del.delR[0][0]);
            if (keptV)
                std::copy(&was.delV[0][0], &was.delV[0][0] + 12, &del.delV[0][0]);
        }
        for (int c = 0; c < 3; c++) {
            if (!keptR)
                del.delR[c][0] = bodies.r[c][b];
            if (!keptV)
                del.delV[c][0] = bodies.v[c][b];
        }
        SetDel(int32(b), del);
    }
    // The list is replaced last, since the search above needs the old one.
    ids = newIds;
}

void TaylorDels::FoldUnusedBins(int32 order)
{
    for (int c = 0; c < 3; c++) {
        for (int32 b = 0; b < count; b++) {
            // Going from the top down lets a value pass through several bins: at order 2, bin 4
            // goes into 3 and then 3 into 2. Bin 2 ends as (d4 + d3) + d2, the partial sum that
            // SumR forms, so the rounding is the same. Velocity has one bin fewer, hence order -
            // 1.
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

// Copying through memcpy lets the address be any double's, without the alignment that a vector
// pointer would need.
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

} // namespace

template <int ORDER>
bool TaylorDels::TrialOfOrder(const double h[5], const DerivativeArrays& derivatives, const BodyArrays& bodies,
    double* const sums[6], int32 first, int32 end)
{
    // Whole vectors: the padding lanes hold zeros throughout.
    int32 stop = (end + SERIES_LANES - 1) / SERIES_LANES * SERIES_LANES;
    // Adding a scalar to a zero vector puts it in both lanes.
    const Lanes h0 = Lanes {} + h[0];
    const Lanes h1 = Lanes {} + h[1];
    const Lanes h2 = Lanes {} + h[2];
    const Lanes h3 = Lanes {} + h[3];
    // A sum times zero is zero exactly when the sum is finite.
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
            Lanes a = Load(acceleration + b);
            // This is the velocity at the start of the step; the new one goes to velocitySum and
            // is not read here. Each derivative enters the velocity one term earlier than the
            // position: with h = 0.01, a is multiplied by 0.00005 for r[2] and by 0.01 for w[1].
            r[1] += Load(velocity + b) * h0;
            r[2] += a * h1;
            w[1] += a * h0;
            if (ORDER >= 3) {
                Lanes j = Load(jerk + b);
                r[3] += j * h2;
                w[2] += j * h1;
            }
            if (ORDER >= 4) {
                Lanes s = Load(snap + b);
                r[4] += s * h3;
                w[3] += s * h2;
            }
            Lanes sumR = {};
#pragma GCC unroll 5
            for (int k = ORDER; k >= 0; k--)
                sumR += r[k];
            Lanes sumV = {};
#pragma GCC unroll 4
            for (int k = ORDER - 1; k >= 0; k--)
                sumV += w[k];
#pragma GCC unroll 4
            // Only bins 1 and up are set aside. Bin 0 takes part in the sum but does not change in
            // a step.
            for (int k = 1; k <= ORDER; k++)
                Store(toR[k] + b, r[k]);
#pragma GCC unroll 3
            for (int k = 1; k < ORDER; k++)
                Store(toV[k] + b, w[k]);
            Store(positionSum + b, sumR);
            Store(velocitySum + b, sumV);
            nonFinite += sumR * 0.0 + sumV * 0.0;
        }
    }
    for (int lane = 0; lane < SERIES_LANES; lane++) {
        // An infinity or a NaN times zero is NaN, which later additions keep and which compares
        // unequal to zero. This relies on strict IEEE arithmetic; a compiler mode that assumes
        // finite numbers could remove the test.
        if (nonFinite[lane] != 0.0)
            return false;
    }
    return true;
}

bool TaylorDels::Trial(int32 order, const double h[5], const DerivativeArrays& derivatives, const BodyArrays& bodies,
    double* const sums[6], int32 first, int32 end)
{
    // The order becomes a template argument so that the inner loops have fixed lengths. Anything
    // below 3 runs as order 2.
    if (order >= 4)
        return TrialOfOrder<4>(h, derivatives, bodies, sums, first, end);
    if (order == 3)
        return TrialOfOrder<3>(h, derivatives, bodies, sums, first, end);
    return TrialOfOrder<2>(h, derivatives, bodies, sums, first, end);
}

void TaylorDels::Commit(int32 order)
{
    // Exchanging pointers costs the same for any number of bodies, but it switches all of them at
    // once, so the trials of all blocks must be done. The former bins become the space that the
    // next trial overwrites.
    for (int c = 0; c < 3; c++) {
        for (int k = 1; k <= order; k++)
            std::swap(delR[c][k], nextR[c][k]);
        for (int k = 1; k < order; k++)
            std::swap(delV[c][k], nextV[c][k]);
    }
}

void TaylorDels::Promote(int32 order, int32 first, int32 end)
{
    for (int c = 0; c < 3; c++) {
        for (int32 b = first; b < end; b++) {
            // Bins are shifted from the lowest up, so that each is read before it is overwritten.
            // At order 2, position bins 10, 2, 1 become 12, 1, 0: the total is still 13, and the
            // top bin is empty for new increments.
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

void TaylorDels::Clear()
{
    ids.clear();
}

void TaylorDels::Replace(std::vector<int64> newIds, const std::vector<DelInfo>& newDels)
{
    // Both lists must have the same length and order, because Resort uses a body's place in the
    // IDs as the index of its bins.
    Allocate(newDels.size());
    for (size_t b = 0; b < newDels.size(); b++)
        SetDel(int32(b), newDels[b]);
    ids = std::move(newIds);
}
