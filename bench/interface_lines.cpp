// The trails' line path: 10,000 antialiased segments of 1 to 20 pixels, pen size 1, drawn
// as line arrays of 128 into a view of a 1000x800 bitmap, against cairo stroking each one.
// Trails are polylines, a body's segments one after another (100 bodies of 100 segments
// here); scattered segments, the worst case for the memory caches, are measured too.

#include "platform/interface/Bitmap.h"
#include "platform/interface/View.h"

#include <benchmark/benchmark.h>
#include <cairo.h>

#include <cmath>
#include <random>
#include <vector>

namespace {

constexpr int32 SEGMENTS = 10000;

struct Segment {
    BPoint from, to;
    rgb_color color;
};

std::vector<Segment> MakeSegments(bool trails)
{
    std::mt19937 random(6);
    std::uniform_real_distribution<float> x(20, 980), y(20, 780), turn(-0.6f, 0.6f), angle(0, 6.2832f), length(1, 20);
    std::vector<Segment> segments;
    BPoint at;
    float heading = 0;
    for (int32 i = 0; i < SEGMENTS; i++) {
        if (!trails || i % 100 == 0) {
            at = BPoint(x(random), y(random));
            heading = angle(random);
        }
        heading += turn(random);
        float l = length(random);
        BPoint next(at.x + l * std::cos(heading), at.y + l * std::sin(heading));
        // Trails that wander off the bitmap are clipped, as the display's are.
        segments.push_back({ at, next, make_color((uint8)(i / 100 * 37), (uint8)(255 - i / 100), 200) });
        at = trails ? next : BPoint(x(random), y(random));
    }
    return segments;
}

void BM_LineArray(benchmark::State& state, bool trails)
{
    BBitmap bitmap(BRect(0, 0, 999, 799), B_RGB32, true);
    BView* view = new BView(bitmap.Bounds(), "trails", B_FOLLOW_ALL, B_SUBPIXEL_PRECISE);
    bitmap.AddChild(view);
    std::vector<Segment> segments = MakeSegments(trails);
    bitmap.Lock();
    for (auto _ : state) {
        for (int32 start = 0; start < SEGMENTS; start += 128) {
            view->BeginLineArray(128);
            for (int32 i = start; i < std::min(SEGMENTS, start + 128); i++)
                view->AddLine(segments[(size_t)i].from, segments[(size_t)i].to, segments[(size_t)i].color);
            view->EndLineArray();
        }
        benchmark::ClobberMemory();
    }
    bitmap.Unlock();
    state.SetItemsProcessed(state.iterations() * SEGMENTS);
}
BENCHMARK_CAPTURE(BM_LineArray, trails, true)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_LineArray, scattered, false)->Unit(benchmark::kMillisecond);

void BM_CairoStrokeEach(benchmark::State& state)
{
    cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_RGB24, 1000, 800);
    cairo_t* context = cairo_create(surface);
    cairo_translate(context, 0.5, 0.5);
    cairo_set_line_width(context, 1);
    cairo_set_line_cap(context, CAIRO_LINE_CAP_SQUARE);
    std::vector<Segment> segments = MakeSegments(true);
    for (auto _ : state) {
        for (const Segment& s : segments) {
            cairo_set_source_rgb(context, s.color.red / 255.0, s.color.green / 255.0, s.color.blue / 255.0);
            cairo_move_to(context, s.from.x, s.from.y);
            cairo_line_to(context, s.to.x, s.to.y);
            cairo_stroke(context);
        }
        cairo_surface_flush(surface);
    }
    cairo_destroy(context);
    cairo_surface_destroy(surface);
    state.SetItemsProcessed(state.iterations() * SEGMENTS);
}
BENCHMARK(BM_CairoStrokeEach)->Unit(benchmark::kMillisecond);

} // namespace
