#include "platform/interface/EllipseRasterizer.h"

#include "platform/interface/PixelBlend.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace {

// Lines measured across each pixel row.
constexpr int32 SAMPLES = 15;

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
    clipping_rect frame = BRegion::PixelsOf(clip.Frame());
    double left = std::max((double)frame.left, x0 - rx), right = std::min((double)frame.right + 1, x0 + rx);
    double top = std::max((double)frame.top, y0 - ry), bottom = std::min((double)frame.bottom + 1, y0 + ry);
    if (!(left < right && top < bottom))
        return touched;
    int32 firstColumn = (int32)std::floor(left), lastColumn = (int32)std::ceil(right) - 1;
    int32 firstRow = (int32)std::floor(top), lastRow = (int32)std::ceil(bottom) - 1;
    int32 columns = lastColumn - firstColumn + 1;
    // Per column of a row: its cover in sample lengths, and where whole covered runs start
    // (+1) and end (-1).
    thread_local std::vector<float> cover;
    thread_local std::vector<int32> runs;
    cover.assign((size_t)columns + 1, 0);
    runs.assign((size_t)columns + 1, 0);
    uint32 packed = (uint32)color.blue | ((uint32)color.green << 8) | ((uint32)color.red << 16);
    uint32 scale = (uint32)alpha + (alpha > 127 ? 1 : 0);
    double rowScale = 1.0 / ((double)ry * (double)ry);
    touched = { lastColumn + 1, lastRow + 1, firstColumn - 1, firstRow - 1 };
    for (int32 row = firstRow; row <= lastRow; row++) {
        int32 low = columns, high = -1;
        double dy = (double)row + 0.5 / SAMPLES - y0;
        for (int32 s = 0; s < SAMPLES; s++, dy += 1.0 / SAMPLES) {
            double inside = 1 - dy * dy * rowScale;
            if (inside <= 0)
                continue;
            double half = (double)rx * std::sqrt(inside);
            double a = std::max(x0 - half, (double)firstColumn) - firstColumn;
            double b = std::min(x0 + half, (double)lastColumn + 1) - firstColumn;
            if (!(a < b))
                continue;
            int32 ia = (int32)a, ib = (int32)b;
            if (ia == ib || ib >= columns) {
                ib = std::min(ib, columns - 1);
                if (ia == ib) {
                    cover[(size_t)ia] += (float)(b - a);
                    low = std::min(low, ia);
                    high = std::max(high, ia);
                    continue;
                }
            }
            cover[(size_t)ia] += (float)(ia + 1 - a);
            cover[(size_t)ib] += (float)(b - ib);
            runs[(size_t)ia + 1] += 1;
            runs[(size_t)ib] -= 1;
            low = std::min(low, ia);
            high = std::max(high, ib);
        }
        if (high < low)
            continue;
        touched.top = std::min(touched.top, row);
        touched.bottom = std::max(touched.bottom, row);
        touched.left = std::min(touched.left, firstColumn + low);
        touched.right = std::max(touched.right, firstColumn + high);
        uint32* pixels = reinterpret_cast<uint32*>(bits + (size_t)row * (size_t)bytesPerRow);
        for (int32 i = 0; i < clip.CountRects(); i++) {
            const clipping_rect& r = clip.ClippingRectAt(i);
            if (row < r.top || row > r.bottom)
                continue;
            int32 from = std::max(low, r.left - firstColumn), to = std::min(high, r.right - firstColumn);
            int32 whole = 0;
            for (int32 c = low; c <= to; c++) {
                whole += runs[(size_t)c];
                if (c < from)
                    continue;
                float samples = (float)whole + cover[(size_t)c];
                uint32 weight = (uint32)(samples * (float)scale / SAMPLES + 0.5f);
                uint32* pixel = pixels + firstColumn + c;
                if (weight >= 256)
                    *pixel = packed | (*pixel & 0xff000000u);
                else if (weight > 0)
                    blend_pixel(pixel, packed, weight);
            }
        }
        std::fill(cover.begin() + low, cover.begin() + high + 1, 0.0f);
        std::fill(runs.begin() + low, runs.begin() + high + 2, 0);
    }
    if (touched.left > touched.right)
        touched = { 0, 0, -1, -1 };
    return touched;
}
