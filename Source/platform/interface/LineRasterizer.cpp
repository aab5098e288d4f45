#include "platform/interface/LineRasterizer.h"

#include <algorithm>
#include <cmath>
#include <utility>

namespace {

inline void Blend(uint32* pixel, uint32 color, uint32 weight)
{
    // weight is 0 ... 256.
    uint32 d = *pixel;
    int32 db = (int32)(d & 0xff), dg = (int32)((d >> 8) & 0xff), dr = (int32)((d >> 16) & 0xff);
    int32 sb = (int32)(color & 0xff), sg = (int32)((color >> 8) & 0xff), sr = (int32)((color >> 16) & 0xff);
    int32 w = (int32)weight;
    db += ((sb - db) * w) >> 8;
    dg += ((sg - dg) * w) >> 8;
    dr += ((sr - dr) * w) >> 8;
    *pixel = (uint32)db | ((uint32)dg << 8) | ((uint32)dr << 16) | (d & 0xff000000u);
}

} // namespace

LineRasterizer::LineRasterizer(uint8* bits, int32 bytesPerRow, const BRegion& clip)
    : bits(bits), bytesPerRow(bytesPerRow), clip(clip)
{
}

void LineRasterizer::Draw(float x0, float y0, float x1, float y1, rgb_color color, uint8 alpha)
{
    if (!std::isfinite(x0) || !std::isfinite(y0) || !std::isfinite(x1) || !std::isfinite(y1) || alpha == 0)
        return;
    uint32 packed = (uint32)color.blue | ((uint32)color.green << 8) | ((uint32)color.red << 16);
    double left = std::min(x0, x1) - 1.5, right = std::max(x0, x1) + 1.5;
    double top = std::min(y0, y1) - 1.5, bottom = std::max(y0, y1) + 1.5;
    for (int32 i = 0; i < clip.CountRects(); i++) {
        const clipping_rect& r = clip.ClippingRectAt(i);
        if (right < r.left || left > r.right || bottom < r.top || top > r.bottom)
            continue;
        DrawInRect(x0, y0, x1, y1, packed, (uint32)alpha + (alpha > 127 ? 1 : 0), r);
    }
}

// The line is drawn as the parallelogram that a one-pixel pen sweeps, extended by half a
// pixel at both ends; each pixel gets the part of it that the pixel's square holds,
// estimated column by column along the major axis.
void LineRasterizer::DrawInRect(double x0, double y0, double x1, double y1, uint32 color, uint32 alpha,
    const clipping_rect& rect)
{
    bool steep = std::fabs(y1 - y0) > std::fabs(x1 - x0);
    // In the loop, u is the major axis and v the minor one.
    double u0 = steep ? y0 : x0, v0 = steep ? x0 : y0, u1 = steep ? y1 : x1, v1 = steep ? x1 : y1;
    if (u1 < u0) {
        std::swap(u0, u1);
        std::swap(v0, v1);
    }
    int32 uMin = steep ? rect.top : rect.left, uMax = steep ? rect.bottom : rect.right;
    int32 vMin = steep ? rect.left : rect.top, vMax = steep ? rect.right : rect.bottom;
    double du = u1 - u0;
    double slope = du > 1e-9 ? (v1 - v0) / du : 0.0;
    double half = 0.5 * std::sqrt(1.0 + slope * slope);
    double uStart = u0 - 0.5, uEnd = u1 + 0.5;

    // Only the columns whose centre line can reach the rectangle's rows are visited.
    double cFirst = std::max(std::floor(uStart + 0.5), (double)uMin);
    double cLast = std::min(std::floor(uEnd + 0.5), (double)uMax);
    if (slope != 0.0) {
        double a = u0 + ((vMin - 1.5) - v0) / slope;
        double b = u0 + ((vMax + 1.5) - v0) / slope;
        if (a > b)
            std::swap(a, b);
        cFirst = std::max(cFirst, std::floor(a) - 1);
        cLast = std::min(cLast, std::ceil(b) + 1);
    } else if (v0 + half < vMin - 0.5 || v0 - half > vMax + 0.5) {
        return;
    }
    for (double c = cFirst; c <= cLast; c++) {
        double from = std::max(c - 0.5, uStart), to = std::min(c + 0.5, uEnd);
        double across = to - from;
        if (across <= 0)
            continue;
        double middle = std::clamp(0.5 * (from + to), u0, u1);
        double centre = v0 + slope * (middle - u0);
        double low = centre - half, high = centre + half;
        int32 rFirst = std::max((int32)std::floor(low + 0.5), vMin);
        int32 rLast = std::min((int32)std::floor(high + 0.5), vMax);
        for (int32 row = rFirst; row <= rLast; row++) {
            double cover = (std::min(row + 0.5, high) - std::max(row - 0.5, low)) * across;
            if (cover <= 0)
                continue;
            uint32 weight = (uint32)(std::min(cover, 1.0) * alpha + 0.5);
            int32 x = steep ? row : (int32)c, y = steep ? (int32)c : row;
            Blend(reinterpret_cast<uint32*>(bits + (size_t)y * (size_t)bytesPerRow) + x, color, weight);
        }
    }
}
