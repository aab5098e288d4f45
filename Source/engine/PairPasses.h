#pragma once

// The pair passes of one step, cut into tiles. The bodies fall into blocks; tile (I, J)
// takes the massive bodies of block I against the bodies of block J ≥ I. The blocking
// depends only on the number of bodies, every tile writes its own partial sums, and the
// sums are gathered body by body in one fixed order, so the totals have the same bits
// whichever threads ran the tiles. The partial sums take memory in proportion to the
// number of bodies: there are at most 64 blocks, and a block grows with the bodies.

#include "engine/BodyArrays.h"
#include "engine/DerivativeArrays.h"
#include "engine/PairTile.h"
#include "engine/StepLadder.h"

#include <memory>
#include <utility>
#include <vector>

class PairPasses {
public:
    // For passes run on `seats` threads: the first pass keeps each pair's 1/r for the
    // second in a store of the thread that runs the tile, within a budget.
    void Configure(int32 count, int32 massiveCount, int32 seats);

    int32 CountTiles() const { return int32(tiles.size()); }
    int32 CountBlocks() const { return blocks; }
    int32 BlockBegin(int32 block) const { return block * blockSize; }
    int32 BlockEnd(int32 block) const { return count < (block + 1) * blockSize ? count : (block + 1) * blockSize; }
    // Pairs with at least one massive body among n bodies of which m are massive:
    // n·m − m(m+1)/2.
    static int64 CountPairs(int64 n, int64 m) { return n * m - m * (m + 1) / 2; }

    // The tiles are taken largest first (item 0 the largest), so that the threads finish
    // a pass on small ones together; `seat` is the thread that runs the item.
    void BeginFirstPass() { pass++; }
    void FirstPassTile(const PairKernels& kernels, int32 order, const PairInputs& in, int32 item, int32 seat);
    // The second pass leaves the first pass's results of the tile for ListTouchingPairs.
    void SecondPassTile(const PairKernels& kernels, const PairInputs& in, int32 item, int32 seat);
    // A system of one vector has at most one tile, none without a massive body: the pass
    // of order 2 or 3, or both passes of order 4, over it.
    void OneVectorPasses(const PairKernels& kernels, int32 order, const PairInputs& first, const PairInputs& second)
    {
        if (tiles.empty())
            return;
        if (order >= 4)
            (count == 2 ? kernels.bothPassesOnePair : kernels.bothPassesOneVector)(first, second, tiles[0]);
        else
            kernels.firstPassOneVector[order - 2](first, tiles[0]);
    }
    // The largest squared rate over all pairs, at least 1e-100, and whether any pair
    // touches; both read after every tile of the first pass ran.
    double Omega2() const
    {
        double omega2 = NO_PAIR_OMEGA2;
        for (const PairTile& tile : tiles)
            omega2 = omega2 > tile.omega2 ? omega2 : tile.omega2;
        return omega2;
    }
    bool Collided() const
    {
        for (const PairTile& tile : tiles) {
            if (tile.collided)
                return true;
        }
        return false;
    }

    // Adds up a block's first-pass sums into accelerations (and jerks from order 3), or
    // its second-pass sums into snaps.
    void GatherFirstPass(int32 order, int32 block, DerivativeArrays& out) const;
    void GatherSecondPass(int32 block, DerivativeArrays& out) const;

    // The touching pairs (i, j), i < j, in reverse pair order: i from the last massive
    // body down, and for each i, j from the last body down.
    void ListTouchingPairs(const PairInputs& in, std::vector<std::pair<int32, int32>>& pairs) const;

    // A system of no more bodies than lanes, whose one tile writes the totals itself.
    bool OneVector() const { return count <= PAIR_LANES; }

private:
    int32 TileIndex(int32 row, int32 column) const { return rowStart[row] + column - row; }
    void Gather(int32 block, int32 fields, double* const out[]) const;
    static size_t StoreSize(const PairTile& tile);

    struct LineDelete {
        void operator()(double* p) const { CacheLineAllocator<double>().deallocate(p, 0); }
    };
    // The inverse distances that one thread's first pass keeps for its second, filled
    // from the start at every pass. On a cache line of its own. The memory is left as it
    // comes: every distance is written before it is read, and the thread's own first pass
    // is the first to touch its pages.
    struct alignas(CACHE_LINE) SeatStore {
        std::unique_ptr<double[], LineDelete> distances;
        size_t capacity = 0;
        size_t room = 0;
        size_t used = 0;
        uint32 pass = 0;
    };

    int32 count = 0;
    int32 massiveCount = 0;
    int32 blockSize = 0;
    int32 blocks = 0;
    int32 rows = 0;
    std::vector<int32> rowStart;
    std::vector<PairTile> tiles;
    std::vector<int32> largestFirst;
    DoubleArray rowSums;
    DoubleArray columnSums;
    std::vector<SeatStore> stores;
    uint32 pass = 0;
};
