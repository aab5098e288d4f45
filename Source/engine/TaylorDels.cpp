#include "engine/TaylorDels.h"

#include <algorithm>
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

void TaylorDels::Resort(const std::vector<int64>& newIds, const BodyArrays& bodies)
{
    std::vector<DelInfo> newDels(newIds.size(), DelInfo {});
    for (size_t b = 0; b < newIds.size(); b++) {
        DelInfo& del = newDels[b];
        bool keptR = false;
        bool keptV = false;
        auto old = std::find(ids.begin(), ids.end(), newIds[b]);
        if (old != ids.end()) {
            const DelInfo& was = dels[old - ids.begin()];
            keptR = true;
            keptV = true;
            for (int c = 0; c < 3; c++) {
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
    }
    dels = std::move(newDels);
    ids = newIds;
}

void TaylorDels::FoldUnusedBins(int32 order)
{
    for (DelInfo& del : dels) {
        for (int c = 0; c < 3; c++) {
            for (int k = 4; k > order; k--) {
                del.delR[c][k - 1] = del.delR[c][k] + del.delR[c][k - 1];
                del.delR[c][k] = 0.0;
            }
            for (int k = 3; k > order - 1; k--) {
                del.delV[c][k - 1] = del.delV[c][k] + del.delV[c][k - 1];
                del.delV[c][k] = 0.0;
            }
        }
    }
}

template <int ORDER>
void TaylorDels::SeriesOfOrder(const double h[5], const DerivativeArrays& derivatives, BodyArrays& bodies,
    int32 first, int32 end)
{
    const double h0 = h[0];
    const double h1 = h[1];
    const double h2 = h[2];
    const double h3 = h[3];
    for (int c = 0; c < 3; c++) {
        const double* __restrict acceleration = derivatives.acceleration[c].data();
        const double* __restrict jerk = derivatives.jerk[c].data();
        const double* __restrict snap = derivatives.snap[c].data();
        double* __restrict position = bodies.r[c].data();
        double* __restrict velocity = bodies.v[c].data();
        for (int32 b = first; b < end; b++) {
            double* __restrict dr = dels[b].delR[c];
            double* __restrict dv = dels[b].delV[c];
            double a = acceleration[b];
            dr[1] += velocity[b] * h0;
            dr[2] += a * h1;
            dv[1] += a * h0;
            if (ORDER >= 3) {
                dr[3] += jerk[b] * h2;
                dv[2] += jerk[b] * h1;
            }
            if (ORDER >= 4) {
                dr[4] += snap[b] * h3;
                dv[3] += snap[b] * h2;
            }
            double r = 0.0;
#pragma GCC unroll 5
            for (int k = ORDER; k >= 0; k--)
                r += dr[k];
            double w = 0.0;
#pragma GCC unroll 4
            for (int k = ORDER - 1; k >= 0; k--)
                w += dv[k];
            position[b] = r;
            velocity[b] = w;
        }
    }
}

void TaylorDels::Series(int32 order, const double h[5], const DerivativeArrays& derivatives, BodyArrays& bodies,
    int32 first, int32 end)
{
    if (order >= 4)
        SeriesOfOrder<4>(h, derivatives, bodies, first, end);
    else if (order == 3)
        SeriesOfOrder<3>(h, derivatives, bodies, first, end);
    else
        SeriesOfOrder<2>(h, derivatives, bodies, first, end);
}

void TaylorDels::Promote(int32 order, int32 first, int32 end)
{
    for (int32 b = first; b < end; b++) {
        DelInfo& del = dels[b];
        for (int c = 0; c < 3; c++) {
            double* dr = del.delR[c];
            double* dv = del.delV[c];
            dr[0] += dr[1];
            dr[1] = dr[2];
            dr[2] = order >= 3 ? dr[3] : 0.0;
            dr[3] = order == 4 ? dr[4] : 0.0;
            dr[4] = 0.0;
            dv[0] += dv[1];
            dv[1] = dv[2];
            dv[2] = order >= 3 ? dv[3] : 0.0;
            dv[3] = 0.0;
        }
    }
}

void TaylorDels::Clear()
{
    ids.clear();
}

void TaylorDels::Replace(std::vector<int64> newIds, std::vector<DelInfo> newDels)
{
    ids = std::move(newIds);
    dels = std::move(newDels);
}
