#include "platform/interface/LineSetUp.h"

#include <algorithm>
#include <cmath>
#include <utility>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace {

constexpr float ONE = 1 << 16;

// std::floor is a library call on the baseline instruction set.
inline int32 FastFloor(float x)
{
    int32 i = (int32)x;
    return i - (x < (float)i);
}

} // namespace

// The line is drawn as the parallelogram that a one-pixel pen sweeps, extended by half a
// pixel at both ends as a square cap; u is the major axis and v the minor one.
LineSetUp LineSetUp::Of(float x0, float y0, float x1, float y1, uint32 alpha, const clipping_rect& rect)
{
    LineSetUp s;
    s.steep = std::fabs(y1 - y0) > std::fabs(x1 - x0);
    float u0 = s.steep ? y0 : x0, v0 = s.steep ? x0 : y0, u1 = s.steep ? y1 : x1, v1 = s.steep ? x1 : y1;
    if (u1 < u0) {
        std::swap(u0, u1);
        std::swap(v0, v1);
    }
    int32 uMin = s.steep ? rect.top : rect.left, uMax = s.steep ? rect.bottom : rect.right;
    float du = u1 - u0;
    float slope = du > 1e-6f ? (v1 - v0) / du : 0.0f;
    float width = std::sqrt(1.0f + slope * slope);
    float uStart = u0 - 0.5f, uEnd = u1 + 0.5f;
    s.first = FastFloor(uStart + 0.5f);
    s.last = FastFloor(uEnd + 0.5f);
    // A column c spans c - 0.5 to c + 0.5: one that the end only touches holds nothing.
    if (uEnd + 0.5f - (float)s.last <= 0)
        s.last--;
    // The part of the end columns that the line covers.
    float coverFirst = std::min((float)s.first + 0.5f, uEnd) - uStart;
    float coverLast = uEnd - std::max((float)s.last - 0.5f, uStart);
    if (s.first < uMin) {
        s.first = uMin;
        coverFirst = 1;
    }
    if (s.last > uMax) {
        s.last = uMax;
        coverLast = 1;
    }
    s.alphaFirst = (int32)(std::min(1.0f, coverFirst) * (float)alpha + 0.5f);
    s.alphaLast = s.first == s.last ? s.alphaFirst : (int32)(std::min(1.0f, coverLast) * (float)alpha + 0.5f);
    s.edge = (int32)((v0 + slope * ((float)s.first - u0) - width * 0.5f + 0.5f) * ONE);
    s.step = (int32)(slope * ONE);
    s.width = (int32)(width * ONE);
    return s;
}

#if defined(__SSE2__)

// The same operations as Of, in the same order, on four lanes: IEEE arithmetic, square root
// and conversions give the same bits in a lane as alone. Where Of branches, both sides are
// computed and the lane's side chosen; min and max take their operands as std::min and
// std::max do, which matters only for signed zeros.
namespace {

inline __m128 Select(__m128 mask, __m128 yes, __m128 no)
{
    return _mm_or_ps(_mm_and_ps(mask, yes), _mm_andnot_ps(mask, no));
}

inline __m128i Select(__m128i mask, __m128i yes, __m128i no)
{
    return _mm_or_si128(_mm_and_si128(mask, yes), _mm_andnot_si128(mask, no));
}

// std::min(a, b) is b < a ? b : a; _mm_min_ps(x, y) is x < y ? x : y.
inline __m128 Min(__m128 a, __m128 b)
{
    return _mm_min_ps(b, a);
}

// std::max(a, b) is a < b ? b : a; _mm_max_ps(x, y) is x > y ? x : y.
inline __m128 Max(__m128 a, __m128 b)
{
    return _mm_max_ps(b, a);
}

inline __m128i FastFloor(__m128 x)
{
    __m128i i = _mm_cvttps_epi32(x);
    // The comparison's mask is -1 where x lies below its truncation.
    return _mm_add_epi32(i, _mm_castps_si128(_mm_cmplt_ps(x, _mm_cvtepi32_ps(i))));
}

} // namespace

void LineSetUps::Compute(int32 count, const clipping_rect& rect)
{
    const __m128 half = _mm_set1_ps(0.5f), one = _mm_set1_ps(1.0f), fixedOne = _mm_set1_ps(ONE);
    const __m128 magnitude = _mm_castsi128_ps(_mm_set1_epi32(0x7fffffff));
    const __m128i left = _mm_set1_epi32(rect.left), top = _mm_set1_epi32(rect.top);
    const __m128i right = _mm_set1_epi32(rect.right), bottom = _mm_set1_epi32(rect.bottom);
    auto store = [](int32* to, __m128i value) { _mm_store_si128(reinterpret_cast<__m128i*>(to), value); };
    for (int32 i = 0; i < count; i += LANES) {
        __m128 X0 = _mm_load_ps(x0 + i), Y0 = _mm_load_ps(y0 + i), X1 = _mm_load_ps(x1 + i), Y1 = _mm_load_ps(y1 + i);
        __m128 isSteep
            = _mm_cmpgt_ps(_mm_and_ps(magnitude, _mm_sub_ps(Y1, Y0)), _mm_and_ps(magnitude, _mm_sub_ps(X1, X0)));
        __m128i steepMask = _mm_castps_si128(isSteep);
        __m128 u0 = Select(isSteep, Y0, X0), v0 = Select(isSteep, X0, Y0);
        __m128 u1 = Select(isSteep, Y1, X1), v1 = Select(isSteep, X1, Y1);
        // Swapped where u1 < u0: for u, that is what min and max choose.
        __m128 reversed = _mm_cmplt_ps(u1, u0);
        __m128 sv0 = Select(reversed, v1, v0);
        v1 = Select(reversed, v0, v1);
        v0 = sv0;
        __m128 su0 = _mm_min_ps(u1, u0);
        u1 = _mm_max_ps(u0, u1);
        u0 = su0;
        __m128i uMin = Select(steepMask, top, left), uMax = Select(steepMask, bottom, right);
        __m128 du = _mm_sub_ps(u1, u0);
        __m128 slope = _mm_and_ps(_mm_cmpgt_ps(du, _mm_set1_ps(1e-6f)), _mm_div_ps(_mm_sub_ps(v1, v0), du));
        __m128 width = _mm_sqrt_ps(_mm_add_ps(one, _mm_mul_ps(slope, slope)));
        __m128 uStart = _mm_sub_ps(u0, half), uEnd = _mm_add_ps(u1, half);
        __m128i first = FastFloor(_mm_add_ps(uStart, half)), last = FastFloor(_mm_add_ps(uEnd, half));
        __m128 touchesOnly = _mm_cmple_ps(_mm_sub_ps(_mm_add_ps(uEnd, half), _mm_cvtepi32_ps(last)), _mm_setzero_ps());
        last = _mm_add_epi32(last, _mm_castps_si128(touchesOnly));
        __m128 coverFirst = _mm_sub_ps(Min(_mm_add_ps(_mm_cvtepi32_ps(first), half), uEnd), uStart);
        __m128 coverLast = _mm_sub_ps(uEnd, Max(_mm_sub_ps(_mm_cvtepi32_ps(last), half), uStart));
        __m128i before = _mm_cmplt_epi32(first, uMin), beyond = _mm_cmpgt_epi32(last, uMax);
        first = Select(before, uMin, first);
        coverFirst = Select(_mm_castsi128_ps(before), one, coverFirst);
        last = Select(beyond, uMax, last);
        coverLast = Select(_mm_castsi128_ps(beyond), one, coverLast);
        __m128 weight = _mm_cvtepi32_ps(_mm_load_si128(reinterpret_cast<const __m128i*>(alpha + i)));
        __m128i aFirst = _mm_cvttps_epi32(_mm_add_ps(_mm_mul_ps(Min(one, coverFirst), weight), half));
        __m128i aLast = _mm_cvttps_epi32(_mm_add_ps(_mm_mul_ps(Min(one, coverLast), weight), half));
        aLast = Select(_mm_cmpeq_epi32(first, last), aFirst, aLast);
        __m128 edgeAt = _mm_add_ps(_mm_sub_ps(_mm_add_ps(v0, _mm_mul_ps(slope, _mm_sub_ps(_mm_cvtepi32_ps(first), u0))),
                                       _mm_mul_ps(width, half)),
            half);
        store(steep + i, steepMask);
        store(this->first + i, first);
        store(this->last + i, last);
        store(edge + i, _mm_cvttps_epi32(_mm_mul_ps(edgeAt, fixedOne)));
        store(step + i, _mm_cvttps_epi32(_mm_mul_ps(slope, fixedOne)));
        store(this->width + i, _mm_cvttps_epi32(_mm_mul_ps(width, fixedOne)));
        store(alphaFirst + i, aFirst);
        store(alphaLast + i, aLast);
    }
}

#else

void LineSetUps::Compute(int32 count, const clipping_rect& rect)
{
    for (int32 i = 0; i < count; i++) {
        LineSetUp s = LineSetUp::Of(x0[i], y0[i], x1[i], y1[i], (uint32)alpha[i], rect);
        steep[i] = s.steep;
        first[i] = s.first;
        last[i] = s.last;
        edge[i] = s.edge;
        step[i] = s.step;
        width[i] = s.width;
        alphaFirst[i] = s.alphaFirst;
        alphaLast[i] = s.alphaLast;
    }
}

#endif
