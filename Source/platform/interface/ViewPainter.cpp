/*
 * Wraps one drawing call in a cairo context that is clipped to the view's drawing region and
 * shifted to its origin. A caller checks Ready, sets a source and perhaps the pen, builds a path,
 * then calls Fill or Stroke, which paint and pass the changed pixels to the host through Touched.
 * With no surface or an empty region the context stays null, and the other drawing calls must not
 * be made.
 */
#include "platform/interface/ViewPainter.h"

#include "platform/interface/ViewHost.h"
#include "platform/interface/ViewState.h"

#include <cairo.h>

#include <cmath>

namespace {

void SetColor(cairo_t* context, rgb_color color, bool useAlpha)
{
    cairo_set_source_rgba(
        context, color.red / 255.0, color.green / 255.0, color.blue / 255.0, useAlpha ? color.alpha / 255.0 : 1.0);
}

// Difference against the white source that SetSource picks for B_OP_INVERT turns a channel of 200
// into 55. Modes without a case of their own use OVER, which with an opaque source simply replaces
// the pixel.
cairo_operator_t OperatorFor(drawing_mode mode)
{
    switch (mode) {
    case B_OP_INVERT:
    case B_OP_SUBTRACT:
        return CAIRO_OPERATOR_DIFFERENCE;
    case B_OP_ADD:
        return CAIRO_OPERATOR_ADD;
    case B_OP_MIN:
        return CAIRO_OPERATOR_DARKEN;
    case B_OP_MAX:
        return CAIRO_OPERATOR_LIGHTEN;
    default:
        return CAIRO_OPERATOR_OVER;
    }
}

} // namespace

ViewPainter::ViewPainter(BView* view)
    : view(view)
{
    ViewHost* host = view->Host();
    if (host == nullptr || host->Surface() == nullptr)
        return;
    const BRegion& region = view->DrawingRegion();
    if (region.IsEmpty())
        return;
    context = cairo_create(host->Surface());
    for (int32 i = 0; i < region.CountRects(); i++) {
        const clipping_rect& r = region.ClippingRectAt(i);
        // Region rectangles include their right and bottom pixels, hence the + 1: left 2 and right
        // 4 are three pixels wide.
        cairo_rectangle(context, r.left, r.top, r.right - r.left + 1, r.bottom - r.top + 1);
    }
    cairo_clip(context);
    BPoint origin = view->HostOrigin();
    // The shift comes after the clip because the region is in host coordinates. With an origin of
    // 10, view coordinate 3 lands on 13.5, the centre of pixel 13.
    cairo_translate(context, origin.x + 0.5, origin.y + 0.5);
    cairo_set_operator(context, OperatorFor(view->State().mode));
}

ViewPainter::~ViewPainter()
{
    if (context)
        cairo_destroy(context);
}

BPoint ViewPainter::Snap(const BView* view, BPoint point)
{
    if (view->Flags() & B_SUBPIXEL_PRECISE)
        return point;
    return BPoint(std::floor(point.x + 0.5f), std::floor(point.y + 0.5f));
}

BRect ViewPainter::Snap(const BView* view, BRect rect)
{
    return BRect(Snap(view, rect.LeftTop()), Snap(view, rect.RightBottom()));
}

void ViewPainter::SetSource(const pattern& p)
{
    const ViewState& state = view->State();
    bool useAlpha = state.mode == B_OP_ALPHA;
    drawing_mode mode = state.mode;
    // This mode and B_OP_INVERT ignore the pattern and return before it is looked at.
    if (mode == B_OP_ERASE) {
        SetColor(context, state.low, false);
        return;
    }
    if (mode == B_OP_INVERT) {
        cairo_set_source_rgb(context, 1, 1, 1);
        return;
    }
    if (p == B_SOLID_HIGH) {
        SetColor(context, state.high, useAlpha);
        return;
    }
    if (p == B_SOLID_LOW) {
        SetColor(context, state.low, useAlpha);
        return;
    }
    // Clear bits show the low colour, except in B_OP_OVER, where they leave the pixel alone.
    cairo_surface_t* tile = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, 8, 8);
    uint32* pixels = reinterpret_cast<uint32*>(cairo_image_surface_get_data(tile));
    int32 stride = cairo_image_surface_get_stride(tile) / 4;
    // Cairo's ARGB32 holds colours already multiplied by alpha: red 200 at alpha 128 is stored as
    // 100.
    auto pack = [&](rgb_color c) {
        uint32 a = useAlpha ? c.alpha : 255;
        return (a << 24) | ((uint32)(c.red * a / 255) << 16) | ((uint32)(c.green * a / 255) << 8)
            | (uint32)(c.blue * a / 255);
    };
    uint32 high = pack(state.high);
    uint32 low = mode == B_OP_OVER ? 0 : pack(state.low);
    // The top bit of each byte is the leftmost pixel, so a row of 0xF0 gives four high pixels,
    // then four low ones.
    for (int32 y = 0; y < 8; y++)
        for (int32 x = 0; x < 8; x++)
            pixels[y * stride + x] = (p.data[y] & (0x80 >> x)) ? high : low;
    cairo_surface_mark_dirty(tile);
    cairo_pattern_t* source = cairo_pattern_create_for_surface(tile);
    cairo_pattern_set_extend(source, CAIRO_EXTEND_REPEAT);
    cairo_pattern_set_filter(source, CAIRO_FILTER_NEAREST);
    cairo_set_source(context, source);
    // The context keeps its own reference to the pattern, and the pattern one to the tile, so both
    // can be let go here.
    cairo_pattern_destroy(source);
    cairo_surface_destroy(tile);
}

bool ViewPainter::Begin(const pattern& p, BRect& rect)
{
    if (!Ready() || !rect.IsValid())
        return false;
    rect = Snap(rect);
    SetSource(p);
    return true;
}

void ViewPainter::SetPen()
{
    float size = view->State().penSize;
    cairo_set_line_width(context, size > 0 ? size : 1.0);
    // Square ends add half a pixel on each side: a line from 2 to 5 fills pixels 2 to 5 whole,
    // where butt ends would half cover the outer two.
    cairo_set_line_cap(context, size <= 1.0f ? CAIRO_LINE_CAP_SQUARE : CAIRO_LINE_CAP_BUTT);
    cairo_set_line_join(context, CAIRO_LINE_JOIN_MITER);
}

void ViewPainter::Fill()
{
    // The path's bounds hold all that the fill covers and are kept as the path is built;
    // the fill's own extents would cost a second tessellation of it.
    double x0, y0, x1, y1;
    cairo_path_extents(context, &x0, &y0, &x1, &y1);
    cairo_fill(context);
    Touched(x0, y0, x1, y1);
}

void ViewPainter::Stroke()
{
    double x0, y0, x1, y1;
    // Measured before the stroke, because cairo_stroke clears the path.
    cairo_stroke_extents(context, &x0, &y0, &x1, &y1);
    cairo_stroke(context);
    Touched(x0, y0, x1, y1);
}

void ViewPainter::Paint(const BRegion* limit)
{
    cairo_paint(context);
    // The limit narrows only what is reported as changed; the paint above covers the whole clip.
    BRegion touched = view->DrawingRegion();
    if (limit)
        touched.IntersectWith(limit);
    for (int32 i = 0; i < touched.CountRects(); i++)
        view->Host()->PixelsChanged(touched.ClippingRectAt(i));
}

void ViewPainter::Touched(double x0, double y0, double x1, double y1)
{
    // An empty path has extents of all zeros and stops here; written as a negation, the test also
    // turns away NaN.
    if (!(x0 < x1 && y0 < y1))
        return;
    cairo_user_to_device(context, &x0, &y0);
    cairo_user_to_device(context, &x1, &y1);
    BRect frame = view->DrawingRegion().Frame();
    // Rounding outward may report a pixel too many: user x from 3 to 5 at origin 10 becomes 13.5
    // to 15.5, reported as 13 to 16. The region's frame bounds the result.
    clipping_rect r
        = { std::max((int32)std::floor(x0), (int32)frame.left), std::max((int32)std::floor(y0), (int32)frame.top),
              std::min((int32)std::ceil(x1), (int32)frame.right), std::min((int32)std::ceil(y1), (int32)frame.bottom) };
    if (r.left <= r.right && r.top <= r.bottom)
        view->Host()->PixelsChanged(r);
}
