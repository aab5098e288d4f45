/*
 * Builds the outlines of lines, rectangles, arcs, polygons and text and paints them in the view. A
 * shape's overloads narrow down to one that does the work, which usually sets up a ViewPainter,
 * returns if that is not ready, lays a cairo path and has it filled or stroked. Whole coordinates
 * are pixel centres, so strokes follow the given coordinates while fills reach half a pixel
 * further out. Solid ellipses can bypass cairo and be written straight into the pixels. Lines and
 * strings also move the pen kept in the view's state, which later calls without a start point
 * continue from.
 */
#include "platform/interface/View.h"

#include "platform/interface/EllipseRasterizer.h"
#include "platform/interface/TextLayout.h"
#include "platform/interface/ViewHost.h"
#include "platform/interface/ViewPainter.h"
#include "platform/interface/ViewPixels.h"
#include "platform/interface/ViewState.h"

#include <cairo.h>

#include <cmath>
#include <cstring>

namespace {

constexpr double DEGREES = M_PI / 180.0;

// Adds a closed ellipse by scaling a unit circle. The matrix is restored before the caller
// strokes, or the pen would be stretched along with the circle. Both radii must be non-zero, as
// cairo cannot work with a scale of zero.
void EllipsePath(cairo_t* context, double cx, double cy, double rx, double ry)
{
    cairo_save(context);
    cairo_translate(context, cx, cy);
    cairo_scale(context, rx, ry);
    // Without a new sub-path, cairo would join the current point to the circle with a line.
    cairo_new_sub_path(context);
    cairo_arc(context, 0, 0, 1, 0, 2 * M_PI);
    cairo_close_path(context);
    cairo_restore(context);
}

// Screen angles grow counter-clockwise while cairo's grow clockwise (y points down), so
// both the angles and the direction are mirrored.
void ArcPath(cairo_t* context, double cx, double cy, double rx, double ry, float start, float span)
{
    cairo_save(context);
    cairo_translate(context, cx, cy);
    cairo_scale(context, rx, ry);
    // With start 0 and span 90 the arc runs from 0 to -90 degrees in cairo's terms: from three
    // o'clock up to twelve.
    double from = -start * DEGREES;
    double to = -(start + span) * DEGREES;
    // No sub-path is begun here, so an existing current point gets joined to the arc's start.
    // FillArc relies on this for the first side of its wedge.
    if (span >= 0)
        cairo_arc_negative(context, 0, 0, 1, from, to);
    else
        cairo_arc(context, 0, 0, 1, from, to);
    cairo_restore(context);
}

void RoundRectPath(cairo_t* context, double l, double t, double r, double b, double rx, double ry)
{
    // Radii are limited to half the side, so opposite corners meet at most: a radius of 8 on a
    // width of 10 becomes 5. If either radius ends up at zero or below, the corners are square.
    rx = std::min(rx, (r - l) / 2);
    ry = std::min(ry, (b - t) / 2);
    if (rx <= 0 || ry <= 0) {
        cairo_rectangle(context, l, t, r - l, b - t);
        return;
    }
    auto corner = [&](double cx, double cy, double a0, double a1) {
        cairo_save(context);
        cairo_translate(context, cx, cy);
        cairo_scale(context, rx, ry);
        cairo_arc(context, 0, 0, 1, a0, a1);
        cairo_restore(context);
    };
    cairo_new_sub_path(context);
    // The corners go clockwise from the top right. The straight edges come from cairo_arc itself,
    // which draws a line from the current point to where each arc starts; another order would
    // cross the shape.
    corner(r - rx, t + ry, -M_PI / 2, 0);
    corner(r - rx, b - ry, 0, M_PI / 2);
    corner(l + rx, b - ry, M_PI / 2, M_PI);
    corner(l + rx, t + ry, M_PI, 3 * M_PI / 2);
    cairo_close_path(context);
}

// The rectangle of an ellipse given by its centre and radii.
BRect RectAround(BPoint center, float xRadius, float yRadius)
{
    // Centre 10 and radius 4 give 6 to 14, a Width() of 8. Stroking halves that back to 4, while
    // filling uses (8 + 1) / 2 = 4.5 to cover the edge pixels whole.
    return BRect(center.x - xRadius, center.y - yRadius, center.x + xRadius, center.y + yRadius);
}

// Leaves the path open; closing it is up to the caller.
void PolygonPath(const ViewPainter& painter, const BPoint* points, int32 count)
{
    for (int32 i = 0; i < count; i++) {
        BPoint at = painter.Snap(points[i]);
        if (i == 0)
            cairo_move_to(painter.Context(), at.x, at.y);
        else
            cairo_line_to(painter.Context(), at.x, at.y);
    }
}

} // namespace

void BView::StrokeLine(BPoint to, const pattern& p)
{
    // The pen is passed by value, so the other overload can overwrite it with the end point and
    // still know the start.
    StrokeLine(state->pen, to, p);
}

void BView::StrokeLine(BPoint from, BPoint to, const pattern& p)
{
    // The pen moves before the painter is checked, so it advances even when nothing can be drawn,
    // and it keeps the point as given, not the snapped one.
    state->pen = to;
    ViewPainter painter(this);
    if (!painter.Ready())
        return;
    from = painter.Snap(from);
    to = painter.Snap(to);
    if (from == to && state->penSize <= 1) {
        // A line from a point to itself is that point; cairo would draw nothing.
        painter.SetSource(p);
        cairo_rectangle(painter.Context(), from.x - 0.5, from.y - 0.5, 1, 1);
        painter.Fill();
        return;
    }
    cairo_t* context = painter.Context();
    painter.SetSource(p);
    painter.SetPen();
    cairo_move_to(context, from.x, from.y);
    cairo_line_to(context, to.x, to.y);
    painter.Stroke();
}

void BView::StrokeRect(BRect rect, const pattern& p)
{
    ViewPainter painter(this);
    if (!painter.Begin(p, rect))
        return;
    painter.SetPen();
    cairo_t* context = painter.Context();
    float pen = std::max(1.0f, state->penSize);
    // The pen stays inside the rectangle, as the old kit draws it.
    double inset = (pen - 1) / 2;
    // A pen of 3 on a rectangle from 0 to 10 has an inset of 1: the path runs from 1 to 9 and the
    // ink reaches -0.5 and 10.5, the same outer edge as a pen of 1. The sizes stop at zero when
    // the pen is wider than the rectangle.
    cairo_rectangle(context, rect.left + inset, rect.top + inset, std::max(0.0, rect.Width() - 2 * inset),
        std::max(0.0, rect.Height() - 2 * inset));
    cairo_set_line_cap(context, CAIRO_LINE_CAP_SQUARE);
    painter.Stroke();
}

void BView::FillRect(BRect rect, const pattern& p)
{
    ViewPainter painter(this);
    if (!painter.Begin(p, rect))
        return;
    // Both edges are inclusive: 0 to 9 is painted from -0.5 to 9.5, ten whole pixels.
    cairo_rectangle(painter.Context(), rect.left - 0.5, rect.top - 0.5, rect.Width() + 1, rect.Height() + 1);
    painter.Fill();
}

void BView::FillRegion(BRegion* region, const pattern& p)
{
    ViewPainter painter(this);
    if (!painter.Ready() || region == nullptr)
        return;
    painter.SetSource(p);
    // The region's rectangles are collected into one path and filled once, after the loop.
    for (int32 i = 0; i < region->CountRects(); i++) {
        const clipping_rect& r = region->ClippingRectAt(i);
        cairo_rectangle(painter.Context(), r.left - 0.5, r.top - 0.5, r.right - r.left + 1, r.bottom - r.top + 1);
    }
    painter.Fill();
}

void BView::StrokeRoundRect(BRect rect, float xRadius, float yRadius, const pattern& p)
{
    ViewPainter painter(this);
    if (!painter.Begin(p, rect))
        return;
    painter.SetPen();
    // The path runs through the edge pixels' centres. Unlike in StrokeRect, a wide pen is not
    // inset, so half of it falls outside this path.
    RoundRectPath(painter.Context(), rect.left, rect.top, rect.right, rect.bottom, xRadius, yRadius);
    painter.Stroke();
}

void BView::FillRoundRect(BRect rect, float xRadius, float yRadius, const pattern& p)
{
    ViewPainter painter(this);
    if (!painter.Begin(p, rect))
        return;
    RoundRectPath(
        painter.Context(), rect.left - 0.5, rect.top - 0.5, rect.right + 0.5, rect.bottom + 0.5, xRadius, yRadius);
    painter.Fill();
}

void BView::StrokeEllipse(BPoint center, float xRadius, float yRadius, const pattern& p)
{
    StrokeEllipse(RectAround(center, xRadius, yRadius), p);
}

void BView::StrokeEllipse(BRect rect, const pattern& p)
{
    // A span of 360 takes StrokeArc's closed ellipse branch, so the outline has no open ends.
    StrokeArc(rect, 0, 360, p);
}

void BView::FillEllipse(BPoint center, float xRadius, float yRadius, const pattern& p)
{
    FillEllipse(RectAround(center, xRadius, yRadius), p);
}

void BView::FillEllipse(BRect rect, const pattern& p)
{
    drawing_mode mode = state->mode;
    bool solid = p == B_SOLID_HIGH || p == B_SOLID_LOW;
    // With a solid colour in these modes the ellipse can be rasterized directly. Other patterns
    // and modes, or pixels that are not ready, go through cairo below.
    if (solid && (mode == B_OP_COPY || mode == B_OP_OVER || mode == B_OP_ALPHA) && rect.IsValid()) {
        ViewPixels pixels(this);
        if (pixels.Ready()) {
            BRect snapped = ViewPainter::Snap(this, rect);
            BPoint origin = pixels.Origin();
            rgb_color color = p == B_SOLID_HIGH ? state->high : state->low;
            EllipseRasterizer rasterizer(pixels.Bits(), pixels.BytesPerRow(), pixels.Clip());
            // The origin turns view coordinates into the host's. A snapped 10 to 14 has its centre
            // at 12 and a radius of 2.5. The colour's alpha counts only in B_OP_ALPHA; the other
            // modes pass 255.
            pixels.Touched(rasterizer.Fill((snapped.left + snapped.right) / 2 + origin.x,
                (snapped.top + snapped.bottom) / 2 + origin.y, (snapped.Width() + 1) / 2, (snapped.Height() + 1) / 2,
                color, mode == B_OP_ALPHA ? color.alpha : 255));
            return;
        }
    }
    ViewPainter painter(this);
    if (!painter.Begin(p, rect))
        return;
    EllipsePath(painter.Context(), (rect.left + rect.right) / 2.0, (rect.top + rect.bottom) / 2.0,
        (rect.Width() + 1) / 2.0, (rect.Height() + 1) / 2.0);
    painter.Fill();
}

void BView::StrokeArc(BPoint center, float xRadius, float yRadius, float start, float span, const pattern& p)
{
    StrokeArc(RectAround(center, xRadius, yRadius), start, span, p);
}

void BView::StrokeArc(BRect rect, float start, float span, const pattern& p)
{
    ViewPainter painter(this);
    if (!std::isfinite(start) || !std::isfinite(span) || !painter.Begin(p, rect))
        return;
    painter.SetPen();
    cairo_set_line_cap(painter.Context(), CAIRO_LINE_CAP_BUTT);
    double rx = rect.Width() / 2.0, ry = rect.Height() / 2.0;
    // This also keeps a zero radius away from the scaling in the path helpers. Start and span are
    // ignored: the whole line is drawn.
    if (rx <= 0 || ry <= 0) {
        // A flat ellipse is a line.
        cairo_move_to(painter.Context(), rect.left, rect.top);
        cairo_line_to(painter.Context(), rect.right, rect.bottom);
        cairo_set_line_cap(painter.Context(), CAIRO_LINE_CAP_SQUARE);
    } else if (std::fabs(span) >= 360) {
        EllipsePath(painter.Context(), rect.left + rx, rect.top + ry, rx, ry);
    } else {
        ArcPath(painter.Context(), rect.left + rx, rect.top + ry, rx, ry, start, span);
    }
    painter.Stroke();
}

void BView::FillArc(BPoint center, float xRadius, float yRadius, float start, float span, const pattern& p)
{
    FillArc(RectAround(center, xRadius, yRadius), start, span, p);
}

void BView::FillArc(BRect rect, float start, float span, const pattern& p)
{
    ViewPainter painter(this);
    if (!std::isfinite(start) || !std::isfinite(span) || !painter.Begin(p, rect))
        return;
    double cx = (rect.left + rect.right) / 2.0, cy = (rect.top + rect.bottom) / 2.0;
    double rx = (rect.Width() + 1) / 2.0, ry = (rect.Height() + 1) / 2.0;
    cairo_t* context = painter.Context();
    if (std::fabs(span) >= 360) {
        EllipsePath(context, cx, cy, rx, ry);
    } else {
        // The wedge goes from the centre to the arc's start, along the arc, and back to the centre
        // on closing.
        cairo_move_to(context, cx, cy);
        ArcPath(context, cx, cy, rx, ry, start, span);
        cairo_close_path(context);
    }
    painter.Fill();
}

void BView::StrokeTriangle(BPoint a, BPoint b, BPoint c, const pattern& p)
{
    BPoint points[3] = { a, b, c };
    StrokePolygon(points, 3, true, p);
}

void BView::FillTriangle(BPoint a, BPoint b, BPoint c, const pattern& p)
{
    BPoint points[3] = { a, b, c };
    FillPolygon(points, 3, p);
}

void BView::StrokePolygon(const BPoint* points, int32 count, bool closed, const pattern& p)
{
    ViewPainter painter(this);
    // One point is enough here, while FillPolygon needs three to enclose an area.
    if (!painter.Ready() || points == nullptr || count < 1)
        return;
    painter.SetSource(p);
    painter.SetPen();
    PolygonPath(painter, points, count);
    if (closed)
        cairo_close_path(painter.Context());
    painter.Stroke();
}

void BView::FillPolygon(const BPoint* points, int32 count, const pattern& p)
{
    ViewPainter painter(this);
    if (!painter.Ready() || points == nullptr || count < 3)
        return;
    painter.SetSource(p);
    cairo_t* context = painter.Context();
    // A filled polygon covers the pixels its outline passes through, as its stroke would.
    PolygonPath(painter, points, count);
    cairo_close_path(context);
    cairo_set_line_width(context, 1.0);
    double x0, y0, x1, y1;
    // The extents must be read while the path exists, since cairo_stroke clears it. They include
    // the outline's width and so cover the fill too. Painting goes to cairo directly here, so the
    // area is reported to the painter by hand.
    cairo_stroke_extents(context, &x0, &y0, &x1, &y1);
    cairo_fill_preserve(context);
    cairo_stroke(context);
    painter.Touched(x0, y0, x1, y1);
}

void BView::DrawString(const char* text, BPoint where)
{
    // The length is in bytes. Null text becomes length 0, which the overload below rejects.
    DrawString(text, text ? (int32)std::strlen(text) : 0, where);
}

void BView::DrawString(const char* text)
{
    DrawString(text, state->pen);
}

void BView::DrawString(const char* text, int32 length, BPoint where)
{
    if (text == nullptr || length <= 0)
        return;
    TextLayout layout(state->font, text, length);
    float width = layout.Width();
    // As in StrokeLine, the pen moves even if the painter is not ready, and from the unsnapped
    // point: text 35 wide drawn at 10 leaves it at 45.
    state->pen = BPoint(where.x + width, where.y);
    ViewPainter painter(this);
    if (!painter.Ready())
        return;
    where = painter.Snap(where);
    painter.SetSource(B_SOLID_HIGH);
    // The glyphs' origin is the left edge of the pixel at where, their baseline the bottom
    // edge of its row.
    layout.Draw(painter.Context(), BPoint(where.x - 0.5f, where.y + 0.5f));
    font_height height = font_metrics(state->font);
    // The layout draws on the context itself, so the touched area is worked out here. The margin
    // of 2 leaves room for glyphs that overhang their measured box: baseline 20, ascent 9 and
    // descent 3 give rows 9 to 25.
    painter.Touched(where.x - 2, where.y - height.ascent - 2, where.x + width + 2, where.y + height.descent + 2);
}
