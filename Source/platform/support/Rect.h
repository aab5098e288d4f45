/*
 * Does rectangle arithmetic on four float edges. The edges are stored as given and never put in
 * order, so a rectangle may be invalid, and that state stands for "nothing": the default is
 * invalid, and intersecting rectangles that lie apart gives an invalid one. Callers should test
 * IsValid before they use such a result. Methods that return a reference change the rectangle
 * itself, while the Copy forms work on a copy.
 */
#pragma once

// A rectangle by its edges. Edges are inclusive, as on the old platform: a rectangle from
// 0 to 9 covers ten pixels, and Width() is right - left (9), so IntegerWidth() + 1 pixels.

#include "platform/support/Point.h"

#include <algorithm>
#include <cmath>

class BRect {
public:
    float left = 0;
    float top = 0;
    // With left and top at 0, right and bottom at -1 make a new rectangle invalid rather than one
    // pixel large.
    float right = -1;
    float bottom = -1;

    constexpr BRect() = default;
    constexpr BRect(float l, float t, float r, float b)
        : left(l)
        , top(t)
        , right(r)
        , bottom(b)
    {
    }
    constexpr BRect(BPoint leftTop, BPoint rightBottom)
        : left(leftTop.x)
        , top(leftTop.y)
        , right(rightBottom.x)
        , bottom(rightBottom.y)
    {
    }

    constexpr void Set(float l, float t, float r, float b)
    {
        left = l;
        top = t;
        right = r;
        bottom = b;
    }

    constexpr BPoint LeftTop() const { return { left, top }; }
    constexpr BPoint RightBottom() const { return { right, bottom }; }
    constexpr BPoint LeftBottom() const { return { left, bottom }; }
    constexpr BPoint RightTop() const { return { right, top }; }
    // Moves only this corner, so the size changes; OffsetTo moves the whole rectangle.
    constexpr void SetLeftTop(BPoint p)
    {
        left = p.x;
        top = p.y;
    }
    constexpr void SetRightBottom(BPoint p)
    {
        right = p.x;
        bottom = p.y;
    }

    constexpr float Width() const { return right - left; }
    constexpr float Height() const { return bottom - top; }
    // Rounds a fraction up: edges 0 and 9.5 give 10, edges 0 and 9 give 9.
    int IntegerWidth() const { return (int)std::ceil(right - left); }
    int IntegerHeight() const { return (int)std::ceil(bottom - top); }
    // Equal edges are valid, as a rectangle from 4 to 4 still covers one pixel.
    constexpr bool IsValid() const { return left <= right && top <= bottom; }

    // Negative amounts grow the rectangle. Too large an inset makes it invalid: 0 to 9 inset by 5
    // becomes 5 to 4.
    constexpr BRect& InsetBy(float dx, float dy)
    {
        left += dx;
        top += dy;
        right -= dx;
        bottom -= dy;
        return *this;
    }
    constexpr BRect& OffsetBy(float dx, float dy)
    {
        left += dx;
        top += dy;
        right += dx;
        bottom += dy;
        return *this;
    }
    constexpr BRect& OffsetBy(BPoint d) { return OffsetBy(d.x, d.y); }
    // Turns the target into a distance, which keeps the size: left 10 and right 19 moved to 3
    // shift by -7 and become 3 and 12.
    constexpr BRect& OffsetTo(float x, float y) { return OffsetBy(x - left, y - top); }
    constexpr BRect& OffsetTo(BPoint p) { return OffsetTo(p.x, p.y); }
    constexpr BRect InsetByCopy(float dx, float dy) const
    {
        BRect r = *this;
        return r.InsetBy(dx, dy);
    }
    constexpr BRect OffsetByCopy(float dx, float dy) const
    {
        BRect r = *this;
        return r.OffsetBy(dx, dy);
    }
    constexpr BRect OffsetByCopy(BPoint d) const { return OffsetByCopy(d.x, d.y); }
    constexpr BRect OffsetToCopy(float x, float y) const
    {
        BRect r = *this;
        return r.OffsetTo(x, y);
    }
    constexpr BRect OffsetToCopy(BPoint p) const { return OffsetToCopy(p.x, p.y); }

    constexpr bool Contains(BPoint p) const { return p.x >= left && p.x <= right && p.y >= top && p.y <= bottom; }
    constexpr bool Contains(const BRect& r) const
    {
        // Compares edges only and does not ask whether either rectangle is valid.
        return r.left >= left && r.right <= right && r.top >= top && r.bottom <= bottom;
    }
    constexpr bool Intersects(const BRect& r) const
    {
        // A shared edge counts, because edges are inclusive: 0 to 9 meets 9 to 20 but not 10 to
        // 20.
        return IsValid() && r.IsValid() && std::max(left, r.left) <= std::min(right, r.right)
            && std::max(top, r.top) <= std::min(bottom, r.bottom);
    }

    // Intersection.
    constexpr BRect operator&(const BRect& r) const
    {
        // Rectangles that lie apart give crossed edges: 0 to 4 with 6 to 9 yields left 6 and right
        // 4, which IsValid rejects.
        return { std::max(left, r.left), std::max(top, r.top), std::min(right, r.right), std::min(bottom, r.bottom) };
    }
    // Smallest rectangle holding both; an invalid operand does not count.
    constexpr BRect operator|(const BRect& r) const
    {
        // This lets a union be built up in a loop that starts from a default BRect.
        if (!IsValid())
            return r;
        if (!r.IsValid())
            return *this;
        return { std::min(left, r.left), std::min(top, r.top), std::max(right, r.right), std::max(bottom, r.bottom) };
    }
    constexpr bool operator==(const BRect& r) const
    {
        return left == r.left && top == r.top && right == r.right && bottom == r.bottom;
    }
    constexpr bool operator!=(const BRect& r) const { return !(*this == r); }
};

// Defined here because Point.h only declares BRect, and the body needs its edges.
inline void BPoint::ConstrainTo(const BRect& rect)
{
    // std::clamp requires a low bound no greater than the high one, so for an invalid rectangle
    // the high bound is raised to left and the point lands there.
    x = std::clamp(x, rect.left, std::max(rect.left, rect.right));
    y = std::clamp(y, rect.top, std::max(rect.top, rect.bottom));
}
