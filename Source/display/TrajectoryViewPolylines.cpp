// A batch's reports turned into each body's polyline: pieces that close once their path is
// a segment length long, and at the batch's last report.

#include "display/TrajectoryMapping.h"
#include "display/TrajectoryView.h"

#include <cmath>
#include <cstdint>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace {
constexpr size_t PREFETCH_REPORTS = 8;
} // namespace

void TrajectoryView::BuildPolylines()
{
    int32 across, up;
    double scale;
    BPoint origin;
    if (!mapping->Axial(&across, &up, &scale, &origin)) {
        for (long b = 0; b < bodyCount; b++)
            BuildPolyline(b, [&](const double* r) { return mapping->Map(r[0], r[1], r[2]); });
        return;
    }
    // Copies, which the stores of the points cannot change, so that they stay in registers.
    auto map = [x = double(origin.x), y = double(origin.y), s = scale, across, up](
                   const double* r) { return BPoint(float(x + s * r[across]), float(y - s * r[up])); };
    long b = 0;
#if defined(__SSE2__)
    for (; b + 1 < bodyCount; b += 2)
        BuildPolylinePair(b, across, up, scale, origin);
#endif
    for (; b < bodyCount; b++)
        BuildPolyline(b, map);
}

// A polyline starts where the body's disc was: its first point, and a copy as the open end.
inline BPoint* TrajectoryView::StartPolyline(long body)
{
    BPoint* line = points[size_t(body)].data();
    line[0] = lastDisp[size_t(body)];
    line[1] = line[0];
    return line + 1;
}

inline BPoint TrajectoryView::CloseSegment(BPoint*& end, BPoint p, const BRect& bounds)
{
    *end = p;
    if (!bounds.Contains(end[-1]) || !bounds.Contains(*end)) [[unlikely]]
        FixStartEnd(end - 1, end, bounds);
    end[1] = end[0];
    return *end++;
}

// Body by body: a body's polyline depends on its own reports only, and its state stays in
// registers through the batch. Its positions are a stride apart, but the next bodies' share
// their cache lines, so the batch is still read from memory about once.
template <typename MapPoint>
void TrajectoryView::BuildPolyline(long b, MapPoint map)
{
    BRect bounds = TrailBounds();
    long reports = reportCount;
    float segment = segmentLength;
    size_t stride = size_t(bodyCount) * 3;
    BPoint* end = StartPolyline(b);
    // The open end, kept here and stored only when the segment closes: most reports of a
    // slow body close nothing.
    BPoint open = *end;
    // The path length (city-block) since the open segment began.
    float length = 0;
    const double* r = positions.data() + size_t(b) * 3;
    for (long k = 0; k < reports; k++, r += stride) {
        BPoint p = map(r);
        length += std::fabs(p.x - open.x) + std::fabs(p.y - open.y);
        open = p;
        if (length < segment && k < reports - 1)
            continue;
        open = CloseSegment(end, p, bounds);
        length = 0;
    }
    pointEnds[size_t(b)] = int32(end - points[size_t(b)].data());
}

#if defined(__SSE2__)
// Two neighbouring bodies at once, one to a lane: their positions share cache lines, and
// the mapping's multiplications and the path lengths are worked out together. Each lane does
// what BuildPolyline does for its body, operation for operation, so the points are the same.
void TrajectoryView::BuildPolylinePair(long b, int32 across, int32 up, double scale, BPoint origin)
{
    BRect bounds = TrailBounds();
    long reports = reportCount;
    size_t stride = size_t(bodyCount) * 3;
    const __m128d x = _mm_set1_pd(double(origin.x)), y = _mm_set1_pd(double(origin.y)), s = _mm_set1_pd(scale);
    const __m128 magnitude = _mm_castsi128_ps(_mm_set1_epi32(0x7fffffff));
    const __m128 segment = _mm_set1_ps(segmentLength);
    BPoint* ends[2] = { StartPolyline(b), StartPolyline(b + 1) };
    // Lane i holds body b + i: the open ends' coordinates and the path lengths.
    __m128 openX = _mm_setr_ps(ends[0]->x, ends[1]->x, 0, 0);
    __m128 openY = _mm_setr_ps(ends[0]->y, ends[1]->y, 0, 0);
    __m128 length = _mm_setzero_ps();
    // The two coordinates shown, body b's and then body b + 1's three doubles on.
    const double* rAcross = positions.data() + size_t(b) * 3 + size_t(across);
    const double* rUp = positions.data() + size_t(b) * 3 + size_t(up);
    const uintptr_t ahead = PREFETCH_REPORTS * stride * sizeof(double);
    for (long k = 0; k < reports; k++, rAcross += stride, rUp += stride) {
        // The batch was just written on the calculation thread's core: fetching a report a
        // few ahead keeps the loads from waiting for it (a tenth of the template's drawing).
        _mm_prefetch(reinterpret_cast<const char*>(uintptr_t(rAcross) + ahead), _MM_HINT_T0);
        __m128 pX = _mm_cvtpd_ps(_mm_add_pd(x, _mm_mul_pd(s, _mm_loadh_pd(_mm_load_sd(rAcross), rAcross + 3))));
        __m128 pY = _mm_cvtpd_ps(_mm_sub_pd(y, _mm_mul_pd(s, _mm_loadh_pd(_mm_load_sd(rUp), rUp + 3))));
        length = _mm_add_ps(length,
            _mm_add_ps(_mm_and_ps(magnitude, _mm_sub_ps(pX, openX)), _mm_and_ps(magnitude, _mm_sub_ps(pY, openY))));
        openX = pX;
        openY = pY;
        // Lanes whose length is not below the segment's (a length that is not a number
        // closes, as it does one body alone).
        int closing = _mm_movemask_ps(_mm_cmpnlt_ps(length, segment)) & 3;
        if (k == reports - 1)
            closing = 3;
        if (closing == 0)
            continue;
        alignas(16) float ox[4], oy[4], lengths[4];
        _mm_store_ps(ox, openX);
        _mm_store_ps(oy, openY);
        _mm_store_ps(lengths, length);
        // Lane by lane, without a loop, so that only a segment that must be cut calls out
        // (and saves the vectors).
        auto close = [&](int lane) {
            if (!(closing & (1 << lane)))
                return;
            BPoint open = CloseSegment(ends[lane], BPoint(ox[lane], oy[lane]), bounds);
            ox[lane] = open.x;
            oy[lane] = open.y;
            lengths[lane] = 0;
        };
        close(0);
        close(1);
        openX = _mm_load_ps(ox);
        openY = _mm_load_ps(oy);
        length = _mm_load_ps(lengths);
    }
    for (int lane = 0; lane < 2; lane++)
        pointEnds[size_t(b) + size_t(lane)] = int32(ends[lane] - points[size_t(b) + size_t(lane)].data());
}
#endif
