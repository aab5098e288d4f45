#include "platform/interface/LineRasterizer.h"

#include "PixelCanvas.h"

#include <cairo.h>
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <cstring>
#include <random>
#include <vector>

namespace {

constexpr int32 SIZE = PixelCanvas::SIZE;
using Canvas = PixelCanvas;

void Fast(Canvas& canvas, float x0, float y0, float x1, float y1, const BRegion& clip)
{
    // Cairo requires a flush before its memory is written directly and a mark_dirty afterwards;
    // otherwise it may work from stale contents.
    cairo_surface_flush(canvas.surface);
    LineRasterizer(canvas.Bits(), canvas.Stride(), clip).Draw(x0, y0, x1, y1, make_color(0, 255, 0));
    cairo_surface_mark_dirty(canvas.surface);
}

// The look to match: cairo's stroke one pixel wide with square caps, pixel centres at whole
// numbers, as the views stroke single lines.
void Cairo(Canvas& canvas, float x0, float y0, float x1, float y1)
{
    cairo_t* context = cairo_create(canvas.surface);
    // Cairo's pixel centres lie at .5, so this shift puts a horizontal line at y = 10 on 10.5,
    // where a width of 1 covers exactly row 10.
    cairo_translate(context, 0.5, 0.5);
    cairo_set_source_rgb(context, 0, 1, 0);
    cairo_set_line_width(context, 1);
    // Square caps add half a pixel at each end: a line from 10 to 40 covers pixels 10 to 40
    // inclusive, 31 in all.
    cairo_set_line_cap(context, CAIRO_LINE_CAP_SQUARE);
    cairo_move_to(context, x0, y0);
    cairo_line_to(context, x1, y1);
    cairo_stroke(context);
    cairo_destroy(context);
    cairo_surface_flush(canvas.surface);
}

TEST(LineRasterizer, LooksLikeCairosOnePixelStroke)
{
    struct Line {
        float x0, y0, x1, y1;
    } lines[] = {
        { 10, 10, 40, 10 },
        { 10, 10, 10, 40 },
        { 10, 10, 40, 40 },
        { 10, 10, 50, 20 },
        { 12, 5, 20, 55 },
        { 10.3f, 20.7f, 45.6f, 31.2f },
        { 50, 10, 12, 47 },
        { 20, 20, 21, 22 },
    };
    BRegion all(BRect(0, 0, SIZE - 1, SIZE - 1));
    for (const Line& l : lines) {
        Canvas fast, reference;
        Fast(fast, l.x0, l.y0, l.x1, l.y1, all);
        Cairo(reference, l.x0, l.y0, l.x1, l.y1);
        int64_t inkFast = 0, inkReference = 0;
        int32 worst = 0;
        for (int32 y = 0; y < SIZE; y++)
            for (int32 x = 0; x < SIZE; x++) {
                inkFast += fast.Green(x, y);
                inkReference += reference.Green(x, y);
                worst = std::max(worst, std::abs(fast.Green(x, y) - reference.Green(x, y)));
            }
        SCOPED_TRACE(testing::Message() << l.x0 << "," << l.y0 << " - " << l.x1 << "," << l.y1);
        EXPECT_GT(inkReference, 0);
        // The horizontal line has 31 * 255 = 7905 units of ink, so it may differ by about 538,
        // some two full pixels. The constant 64 gives very short lines some room.
        EXPECT_NEAR((double)inkFast, (double)inkReference, 0.06 * (double)inkReference + 64);
        // Equal ink could still lie in the wrong place; the limit per pixel catches a displaced
        // line.
        EXPECT_LE(worst, 64);
    }
}

// A line from a point to itself is that point, as a body that stood still leaves a dot.
TEST(LineRasterizer, ZeroLengthLineIsOnePixel)
{
    Canvas canvas;
    Fast(canvas, 30, 30, 30, 30, BRegion(BRect(0, 0, SIZE - 1, SIZE - 1)));
    EXPECT_EQ(canvas.Green(30, 30), 255);
    EXPECT_EQ(canvas.Green(31, 30), 0);
    EXPECT_EQ(canvas.Green(30, 29), 0);
}

// Inside the clip the line looks as it does unclipped, but for rounding: a cut line is
// stepped from another start.
TEST(LineRasterizer, WritesOnlyInsideTheClipAndAsUnclippedThere)
{
    // Two separate rectangles make the clip, so a line may have to be drawn in several pieces.
    BRegion clip(BRect(20, 20, 40, 40));
    clip.Include(BRect(45, 5, 50, 10));
    BRegion all(BRect(0, 0, SIZE - 1, SIZE - 1));
    struct Line {
        float x0, y0, x1, y1;
    } lines[]
        = { { 0, 0, 63, 63 }, { 0, 30, 63, 31 }, { 30, -5000, 31, 5000 }, { -100000, 8, 100000, 8 }, { 5, 60, 60, 2 } };
    for (const Line& l : lines) {
        Canvas clipped, whole;
        Fast(clipped, l.x0, l.y0, l.x1, l.y1, clip);
        Fast(whole, l.x0, l.y0, l.x1, l.y1, all);
        for (int32 y = 0; y < SIZE; y++)
            for (int32 x = 0; x < SIZE; x++) {
                if (clip.Contains(BPoint((float)x, (float)y)))
                    EXPECT_NEAR(clipped.Green(x, y), whole.Green(x, y), 2) << x << "," << y;
                else
                    EXPECT_EQ(clipped.Green(x, y), 0) << x << "," << y;
            }
    }
}

TEST(LineRasterizer, IgnoresLinesItCannotPlace)
{
    Canvas canvas;
    BRegion all(BRect(0, 0, SIZE - 1, SIZE - 1));
    float nan = std::nanf("");
    Fast(canvas, nan, 0, 10, 10, all);
    Fast(canvas, 0, 0, INFINITY, 10, all);
    // These ends are finite but far beyond the range of int32, so a test for NaN and infinity
    // alone would let them through.
    Fast(canvas, 1e30f, 1e30f, -1e30f, 1e30f, all);
    for (int32 y = 0; y < SIZE; y++)
        for (int32 x = 0; x < SIZE; x++)
            ASSERT_EQ(canvas.Green(x, y), 0);
}

// The array path, which sets its lines up several at a time, must leave every byte as
// drawing the lines one by one does: a trail's pixels may not hang on which path drew them.
// The trail wanders over the edges of a clip of several rectangles, with lines that overlap
// where they meet and colours with alpha.
TEST(LineRasterizer, LinesInAnArrayAreDrawnAsOneByOne)
{
    std::mt19937 random(7);
    std::uniform_real_distribution<float> step(-3.5f, 3.5f);
    std::vector<LineRasterizer::Line> trail;
    BPoint at(30, 30);
    for (int32 i = 0; i < 600; i++) {
        BPoint next(std::fmod(at.x + step(random) + 80, 80) - 10, std::fmod(at.y + step(random) + 80, 80) - 10);
        trail.push_back({ at, next, make_color(uint8(i * 7), 255, uint8(i * 3), uint8(i % 256)) });
        at = next;
    }
    // Lines whose set-up takes the other side of a choice: none long, a major axis of almost
    // nothing, ends on pixel edges, both axes equal, drawn backwards.
    const LineRasterizer::Line odd[] = {
        { BPoint(30, 30), BPoint(30, 30), make_color(10, 20, 30, 200) },
        { BPoint(4, 25), BPoint(4.0000005f, 27), make_color(40, 50, 60, 100) },
        { BPoint(4, 4), BPoint(4.000001f, 4.0000005f), make_color(40, 50, 60, 255) },
        { BPoint(10.5f, 10.5f), BPoint(20.5f, 12.5f), make_color(70, 80, 90, 30) },
        { BPoint(33, 12), BPoint(37, 16), make_color(100, 110, 120, 255) },
        { BPoint(44, 40), BPoint(40, 30.5f), make_color(130, 140, 150, 1) },
    };
    for (int32 i = 0; i < 20; i++)
        trail.insert(trail.begin() + 29 * i, odd[i % 6]);
    trail.push_back({ BPoint(-1e6f, 20), BPoint(1e6f, 21), make_color(200, 100, 50) });
    trail.push_back({ BPoint(NAN, 20), BPoint(10, 21), make_color(200, 100, 50) });
    BRegion single(BRect(0, 0, SIZE - 1, SIZE - 1));
    BRegion several(BRect(0, 0, 40, 30));
    several.Include(BRect(10, 31, 63, 50));
    struct Case {
        const BRegion* clip;
        BPoint offset;
        bool snap, alpha;
    } cases[] = {
        { &single, BPoint(0, 0), false, false },
        { &single, BPoint(2.25f, -3.5f), true, true },
        { &several, BPoint(0.5f, 1), false, true },
        { &several, BPoint(-1, 0), true, false },
    };
    for (const Case& c : cases) {
        Canvas batched, single;
        LineRasterizer array(batched.Bits(), batched.Stride(), *c.clip);
        array.DrawLines(trail.data(), trail.size(), c.offset, c.snap, c.alpha);
        LineRasterizer each(single.Bits(), single.Stride(), *c.clip);
        auto place = [&](float v) { return c.snap ? std::floor(v + 0.5f) : v; };
        for (const LineRasterizer::Line& l : trail)
            each.Draw(place(l.from.x) + c.offset.x, place(l.from.y) + c.offset.y, place(l.to.x) + c.offset.x,
                place(l.to.y) + c.offset.y, l.color, c.alpha ? l.color.alpha : 255);
        SCOPED_TRACE(
            testing::Message() << c.offset.x << "," << c.offset.y << " snap " << c.snap << " alpha " << c.alpha);
        EXPECT_EQ(std::memcmp(batched.Bits(), single.Bits(), size_t(SIZE * single.Stride())), 0);
        EXPECT_EQ(array.Touched(), each.Touched());
        EXPECT_TRUE(array.Touched().IsValid());
    }
}

} // namespace
