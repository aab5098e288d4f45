#include "platform/interface/LineRasterizer.h"

#include "platform/interface/LineSetUp.h"
#include "platform/interface/PixelBlend.h"

#include <algorithm>
#include <cmath>
#include <type_traits>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace {

constexpr int32 ONE = 1 << 16;

inline uint32 Packed(rgb_color color)
{
    return (uint32)color.blue | ((uint32)color.green << 8) | ((uint32)color.red << 16);
}

inline uint32 Weight(uint8 alpha)
{
    return (uint32)alpha + (alpha > 127 ? 1 : 0);
}

// Cuts a segment to a rectangle (Liang and Barsky); false when nothing of it is inside.
bool ClipToRect(double& x0, double& y0, double& x1, double& y1, double left, double top, double right, double bottom)
{
    double t0 = 0, t1 = 1, dx = x1 - x0, dy = y1 - y0;
    const double p[4] = { -dx, dx, -dy, dy };
    const double q[4] = { x0 - left, right - x0, y0 - top, bottom - y0 };
    for (int i = 0; i < 4; i++) {
        if (p[i] == 0) {
            if (q[i] < 0)
                return false;
            continue;
        }
        double t = q[i] / p[i];
        if (p[i] < 0)
            t0 = std::max(t0, t);
        else
            t1 = std::min(t1, t);
        if (t0 > t1)
            return false;
    }
    double ax = x0 + t0 * dx, ay = y0 + t0 * dy;
    x1 = x0 + t1 * dx;
    y1 = y0 + t1 * dy;
    x0 = ax;
    y0 = ay;
    return std::isfinite(x0) && std::isfinite(y0) && std::isfinite(x1) && std::isfinite(y1);
}

// Two pixels at once, each channel as Blend does it: (d (256 - w) + c w) / 256, which fits
// sixteen unsigned bits. The colour comes with its channels spread to sixteen bits.
#if defined(__SSE2__)
using SpreadColor = __m128i;

inline SpreadColor Spread(uint32 color)
{
    return _mm_unpacklo_epi8(_mm_set1_epi32((int)color), _mm_setzero_si128());
}

inline void Blend2(uint32* first, uint32* second, uint32, SpreadColor colour, uint32 w0, uint32 w1)
{
    __m128i zero = _mm_setzero_si128();
    __m128i pixels = _mm_unpacklo_epi32(_mm_cvtsi32_si128((int)*first), _mm_cvtsi32_si128((int)*second));
    __m128i dst = _mm_unpacklo_epi8(pixels, zero);
    __m128i weights = _mm_unpacklo_epi64(_mm_set1_epi16((short)w0), _mm_set1_epi16((short)w1));
    __m128i keep = _mm_sub_epi16(_mm_set1_epi16(256), weights);
    __m128i sum = _mm_add_epi16(_mm_mullo_epi16(dst, keep), _mm_mullo_epi16(colour, weights));
    __m128i out = _mm_packus_epi16(_mm_srli_epi16(sum, 8), zero);
    *first = (uint32)_mm_cvtsi128_si32(out);
    *second = (uint32)_mm_cvtsi128_si32(_mm_srli_si128(out, 4));
}
#else
using SpreadColor = uint32;

inline SpreadColor Spread(uint32 color)
{
    return color;
}

inline void Blend2(uint32* first, uint32* second, uint32 color, SpreadColor, uint32 w0, uint32 w1)
{
    blend_pixel(first, color, w0);
    blend_pixel(second, color, w1);
}
#endif

// Whether every column's pixels, and one more beyond them across the line, are inside the
// rectangle, so that none needs a check.
inline bool ColumnsInside(const LineSetUp& s, const clipping_rect& rect)
{
    int32 vMin = s.steep ? rect.left : rect.top, vMax = s.steep ? rect.right : rect.bottom;
    int32 lowRow = (std::min(s.edge, s.edge + s.step * (s.last - s.first)) >> 16) - 1;
    int32 highRow = (std::max(s.edge, s.edge + s.step * (s.last - s.first)) >> 16) + 3;
    return lowRow >= vMin && highRow <= vMax;
}

// Each pixel gets the part of the line's parallelogram that the pixel's square holds,
// estimated column by column along the major axis. The pen's extent across a column is
// between 1 and 1.42 pixels, so it covers two or three pixels of the column. Columns are
// stepped in 16.16 fixed point; the two end columns, which the line covers only in part,
// are weighted by the part covered.
void DrawColumns(uint8* bits, size_t stride, const LineSetUp& s, uint32 color, uint32 alpha, const clipping_rect& rect)
{
    bool steep = s.steep;
    int32 first = s.first, last = s.last;
    if (first > last)
        return;
    int32 vMin = steep ? rect.left : rect.top, vMax = steep ? rect.right : rect.bottom;
    int32 alphaFirst = s.alphaFirst, alphaLast = s.alphaLast;
    int32 edge = s.edge, step = s.step;
    // Along the major axis a pixel step is a word (shallow) or a row (steep); across it the
    // other way round.
    size_t alongStep = steep ? stride : 4, acrossStep = steep ? 4 : stride;
    uint8* column = bits + (steep ? (size_t)first * stride : (size_t)first * 4);
    int32 widthLess1 = s.width - ONE, widthLess2 = s.width - 2 * ONE;
    bool inside = ColumnsInside(s, rect);
    SpreadColor spread = Spread(color);
    // The columns of a line wholly inside (nearly every trail line), steep or shallow, get a
    // loop of their own: no check per column, and a constant step across.
    auto columns = [&](auto allInside, auto steepTag) {
        constexpr bool ALL_INSIDE = decltype(allInside)::value;
        size_t across = ALL_INSIDE ? (decltype(steepTag)::value ? 4 : stride) : acrossStep;
        size_t along = ALL_INSIDE ? (decltype(steepTag)::value ? stride : 4) : alongStep;
        // One column: its two or three pixels. Opaque whole columns (the common case) need
        // no multiplication by the alpha.
        auto doColumn = [&](int32 a, bool opaque) {
            int32 row = edge >> 16;
            int32 top = edge & (ONE - 1);
            int32 c0 = ONE - top, c1 = std::min(ONE, widthLess1 + top), c2 = std::max(0, widthLess2 + top);
            int32 w0, w1, w2;
            if (opaque) {
                w0 = (c0 + 128) >> 8;
                w1 = (c1 + 128) >> 8;
                w2 = (c2 + 128) >> 8;
            } else {
                w0 = (c0 * a + ONE / 2) >> 16;
                w1 = (c1 * a + ONE / 2) >> 16;
                w2 = (c2 * a + ONE / 2) >> 16;
            }
            if (ALL_INSIDE || (row >= vMin && row + 2 <= vMax)) {
                uint8* pixel = column + (size_t)row * across;
                Blend2(reinterpret_cast<uint32*>(pixel), reinterpret_cast<uint32*>(pixel + across), color, spread,
                    (uint32)w0, (uint32)w1);
                if (w2 > 0)
                    blend_pixel(reinterpret_cast<uint32*>(pixel + 2 * across), color, (uint32)w2);
            } else {
                int32 weights[3] = { w0, w1, w2 };
                for (int32 i = 0; i < 3; i++, row++)
                    if (row >= vMin && row <= vMax && weights[i] > 0)
                        blend_pixel(
                            reinterpret_cast<uint32*>(column + (size_t)row * across), color, (uint32)weights[i]);
            }
            edge += step;
            column += along;
        };
        doColumn(alphaFirst, false);
        if (alpha == 256)
            for (int32 u = first + 1; u < last; u++)
                doColumn(256, true);
        else
            for (int32 u = first + 1; u < last; u++)
                doColumn((int32)alpha, false);
        if (last > first)
            doColumn(alphaLast, false);
    };
    if (!inside)
        columns(std::false_type {}, std::false_type {});
    else if (steep)
        columns(std::true_type {}, std::true_type {});
    else
        columns(std::true_type {}, std::false_type {});
}

#if defined(__SSE2__)
// The columns of an opaque line whose pixels all lie inside its rectangle: nearly every
// trail line. The same weights as DrawColumns, with a column's pixels blended together and
// no branch on the third pixel's weight (a weight of 0 leaves a pixel as it was). A steep
// line has a column's pixels side by side in a row, so it is read and written as four
// pixels, the fourth with a weight of 0; ColumnsInside keeps that fourth pixel inside the
// rectangle too. The unused byte ends as DrawColumns leaves it: blended towards 0 in the
// first two pixels, kept in the third. Not inlined: within the array's loop it runs short
// of registers.
template <bool STEEP>
__attribute__((noinline)) void DrawOpaqueColumns(uint8* bits, size_t stride, const LineSetUp& s, SpreadColor colour)
{
    size_t along = STEEP ? stride : 4, across = STEEP ? 4 : stride;
    uint8* column = bits + (size_t)s.first * along;
    int32 edge = s.edge, step = s.step;
    int32 widthLess1 = s.width - ONE, widthLess2 = s.width - 2 * ONE;
    const __m128i zero = _mm_setzero_si128(), full = _mm_set1_epi16(256);
    auto blend = [&](int32 a) {
        int32 top = edge & (ONE - 1);
        uint32 w0 = (uint32)((ONE - top) * a + ONE / 2) >> 16;
        uint32 w1 = (uint32)(std::min(ONE, widthLess1 + top) * a + ONE / 2) >> 16;
        uint32 w2 = (uint32)(std::max(0, widthLess2 + top) * a + ONE / 2) >> 16;
        // Each weight spread over its pixel's four channels, the third's unused one left out.
        __m128i pair = _mm_cvtsi32_si128((int)(w0 | (w1 << 16)));
        pair = _mm_unpacklo_epi16(pair, pair);
        __m128i weights01 = _mm_unpacklo_epi32(pair, pair);
        __m128i weights2 = _mm_shufflelo_epi16(_mm_cvtsi32_si128((int)w2), _MM_SHUFFLE(1, 0, 0, 0));
        uint8* pixel = column + (size_t)(edge >> 16) * across;
        __m128i pixels;
        if constexpr (STEEP)
            pixels = _mm_loadu_si128(reinterpret_cast<const __m128i*>(pixel));
        else
            pixels = _mm_unpacklo_epi64(_mm_unpacklo_epi32(_mm_cvtsi32_si128(*reinterpret_cast<const int*>(pixel)),
                                            _mm_cvtsi32_si128(*reinterpret_cast<const int*>(pixel + across))),
                _mm_cvtsi32_si128(*reinterpret_cast<const int*>(pixel + 2 * across)));
        __m128i low = _mm_unpacklo_epi8(pixels, zero), high = _mm_unpackhi_epi8(pixels, zero);
        low = _mm_add_epi16(_mm_mullo_epi16(low, _mm_sub_epi16(full, weights01)), _mm_mullo_epi16(colour, weights01));
        high = _mm_add_epi16(_mm_mullo_epi16(high, _mm_sub_epi16(full, weights2)), _mm_mullo_epi16(colour, weights2));
        __m128i out = _mm_packus_epi16(_mm_srli_epi16(low, 8), _mm_srli_epi16(high, 8));
        if constexpr (STEEP)
            _mm_storeu_si128(reinterpret_cast<__m128i*>(pixel), out);
        else {
            *reinterpret_cast<int*>(pixel) = _mm_cvtsi128_si32(out);
            *reinterpret_cast<int*>(pixel + across) = _mm_cvtsi128_si32(_mm_srli_si128(out, 4));
            *reinterpret_cast<int*>(pixel + 2 * across) = _mm_cvtsi128_si32(_mm_srli_si128(out, 8));
        }
        edge += step;
        column += along;
    };
    if (s.first > s.last)
        return;
    blend(s.alphaFirst);
    for (int32 u = s.first + 1; u < s.last; u++)
        blend(256);
    if (s.last > s.first)
        blend(s.alphaLast);
}
#endif

void DrawInRect(uint8* bits, size_t stride, float x0, float y0, float x1, float y1, uint32 color, uint32 alpha,
    const clipping_rect& rect)
{
    DrawColumns(bits, stride, LineSetUp::Of(x0, y0, x1, y1, alpha, rect), color, alpha, rect);
}

} // namespace

LineRasterizer::LineRasterizer(uint8* bits, int32 bytesPerRow, const BRegion& clip)
    : bits(bits)
    , bytesPerRow(bytesPerRow)
    , clip(clip)
{
    clipping_rect frame = clip.ClippingFrame();
    prefetchable = { (float)frame.left, (float)frame.top + 2, (float)frame.right, (float)frame.bottom - 2 };
    if (clip.CountRects() == 1) {
        // Lines this far inside reach no edge of the rectangle, caps and all.
        const clipping_rect& r = clip.ClippingRectAt(0);
        innerLeft = (float)r.left + 2;
        innerTop = (float)r.top + 2;
        innerRight = (float)r.right - 2;
        innerBottom = (float)r.bottom - 2;
    }
}

inline void LineRasterizer::PrefetchAround(BPoint point) const
{
    // A point outside the clip is left alone, which also keeps the addresses in the pixels
    // (and fails for a coordinate that is not a number).
    if (!(point.x >= prefetchable.left && point.x <= prefetchable.right && point.y >= prefetchable.top
            && point.y <= prefetchable.bottom))
        return;
    const uint8* pixel = bits + (size_t)(int32)point.y * (size_t)bytesPerRow + (size_t)(int32)point.x * 4;
    for (int32 row = -2; row <= 2; row++)
        __builtin_prefetch(pixel + row * bytesPerRow, 0);
}

BRect LineRasterizer::Touched() const
{
    return BRect(
        std::floor(touched.left), std::floor(touched.top), std::ceil(touched.right), std::ceil(touched.bottom));
}

inline bool LineRasterizer::WellInside(float x0, float y0, float x1, float y1, Bounds& reached) const
{
    float left = std::min(x0, x1), right = std::max(x0, x1);
    float top = std::min(y0, y1), bottom = std::max(y0, y1);
    // Fails for a coordinate that is not a number, too.
    if (!(left >= innerLeft && right <= innerRight && top >= innerTop && bottom <= innerBottom))
        return false;
    reached.left = std::min(reached.left, left - 2);
    reached.top = std::min(reached.top, top - 2);
    reached.right = std::max(reached.right, right + 2);
    reached.bottom = std::max(reached.bottom, bottom + 2);
    return true;
}

inline __attribute__((always_inline)) void LineRasterizer::DrawPacked(
    float x0, float y0, float x1, float y1, uint32 packed, uint32 weight, Bounds& reached)
{
    if (!std::isfinite(x0) || !std::isfinite(y0) || !std::isfinite(x1) || !std::isfinite(y1) || weight == 0)
        return;
    size_t stride = (size_t)bytesPerRow;
    // Nearly every trail line lies well inside a clip of one rectangle: it needs none of the
    // tests against each rectangle.
    if (WellInside(x0, y0, x1, y1, reached)) {
        DrawInRect(bits, stride, x0, y0, x1, y1, packed, weight, clip.ClippingRectAt(0));
        return;
    }
    float left = std::min(x0, x1), right = std::max(x0, x1);
    float top = std::min(y0, y1), bottom = std::max(y0, y1);
    for (int32 i = 0; i < clip.CountRects(); i++) {
        const clipping_rect& r = clip.ClippingRectAt(i);
        if (right + 1.5f < r.left || left - 1.5f > r.right || bottom + 1.5f < r.top || top - 1.5f > r.bottom)
            continue;
        reached.left = std::min(reached.left, std::max(left - 2, (float)r.left));
        reached.top = std::min(reached.top, std::max(top - 2, (float)r.top));
        reached.right = std::max(reached.right, std::min(right + 2, (float)r.right));
        reached.bottom = std::max(reached.bottom, std::min(bottom + 2, (float)r.bottom));
        if (left >= r.left - MARGIN && right <= r.right + MARGIN && top >= r.top - MARGIN
            && bottom <= r.bottom + MARGIN) {
            DrawInRect(bits, stride, x0, y0, x1, y1, packed, weight, r);
            continue;
        }
        // A line that leaves the rectangle is cut at the rectangle grown by a margin, so
        // that the cut ends (and their caps) fall outside it.
        double ax = x0, ay = y0, bx = x1, by = y1;
        if (ClipToRect(ax, ay, bx, by, r.left - MARGIN, r.top - MARGIN, r.right + MARGIN, r.bottom + MARGIN))
            DrawInRect(bits, stride, (float)ax, (float)ay, (float)bx, (float)by, packed, weight, r);
    }
}

void LineRasterizer::Draw(float x0, float y0, float x1, float y1, rgb_color color, uint8 alpha)
{
    DrawPacked(x0, y0, x1, y1, Packed(color), Weight(alpha), touched);
}

void LineRasterizer::DrawLines(const Line* lines, size_t count, BPoint offset, bool snap, bool colorAlpha)
{
    constexpr size_t CHUNK = LineSetUps::CAPACITY;
    // The bounds stay in registers through the lines, not in the object.
    Bounds reached = touched;
    LineSetUps setUps;
    bool inside[CHUNK];
    for (size_t start = 0; start < count; start += CHUNK) {
        // The lines well inside a clip of one rectangle (nearly all) are set up together
        // first; then all are drawn in order.
        size_t n = std::min(count - start, CHUNK);
        bool anyInside = false;
        for (size_t i = 0; i < n; i++) {
            const Line& line = lines[start + i];
            float x0 = line.from.x, y0 = line.from.y, x1 = line.to.x, y1 = line.to.y;
            if (snap) {
                x0 = std::floor(x0 + 0.5f);
                y0 = std::floor(y0 + 0.5f);
                x1 = std::floor(x1 + 0.5f);
                y1 = std::floor(y1 + 0.5f);
            }
            setUps.x0[i] = x0 + offset.x;
            setUps.y0[i] = y0 + offset.y;
            setUps.x1[i] = x1 + offset.x;
            setUps.y1[i] = y1 + offset.y;
            setUps.alpha[i] = (int32)Weight(colorAlpha ? line.color.alpha : 255);
            inside[i]
                = setUps.alpha[i] != 0 && WellInside(setUps.x0[i], setUps.y0[i], setUps.x1[i], setUps.y1[i], reached);
            anyInside |= inside[i];
        }
        for (size_t i = n; i % LineSetUps::LANES != 0; i++)
            setUps.x0[i] = setUps.y0[i] = setUps.x1[i] = setUps.y1[i] = 0, setUps.alpha[i] = 0;
        if (anyInside)
            setUps.Compute((int32)n, clip.ClippingRectAt(0));
        for (size_t i = 0; i < n; i++) {
            size_t at = start + i;
            // Most of the time goes in waiting for pixels: the lines of a trail wander over a
            // bitmap far larger than the cache. A line follows the one before, so the rows
            // about the end of a line some way ahead hold what is to be drawn by then.
            if (at + PREFETCH_AHEAD < count)
                PrefetchAround(lines[at + PREFETCH_AHEAD].to + offset);
            uint32 packed = Packed(lines[at].color), weight = (uint32)setUps.alpha[i];
            if (inside[i]) {
                LineSetUp s = setUps.At((int32)i);
                const clipping_rect& rect = clip.ClippingRectAt(0);
#if defined(__SSE2__)
                if (weight == 256 && ColumnsInside(s, rect)) {
                    if (s.steep)
                        DrawOpaqueColumns<true>(bits, (size_t)bytesPerRow, s, Spread(packed));
                    else
                        DrawOpaqueColumns<false>(bits, (size_t)bytesPerRow, s, Spread(packed));
                    continue;
                }
#endif
                DrawColumns(bits, (size_t)bytesPerRow, s, packed, weight, rect);
            } else
                DrawPacked(setUps.x0[i], setUps.y0[i], setUps.x1[i], setUps.y1[i], packed, weight, reached);
        }
    }
    touched = reached;
}
