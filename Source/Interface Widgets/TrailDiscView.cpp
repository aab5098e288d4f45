/*
 * Works out a small picture from the view's size and the system's radius, and draws it from the
 * stored result. ComputeCurves sets the two arcs and the disc; FrameResized and SetRadius run it,
 * while the colour setters only ask for a redraw. Draw fills the disc last, over the trail's end.
 */
#include "Interface Widgets/TrailDiscView.h"

#include "app/AppConstants.h"
#include "display/Projection.h"
#include "model/NumberText.h"

#include <algorithm>
#include <cmath>

namespace {

constexpr double DEGREES_PER_RADIAN = 57.29577951308232;
constexpr float SMALLEST_SIDE = 4;

bool SameRGB(rgb_color a, rgb_color b)
{
    return a.red == b.red && a.green == b.green && a.blue == b.blue;
}

// The ellipse through the top point, with a level tangent there, that meets the other end
// of a leg dx to the side and dy below; b is the angle it turns through, in degrees.
TrailDiscView::Arc Leg(BPoint top, float dx, float dy, double* b)
{
    // Heights are divided by k so that a steep leg becomes half as deep as it is wide; a circle is
    // fitted to that, and multiplying by k again makes it the ellipse. For 40 by 40, k is 2 and q
    // is 20.
    double k = dy <= dx / 2 ? 1.0 : 2.0 * dy / dx;
    float q = (float)(dy / k);
    double a = std::atan2((double)q, (double)dx);
    // The chord leaves the level tangent at the angle a, so the circle's radius is dx / sin(2a):
    // 40 across and 20 down give 50.
    double r = dx / std::sin(2 * a);
    TrailDiscView::Arc arc;
    arc.xRadius = (float)std::ceil(r);
    arc.yRadius = (float)std::ceil(k * r);
    arc.center = BPoint(top.x, top.y + arc.yRadius);
    *b = std::atan2((double)dx, k * r - k * q) * DEGREES_PER_RADIAN;
    return arc;
}

} // namespace

TrailDiscView::TrailDiscView()
    : BView(dummy_rect, "Trail/Disc View", B_FOLLOW_LEFT | B_FOLLOW_TOP, B_WILL_DRAW | B_FRAME_EVENTS)
{
    SetViewColor(0, 0, 0, 255);
}

void TrailDiscView::ComputeCurves(float width, float height)
{
    if (width < SMALLEST_SIDE || height < SMALLEST_SIDE)
        return;
    // For 92 by 92, r is 23: the disc's centre is at x 69 and its radius at most 22, so it ends by
    // 91.
    double r = std::min(width / 4.0, height / 2.0);
    BPoint top((float)round_to_unit(width / 2), std::ceil(height / 4));
    BPoint start(1, height - 1);
    BPoint end((float)std::floor(width - r), std::floor(height / 2));
    double b1, b2;
    arc1 = Leg(top, std::fabs(start.x - top.x), std::fabs(start.y - top.y), &b1);
    arc1.start = 90;
    arc1.span = (float)std::floor(b1);
    arc2 = Leg(top, std::fabs(end.x - top.x), std::fabs(end.y - top.y), &b2);
    arc2.span = (float)std::ceil(b2);
    arc2.start = 90 - arc2.span;
    float disc = (float)round_to_unit(diameter_log(radius) / 2);
    discRadius = std::min((float)std::floor(r - 1), disc);
    discCenter = end;
}

void TrailDiscView::SetRadius(double metres)
{
    if (metres == radius)
        return;
    radius = metres;
    // With a side below 4, ComputeCurves would return at once and the disc would keep its old
    // size.
    ComputeCurves(std::max(Bounds().Width(), SMALLEST_SIDE), std::max(Bounds().Height(), SMALLEST_SIDE));
    Invalidate();
}

void TrailDiscView::SetTrailColor(rgb_color color)
{
    if (SameRGB(color, trailColor))
        return;
    trailColor = color;
    Invalidate();
}

void TrailDiscView::SetDiscColor(rgb_color color)
{
    if (SameRGB(color, discColor))
        return;
    discColor = color;
    Invalidate();
}

void TrailDiscView::FrameResized(float width, float height)
{
    ComputeCurves(width, height);
}

void TrailDiscView::Draw(BRect)
{
    DrawTrail();
    DrawDisc(discColor);
}

void TrailDiscView::DrawTrail()
{
    SetHighColor(trailColor);
    SetPenSize(1);
    for (const Arc& arc : { arc1, arc2 })
        StrokeArc(arc.center, arc.xRadius, arc.yRadius, arc.start, arc.span);
}

void TrailDiscView::DrawDisc(rgb_color color)
{
    SetHighColor(color);
    FillEllipse(discCenter, discRadius, discRadius);
}

void TrailDiscView::MouseDown(BPoint where)
{
    // The parent expects the point in its own coordinates.
    if (BView* parent = Parent())
        parent->MouseDown(ConvertToParent(where));
}
