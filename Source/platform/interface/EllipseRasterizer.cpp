#include "platform/interface/EllipseRasterizer.h"

#include "platform/interface/PixelBlend.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <vector>

namespace {

// Lines measured across each pixel row.
constexpr int32 SAMPLES = 15;

// Where each line crosses its row, from the row's top edge.
constexpr std::array<double, SAMPLES> SAMPLE_DEPTHS = [] {
    std::array<double, SAMPLES> depths {};
    for (int32 s = 0; s < SAMPLES; s++)
        depths[(size_t)s] = (s + 0.5) / SAMPLES;
    return depths;
}();

// Covers are counted in whole numbers of these parts of a pixel, so that a pixel's sum does
// not hang on the order its lines are added in.
constexpr int32 PART_BITS = 24;
constexpr int64 PIXEL_PARTS = int64(1) << PART_BITS;

} // namespace

EllipseRasterizer::EllipseRasterizer(uint8* bits, int32 bytesPerRow, const BRegion& clip)
    : bits(bits)
    , bytesPerRow(bytesPerRow)
    , clip(clip)
{
}

clipping_rect EllipseRasterizer::Fill(float cx, float cy, float rx, float ry, rgb_color color, uint8 alpha)
{
    clipping_rect touched = { 0, 0, -1, -1 };
    if (!std::isfinite(cx) || !std::isfinite(cy) || !std::isfinite(rx) || !std::isfinite(ry) || !(rx > 0) || !(ry > 0)
        || alpha == 0 || clip.IsEmpty())
        return touched;
    // In pixel edges: pixel i spans i ... i + 1.
    double x0 = (double)cx + 0.5, y0 = (double)cy + 0.5;
    clipping_rect frame = clip.ClippingFrame();
    double left = std::max((double)frame.left, x0 - rx), right = std::min((double)frame.right + 1, x0 + rx);
    double top = std::max((double)frame.top, y0 - ry), bottom = std::min((double)frame.bottom + 1, y0 + ry);
    if (!(left < right && top < bottom))
        return touched;
    // All four lie within the frame, so truncating their distance from its edge is the floor.
    int32 firstColumn = frame.left + (int32)(left - frame.left);
    int32 lastColumn = frame.left + (int32)std::ceil(right - frame.left) - 1;
    int32 firstRow = frame.top + (int32)(top - frame.top);
    int32 lastRow = frame.top + (int32)std::ceil(bottom - frame.top) - 1;
    int32 columns = lastColumn - firstColumn + 1;
    // Lines are measured from the edges of the pixel that holds the centre, so that an
    // ellipse gets the same weights wherever it lies.
    double originX = std::floor(x0), originY = std::floor(y0);
    double fx = x0 - originX, fy = y0 - originY;
    double spanLow = (double)firstColumn - originX, spanHigh = (double)lastColumn + 1 - originX;
    // Per column of a row: the lines that start (+1) and end (-1) in it, and the parts that
    // their ends take from or add to it; a line may end on the edge after the last column.
    // Both are left all zero between rows.
    thread_local std::vector<int32> cover;
    thread_local std::vector<int32> runs;
    if (cover.size() < (size_t)columns + 1) {
        cover.resize((size_t)columns + 1, 0);
        runs.resize((size_t)columns + 1, 0);
    }
    uint32 packed = (uint32)color.blue | ((uint32)color.green << 8) | ((uint32)color.red << 16);
    int64 scale = (int64)alpha + (alpha > 127 ? 1 : 0);
    double rowScale = 1.0 / ((double)ry * (double)ry);
    int64 rowEnd = (int64)columns << PART_BITS;
    touched = { lastColumn + 1, lastRow + 1, firstColumn - 1, firstRow - 1 };
    for (int32 row = firstRow; row <= lastRow; row++) {
        // The lines' ends first, in parts from the first column's left edge, all at once;
        // a line that misses the ellipse has no length and is left out below.
        double rowTop = (double)row - originY - fy;
        double starts[SAMPLES], ends[SAMPLES];
        for (int32 s = 0; s < SAMPLES; s++) {
            double dy = rowTop + SAMPLE_DEPTHS[(size_t)s];
            double half = (double)rx * std::sqrt(std::max(1 - dy * dy * rowScale, 0.0));
            starts[s] = (std::max(fx - half, spanLow) - spanLow) * (double)PIXEL_PARTS;
            ends[s] = (std::min(fx + half, spanHigh) - spanLow) * (double)PIXEL_PARTS;
        }
        int32 low = columns, high = -1;
        for (int32 s = 0; s < SAMPLES; s++) {
            if (!(starts[s] < ends[s]))
                continue;
            // The bound keeps any rounding far from the origin inside the row.
            int64 end = std::min((int64)ends[s], rowEnd);
            int64 start = std::min((int64)starts[s], end);
            // A line counts whole from its start's pixel, less the part of it before the
            // start, to its end's pixel, of which it has the part before the end.
            int32 ia = (int32)(start >> PART_BITS), ib = (int32)(end >> PART_BITS);
            runs[(size_t)ia] += 1;
            cover[(size_t)ia] -= (int32)(start & (PIXEL_PARTS - 1));
            runs[(size_t)ib] -= 1;
            cover[(size_t)ib] += (int32)(end & (PIXEL_PARTS - 1));
            low = std::min(low, ia);
            high = std::max(high, ib);
        }
        if (high < low)
            continue;
        int32 last = std::min(high, columns - 1);
        touched.top = std::min(touched.top, row);
        touched.bottom = std::max(touched.bottom, row);
        touched.left = std::min(touched.left, firstColumn + low);
        touched.right = std::max(touched.right, firstColumn + last);
        uint32* pixels = reinterpret_cast<uint32*>(bits + (size_t)row * (size_t)bytesPerRow);
        for (int32 i = 0; i < clip.CountRects(); i++) {
            const clipping_rect& r = clip.ClippingRectAt(i);
            if (row < r.top || row > r.bottom)
                continue;
            int32 from = std::max(low, r.left - firstColumn), to = std::min(last, r.right - firstColumn);
            int32 whole = 0;
            for (int32 c = low; c <= to; c++) {
                whole += runs[(size_t)c];
                if (c < from)
                    continue;
                int64 parts = ((int64)whole << PART_BITS) + cover[(size_t)c];
                // Rounded to the nearest of 0 ... 256.
                uint32 weight = (uint32)((parts * scale + SAMPLES * PIXEL_PARTS / 2) / (SAMPLES * PIXEL_PARTS));
                uint32* pixel = pixels + firstColumn + c;
                if (weight >= 256)
                    *pixel = packed | (*pixel & 0xff000000u);
                else if (weight > 0)
                    blend_pixel(pixel, packed, weight);
            }
        }
        std::fill(cover.begin() + low, cover.begin() + high + 1, 0);
        std::fill(runs.begin() + low, runs.begin() + high + 1, 0);
    }
    if (touched.left > touched.right)
        touched = { 0, 0, -1, -1 };
    return touched;
}
