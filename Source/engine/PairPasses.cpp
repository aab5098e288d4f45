#include "engine/PairPasses.h"

#include <algorithm>
#include <cmath>

namespace {

constexpr int32 MAX_BLOCKS = 64;
constexpr int32 MIN_BLOCK_SIZE = 64;
constexpr int32 MAX_FIELDS = 6;
// The most memory the first pass may fill with inverse distances for the second. Tiles
// past it work them out again, which gives the same bits. With more threads than one,
// each keeps no more than its core's own cache holds beside the rest of a tile's data:
// read from the memory or from another core, the distances cost more than working them
// out again.
constexpr size_t INVERSE_DISTANCE_BUDGET = size_t(64) << 20;
constexpr size_t SEAT_INVERSE_DISTANCE_BUDGET = size_t(384) << 10;

void KeepAtLeast(DoubleArray& array, size_t size)
{
    if (array.size() < size)
        array.assign(size, 0.0);
}

} // namespace

void PairPasses::Configure(int32 newCount, int32 newMassiveCount, int32 seats)
{
    count = newCount;
    massiveCount = newMassiveCount;
    int32 wanted = (count + MAX_BLOCKS - 1) / MAX_BLOCKS;
    blockSize = std::max(MIN_BLOCK_SIZE, WholeVectors(wanted));
    blocks = (count + blockSize - 1) / blockSize;
    rows = (massiveCount + blockSize - 1) / blockSize;

    rowStart.assign(rows, 0);
    int32 tileCount = 0;
    for (int32 row = 0; row < rows; row++) {
        rowStart[row] = tileCount;
        tileCount += blocks - row;
    }
    size_t tileDoubles = size_t(MAX_FIELDS) * blockSize;
    // The sums are kept from one system to the next rather than cleared again, which took
    // over a millisecond at every merge in a cluster of 4,000 bodies: every sum the
    // gathering reads is written by a pass first, but for the lanes past the last massive
    // body on the i side, which are cleared below.
    KeepAtLeast(rowSums, tileDoubles * tileCount);
    KeepAtLeast(columnSums, tileDoubles * tileCount);
    tiles.assign(tileCount, PairTile {});
    // The j-side sums of one column block lie together, as the gathering reads them.
    std::vector<int32> columnStart(blocks, 0);
    for (int32 column = 1; column < blocks; column++)
        columnStart[column] = columnStart[column - 1] + std::min(column, rows);
    for (int32 row = 0; row < rows; row++) {
        for (int32 column = row; column < blocks; column++) {
            int32 t = TileIndex(row, column);
            PairTile& tile = tiles[t];
            tile.i0 = BlockBegin(row);
            tile.i1 = std::min(BlockEnd(row), massiveCount);
            tile.j0 = BlockBegin(column);
            tile.j1 = BlockEnd(column);
            tile.diagonal = row == column;
            tile.rowSide = tile.j0 < massiveCount;
            tile.rowPart = rowSums.data() + tileDoubles * t;
            tile.colPart = columnSums.data() + tileDoubles * (columnStart[column] + row);
            tile.stride = blockSize;
            for (int32 f = 0; f < MAX_FIELDS; f++)
                std::fill(tile.rowPart + f * blockSize + (tile.i1 - tile.i0), tile.rowPart + (f + 1) * blockSize, 0.0);
        }
    }
    size_t stored = 0;
    for (const PairTile& tile : tiles)
        stored += StoreSize(tile);
    size_t budget = seats > 1 ? SEAT_INVERSE_DISTANCE_BUDGET : INVERSE_DISTANCE_BUDGET;
    stores.resize(size_t(seats));
    for (SeatStore& store : stores) {
        store.room = std::min(stored, budget / sizeof(double));
        if (store.capacity < store.room) {
            store.distances.reset(CacheLineAllocator<double>().allocate(store.room));
            store.capacity = store.room;
        }
        store.used = 0;
        store.pass = pass;
    }
    auto pairsOf = [](const PairTile& tile) {
        int64 rows = tile.i1 - tile.i0;
        int64 pairs = rows * (tile.j1 - tile.j0);
        return tile.diagonal ? pairs - rows * (rows + 1) / 2 : pairs;
    };
    largestFirst.resize(tiles.size());
    for (size_t t = 0; t < tiles.size(); t++)
        largestFirst[t] = int32(t);
    std::stable_sort(largestFirst.begin(), largestFirst.end(),
        [&](int32 a, int32 b) { return pairsOf(tiles[size_t(a)]) > pairsOf(tiles[size_t(b)]); });
}

void PairPasses::FirstPassTile(const PairKernels& kernels, int32 order, const PairInputs& in, int32 item, int32 seat)
{
    PairTile& tile = tiles[size_t(largestFirst[size_t(item)])];
    SeatStore& store = stores[size_t(seat)];
    if (store.pass != pass) {
        store.pass = pass;
        store.used = 0;
    }
    size_t size = StoreSize(tile);
    tile.storeSeat = seat;
    tile.inverseDistances = nullptr;
    if (store.used + size <= store.room) {
        tile.inverseDistances = store.distances.get() + store.used;
        store.used += size;
    }
    kernels.firstPass[order - 2](in, tile);
}

void PairPasses::SecondPassTile(const PairKernels& kernels, const PairInputs& in, int32 item, int32 seat)
{
    PairTile& tile = tiles[size_t(largestFirst[size_t(item)])];
    if (tile.storeSeat == seat) {
        kernels.secondPass(in, tile);
        return;
    }
    // The distances lie in another thread's cache: working them out again costs less
    // than fetching them.
    PairTile elsewhere = tile;
    elsewhere.inverseDistances = nullptr;
    kernels.secondPass(in, elsewhere);
}

size_t PairPasses::StoreSize(const PairTile& tile)
{
    return size_t(WholeVectors(tile.j1 - tile.j0)) * size_t(tile.i1 - tile.i0);
}

void PairPasses::Gather(int32 block, int32 fields, double* const out[]) const
{
    // Whole vectors of lanes: the lanes past the last body, or past the last massive body
    // on the i side, hold zeros in every partial sum. Each body's sum runs through the
    // row's tiles and then the column's, in order; the loops read each tile's sums in
    // one sweep.
    int32 begin = BlockBegin(block);
    int32 span = WholeVectors(BlockEnd(block) - begin);
    int32 lastRow = std::min(block, rows - 1);
    for (int32 f = 0; f < fields; f++) {
        double* __restrict total = out[f] + begin;
        for (int32 b = 0; b < span; b++)
            total[b] = 0.0;
        for (int32 column = block; block < rows && column < blocks; column++) {
            const PairTile& tile = tiles[TileIndex(block, column)];
            if (!tile.rowSide)
                break;
            const double* __restrict part = tile.rowPart + f * blockSize;
            for (int32 b = 0; b < span; b++)
                total[b] += part[b];
        }
        for (int32 row = 0; row <= lastRow; row++) {
            const double* __restrict part = tiles[TileIndex(row, block)].colPart + f * blockSize;
            for (int32 b = 0; b < span; b++)
                total[b] += part[b];
        }
    }
}

void PairPasses::GatherFirstPass(int32 order, int32 block, DerivativeArrays& out) const
{
    if (OneVector())
        return;
    double* const fields[MAX_FIELDS] = {
        out.acceleration[0].data(),
        out.acceleration[1].data(),
        out.acceleration[2].data(),
        out.jerk[0].data(),
        out.jerk[1].data(),
        out.jerk[2].data(),
    };
    Gather(block, order >= 3 ? 6 : 3, fields);
}

void PairPasses::GatherSecondPass(int32 block, DerivativeArrays& out) const
{
    if (OneVector())
        return;
    double* const fields[3] = { out.snap[0].data(), out.snap[1].data(), out.snap[2].data() };
    Gather(block, 3, fields);
}

void PairPasses::ListTouchingPairs(const PairInputs& in, std::vector<std::pair<int32, int32>>& pairs) const
{
    pairs.clear();
    for (int32 i = massiveCount - 1; i >= 0; i--) {
        int32 row = i / blockSize;
        for (int32 column = blocks - 1; column >= row; column--) {
            if (!tiles[TileIndex(row, column)].collided)
                continue;
            for (int32 j = BlockEnd(column) - 1; j >= std::max(BlockBegin(column), i + 1); j--) {
                // The same operations as the kernels, so that both agree on every pair.
                double d[3];
                for (int c = 0; c < 3; c++)
                    d[c] = in.r[c][i] - in.r[c][j];
                double r2 = std::fma(d[2], d[2], std::fma(d[1], d[1], d[0] * d[0]));
                double reach = in.radius[i] + in.radius[j];
                if (!(r2 > reach * reach))
                    pairs.emplace_back(i, j);
            }
        }
    }
}
