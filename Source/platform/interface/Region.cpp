/*
 * Keeps a set of pixels as a list of inclusive whole-pixel rectangles and does set arithmetic on
 * it. Fractional rectangles pass through PixelsOf first, and the work then happens on integers.
 * Adding cuts the new area out of the list before appending it, and removing splits what it hits,
 * so no pixel is held twice. The order of the list carries no meaning and shifts as areas are
 * added or removed.
 */
#include "platform/interface/Region.h"

#include <cmath>

namespace {

bool IsValid(const clipping_rect& r)
{
    // Edges are inclusive, so left equal to right is still one pixel wide.
    return r.left <= r.right && r.top <= r.bottom;
}

clipping_rect Intersection(const clipping_rect& a, const clipping_rect& b)
{
    return { std::max(a.left, b.left), std::max(a.top, b.top), std::min(a.right, b.right),
        std::min(a.bottom, b.bottom) };
}

// Appends the parts of r outside cut: at most four rectangles.
void Subtract(const clipping_rect& r, const clipping_rect& cut, std::vector<clipping_rect>& out)
{
    clipping_rect inside = Intersection(r, cut);
    if (!IsValid(inside)) {
        out.push_back(r);
        return;
    }
    // The bands above and below take the full width, the side pieces only the rows of the cut, so
    // the pieces never overlap. Cutting 3 to 5 both ways out of 0 to 9 leaves rows 0 to 2 and 6 to
    // 9, then columns 0 to 2 and 6 to 9 of rows 3 to 5.
    if (r.top < inside.top)
        out.push_back({ r.left, r.top, r.right, inside.top - 1 });
    if (inside.bottom < r.bottom)
        out.push_back({ r.left, inside.bottom + 1, r.right, r.bottom });
    if (r.left < inside.left)
        out.push_back({ r.left, inside.top, inside.left - 1, inside.bottom });
    if (inside.right < r.right)
        out.push_back({ inside.right + 1, inside.top, r.right, inside.bottom });
}

} // namespace

clipping_rect BRegion::PixelsOf(BRect rect)
{
    // Rounded outwards, but an edge within a thousandth of a pixel of a whole number keeps it.
    auto low = [](float v) { return (int32)std::floor(v + 0.001f); };
    // A right edge of 10.0005 stays 10, while 10.4 becomes 11.
    auto high = [](float v) { return (int32)std::ceil(v - 0.001f); };
    // Written as a negation so that a NaN edge also ends up here.
    if (!(rect.left <= rect.right && rect.top <= rect.bottom))
        return { 0, 0, -1, -1 };
    constexpr float limit = 1e8f;
    return { low(std::max(rect.left, -limit)), low(std::max(rect.top, -limit)), high(std::min(rect.right, limit)),
        high(std::min(rect.bottom, limit)) };
}

void BRegion::Set(BRect rect)
{
    rects.clear();
    Include(rect);
}

void BRegion::Include(BRect rect)
{
    Include(PixelsOf(rect));
}

void BRegion::Include(const clipping_rect& rect)
{
    if (!IsValid(rect))
        return;
    // Cutting first keeps the list disjoint when the new rectangle overlaps or repeats old ones.
    Exclude(rect);
    rects.push_back(rect);
}

void BRegion::Include(const BRegion* region)
{
    if (region == this)
        return;
    for (const clipping_rect& r : region->rects)
        Include(r);
}

void BRegion::Exclude(BRect rect)
{
    Exclude(PixelsOf(rect));
}

void BRegion::Exclude(const clipping_rect& rect)
{
    if (!IsValid(rect))
        return;
    std::vector<clipping_rect> out;
    out.reserve(rects.size() + 4);
    for (const clipping_rect& r : rects)
        Subtract(r, rect, out);
    rects.swap(out);
}

void BRegion::Exclude(const BRegion* region)
{
    // The loop below would walk the very list that each Exclude replaces.
    if (region == this) {
        rects.clear();
        return;
    }
    for (const clipping_rect& r : region->rects)
        Exclude(r);
}

void BRegion::IntersectWith(const BRegion* region)
{
    if (region == this)
        return;
    // Both lists are disjoint, so the pairwise overlaps are too and need no cutting.
    std::vector<clipping_rect> out;
    for (const clipping_rect& a : rects)
        for (const clipping_rect& b : region->rects) {
            clipping_rect c = Intersection(a, b);
            if (IsValid(c))
                out.push_back(c);
        }
    rects.swap(out);
}

void BRegion::OffsetBy(int32 dx, int32 dy)
{
    for (clipping_rect& r : rects) {
        r.left += dx;
        r.right += dx;
        r.top += dy;
        r.bottom += dy;
    }
}

bool BRegion::Contains(BPoint point) const
{
    // Truncation would put -0.5 into pixel 0 instead of -1.
    int32 x = (int32)std::floor(point.x);
    int32 y = (int32)std::floor(point.y);
    for (const clipping_rect& r : rects)
        if (x >= r.left && x <= r.right && y >= r.top && y <= r.bottom)
            return true;
    return false;
}

bool BRegion::Intersects(BRect rect) const
{
    // An invalid rect becomes 0 to -1, which overlaps nothing.
    clipping_rect p = PixelsOf(rect);
    for (const clipping_rect& r : rects)
        if (IsValid(Intersection(r, p)))
            return true;
    return false;
}

BRect BRegion::Frame() const
{
    if (rects.empty())
        return BRect();
    clipping_rect f = ClippingFrame();
    return BRect((float)f.left, (float)f.top, (float)f.right, (float)f.bottom);
}

clipping_rect BRegion::ClippingFrame() const
{
    if (rects.empty())
        return { 0, 0, -1, -1 };
    clipping_rect f = rects.front();
    for (const clipping_rect& r : rects) {
        f.left = std::min(f.left, r.left);
        f.top = std::min(f.top, r.top);
        f.right = std::max(f.right, r.right);
        f.bottom = std::max(f.bottom, r.bottom);
    }
    return f;
}

BRect BRegion::RectAt(int32 index) const
{
    if (index < 0 || index >= (int32)rects.size())
        return BRect();
    const clipping_rect& r = rects[(size_t)index];
    return BRect((float)r.left, (float)r.top, (float)r.right, (float)r.bottom);
}
