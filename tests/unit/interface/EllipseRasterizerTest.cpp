#include "platform/interface/EllipseRasterizer.h"

#include "PixelCanvas.h"

#include <cairo.h>
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>

namespace {

constexpr int32 SIZE = PixelCanvas::SIZE;
using Canvas = PixelCanvas;

clipping_rect Fast(Canvas& canvas, float cx, float cy, float rx, float ry, const BRegion& clip, uint8 alpha = 255)
{
    cairo_surface_flush(canvas.surface);
    clipping_rect touched
        = EllipseRasterizer(canvas.Bits(), canvas.Stride(), clip).Fill(cx, cy, rx, ry, make_color(0, 255, 0), alpha);
    cairo_surface_mark_dirty(canvas.surface);
    return touched;
}

// The look to match: cairo's fill of the same ellipse, pixel centres at whole numbers.
void Cairo(Canvas& canvas, float cx, float cy, float rx, float ry, double alpha = 1)
{
    cairo_t* context = cairo_create(canvas.surface);
    cairo_translate(context, 0.5 + cx, 0.5 + cy);
    cairo_scale(context, rx, ry);
    cairo_arc(context, 0, 0, 1, 0, 2 * M_PI);
    cairo_set_source_rgba(context, 0, 1, 0, alpha);
    cairo_fill(context);
    cairo_destroy(context);
    cairo_surface_flush(canvas.surface);
}

// Discs of every size a display draws (the smallest visible, an Earth-sized one, a few
// pixels, large ones) and flattened ellipses, on whole and on fractional centres: the ink
// is the shape's area, every pixel is within what cairo's flattening of the curve (a tenth
// of a pixel) leaves, and nothing falls outside the shape's square.
TEST(EllipseRasterizer, CoversPixelsAsCairosFillDoes)
{
    struct Shape {
        float cx, cy, rx, ry;
        uint8 alpha;
    } shapes[] = {
        { 30, 30, 0.2f, 0.2f, 255 },
        { 30, 30, 1.25f, 1.25f, 255 },
        { 20.3f, 41.7f, 2.5f, 2.5f, 255 },
        { 31.5f, 31.5f, 3, 3, 255 },
        { 32.25f, 30.8f, 25.5f, 25.5f, 255 },
        { 30, 30, 28, 6.5f, 255 },
        { 10.6f, 32, 3.2f, 20, 255 },
        { 40, 22, 9.5f, 9.5f, 128 },
    };
    BRegion all(BRect(0, 0, SIZE - 1, SIZE - 1));
    for (const Shape& s : shapes) {
        Canvas fast, reference;
        Fast(fast, s.cx, s.cy, s.rx, s.ry, all, s.alpha);
        Cairo(reference, s.cx, s.cy, s.rx, s.ry, s.alpha / 255.0);
        SCOPED_TRACE(testing::Message() << s.cx << "," << s.cy << " " << s.rx << "x" << s.ry);
        double ink = 0;
        for (int32 y = 0; y < SIZE; y++)
            for (int32 x = 0; x < SIZE; x++) {
                ink += fast.Green(x, y);
                ASSERT_NEAR(fast.Green(x, y), reference.Green(x, y), 26) << x << "," << y;
                if (std::fabs((float)x - s.cx) > s.rx + 1 || std::fabs((float)y - s.cy) > s.ry + 1) {
                    ASSERT_EQ(fast.At(x, y), 0u) << x << "," << y;
                }
            }
        double area = M_PI * s.rx * s.ry * s.alpha;
        EXPECT_NEAR(ink, area, 0.01 * area + 3);
    }
}

// Inside the clip the ellipse is drawn as unclipped, and nothing is written outside it;
// the pixels said to be touched hold all that changed. A huge disc costs no more than the
// clip it is cut to, and shapes that cannot be placed draw nothing.
TEST(EllipseRasterizer, KeepsToTheClipAndIgnoresWhatItCannotPlace)
{
    BRegion clip(BRect(20, 20, 40, 40));
    clip.Include(BRect(45, 5, 50, 10));
    BRegion all(BRect(0, 0, SIZE - 1, SIZE - 1));
    struct Shape {
        float cx, cy, rx, ry;
    } shapes[] = { { 30, 30, 15, 15 }, { 47.5f, 8, 4, 9 }, { 8000, 30, 8192, 8192 } };
    for (const Shape& s : shapes) {
        Canvas clipped, whole;
        clipping_rect touched = Fast(clipped, s.cx, s.cy, s.rx, s.ry, clip);
        Fast(whole, s.cx, s.cy, s.rx, s.ry, all);
        for (int32 y = 0; y < SIZE; y++)
            for (int32 x = 0; x < SIZE; x++) {
                bool inClip = clip.Contains(BPoint((float)x, (float)y));
                ASSERT_EQ(clipped.At(x, y), inClip ? whole.At(x, y) : 0u) << x << "," << y;
                if (clipped.At(x, y) != 0) {
                    ASSERT_TRUE(x >= touched.left && x <= touched.right && y >= touched.top && y <= touched.bottom);
                }
            }
    }
    Canvas canvas;
    float nan = std::nanf("");
    for (const Shape& s : { Shape { nan, 30, 3, 3 }, Shape { 30, 30, INFINITY, 3 }, Shape { 30, 30, 0, 3 },
             Shape { 30, 30, -2, -2 }, Shape { -1e30f, 30, 3, 3 } }) {
        clipping_rect touched = Fast(canvas, s.cx, s.cy, s.rx, s.ry, all);
        EXPECT_GT(touched.left, touched.right);
    }
    for (int32 y = 0; y < SIZE; y++)
        for (int32 x = 0; x < SIZE; x++)
            ASSERT_EQ(canvas.At(x, y), 0u);
}

// A disc's weights depend on its size and where its centre falls within a pixel, not on
// which pixel that is, on what was drawn before it, or on a clip edge across it: the same
// ellipse moved by whole pixels, drawn after a large one, gives the same pixels moved, also
// where the clip or the canvas's edge cuts it.
TEST(EllipseRasterizer, AnEllipseMovedByWholePixelsKeepsItsPixels)
{
    struct Case {
        float cx, cy, rx, ry;
        int32 dx, dy;
        uint8 alpha;
    } cases[] = {
        { 10.3125f, 12.6875f, 2.5f, 2.5f, 37, 41, 255 },
        { 30.75f, 20.25f, 9, 4.5f, 13, -9, 140 },
        { -1.3125f, 30.5f, 6.5f, 6.5f, 12, 0, 255 },
        { 40.4375f, 62.875f, 3, 3, -20, -25, 255 },
        { 20.5f, 20, 0.3f, 0.3f, 21, 21, 255 },
    };
    BRegion all(BRect(0, 0, SIZE - 1, SIZE - 1));
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.cx << "," << c.cy << " " << c.rx << "x" << c.ry);
        Canvas first, moved, other;
        Fast(first, c.cx, c.cy, c.rx, c.ry, all, c.alpha);
        Fast(other, 31.5f, 31.5f, 40, 40, all);
        Fast(moved, c.cx + (float)c.dx, c.cy + (float)c.dy, c.rx, c.ry, all, c.alpha);
        int32 compared = 0;
        for (int32 y = 0; y < SIZE; y++)
            for (int32 x = 0; x < SIZE; x++) {
                int32 mx = x + c.dx, my = y + c.dy;
                if (mx < 0 || my < 0 || mx >= SIZE || my >= SIZE)
                    continue;
                ASSERT_EQ(moved.At(mx, my), first.At(x, y)) << x << "," << y;
                compared += first.At(x, y) != 0;
            }
        EXPECT_GT(compared, 0);
    }
}

} // namespace
