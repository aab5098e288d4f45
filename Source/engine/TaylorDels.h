#pragma once

// The integrator's accumulators: for every body and coordinate, the position and the
// velocity held as a few bins of falling size. Bin 0 is the base value; the others
// gather the increments of one order each and are shifted down into one another at a
// fixed interval, so that small increments are not lost against a large position. The
// position and velocity are always the sums of the bins.
//
// Each bin of each coordinate is an array over the bodies, padded as the body arrays
// are, so that the series runs over several bodies at a time.

#include "engine/BodyArrays.h"
#include "engine/DerivativeArrays.h"

#include <vector>

// One body's bins, as the calculator state stores them.
struct DelInfo {
    double delR[3][5];
    double delV[3][4];
};

class TaylorDels {
public:
    TaylorDels() = default;
    // The bins point into the object's own storage, so a copy points into its own.
    TaylorDels(const TaylorDels& other);
    TaylorDels& operator=(const TaylorDels& other);

    // The sums, from the highest bin down to bin 0 starting from zero: the order in which
    // the series forms the position and the velocity.
    static double SumR(const DelInfo& del, int c);
    static double SumV(const DelInfo& del, int c);

    // Takes the accumulators over to a new body list. A body keeps its position bins
    // while its position still equals their sum, and likewise its velocity bins; every
    // other quantity starts again from the body's value in bin 0.
    void Resort(const std::vector<int64>& newIds, const BodyArrays& bodies);
    // An order lower than the one that filled the bins would leave its top bins out of
    // the sums; folding them into the highest bin in use keeps every sum exactly.
    void FoldUnusedBins(int32 order);

    // One step of the series for the bodies [first, end), first a whole number of
    // vectors: the bins that the increments of h1…h4 (h, h²/2, h³/6, h⁴/24) give are set
    // aside, and their sums, the new positions' three coordinates and then the
    // velocities', go into sums. False when a sum is not a finite number.
    bool Trial(int32 order, const double h[5], const DerivativeArrays& derivatives, const BodyArrays& bodies,
        double* const sums[6], int32 first, int32 end);
    // The bins set aside by the trials of every body become the bins.
    void Commit(int32 order);
    // For a system of no more bodies than one vector holds: the trial and the commit in
    // one, with the new positions and velocities going straight into the bodies and into
    // the report buffers when given. False, changing nothing, when a sum is not finite.
    bool StepInPlace(int32 order, const double h[5], const DerivativeArrays& derivatives, BodyArrays& bodies,
        double* positions, double* velocities);
    // Shifts every bin down by one into its neighbour, for the bodies [first, end).
    void Promote(int32 order, int32 first, int32 end);

    // Forgets which bodies the bins belong to; the next Resort starts every body afresh.
    void Clear();
    void Replace(std::vector<int64> newIds, const std::vector<DelInfo>& newDels);

    const std::vector<int64>& Ids() const { return ids; }
    DelInfo Del(int32 body) const;

private:
    template <int ORDER>
    bool TrialOfOrder(const double h[5], const DerivativeArrays& derivatives, const BodyArrays& bodies,
        double* const sums[6], int32 first, int32 end);
    template <int ORDER, int32 PAIRS>
    bool StepOfOrderInPlace(const double h[5], const DerivativeArrays& derivatives, BodyArrays& bodies,
        double* positions, double* velocities);
    // Sums as SumR and SumV do, of one body's bins in place.
    static double SumOfBins(double* const bins[], int count, int32 body);
    void Allocate(size_t count);
    void SetDel(int32 body, const DelInfo& del);

    std::vector<int64> ids;
    // Bin k of coordinate c of body b at delR[c][k][b] and delV[c][k][b]; a trial's bins 1
    // and up at nextR and nextV, which a commit swaps with them. Bin 0 changes only in a
    // promotion. All of them lie in one block.
    DoubleArray storage;
    double* delR[3][5] = {};
    double* delV[3][4] = {};
    double* nextR[3][5] = {};
    double* nextV[3][4] = {};
    int32 count = 0;
    // The doubles of each bin, the bodies and their padding.
    size_t stride = 0;
};
