/*
 * Opens a batch of lines, draws it and closes it. A pen of at most one pixel in a plain drawing
 * mode writes the pixels directly through ViewPixels; other pens and modes, and hosts without
 * plain pixels, go line by line through a cairo context. Each way out of the flush leaves the list
 * empty, so flushing again draws nothing twice.
 */
#include "platform/interface/View.h"

#include "platform/interface/LineRasterizer.h"
#include "platform/interface/ViewHost.h"
#include "platform/interface/ViewPainter.h"
#include "platform/interface/ViewPixels.h"
#include "platform/interface/ViewState.h"
#include "platform/kernel/OS.h"

#include <cairo.h>

#include <cmath>

namespace {
// An array longer than this is drawn in parts, so that a wrong count cannot make the view
// hold an unbounded list.
constexpr int32 MAX_LINE_ARRAY = 1 << 16;
} // namespace

void BView::BeginLineArray(int32 count)
{
    if (count <= 0) {
        debugger("BView::BeginLineArray: the count must be positive");
        return;
    }
    // Lines still pending from an open batch are drawn now, since the clear below would drop them.
    if (inLineArray)
        FlushLineArray();
    inLineArray = true;
    lineArrayCapacity = std::min(count, MAX_LINE_ARRAY);
    lineArray.clear();
    lineArray.reserve((size_t)lineArrayCapacity);
}

void BView::EndLineArray()
{
    if (!inLineArray)
        return;
    FlushLineArray();
    inLineArray = false;
}

void BView::FlushLineArray()
{
    if (lineArray.empty() || host == nullptr || host->Surface() == nullptr) {
        lineArray.clear();
        return;
    }
    drawing_mode mode = state->mode;
    bool plainMode = mode == B_OP_COPY || mode == B_OP_OVER || mode == B_OP_ALPHA;
    bool snap = !(flags & B_SUBPIXEL_PRECISE);
    // Halves round up: 2.5 becomes 3 and -2.5 becomes -2.
    auto place = [snap](float v) { return snap ? std::floor(v + 0.5f) : v; };
    if (state->penSize <= 1.0f && plainMode) {
        // The destructor reports the touched pixels on leaving this block; when the pixels are not
        // ready, the cairo path below takes over.
        ViewPixels pixels(this);
        if (pixels.Ready()) {
            LineRasterizer rasterizer(pixels.Bits(), pixels.BytesPerRow(), pixels.Clip());
            rasterizer.DrawLines(lineArray.data(), lineArray.size(), pixels.Origin(), snap, mode == B_OP_ALPHA);
            BRect touched = rasterizer.Touched();
            if (touched.IsValid())
                pixels.Touched(BRegion::PixelsOf(touched));
            lineArray.clear();
            return;
        }
    }
    ViewPainter painter(this);
    if (painter.Ready()) {
        cairo_t* context = painter.Context();
        painter.SetPen();
        for (const LineRasterizer::Line& line : lineArray) {
            rgb_color c = line.color;
            // Colour is set per line, and its alpha counts only in B_OP_ALPHA.
            cairo_set_source_rgba(
                context, c.red / 255.0, c.green / 255.0, c.blue / 255.0, mode == B_OP_ALPHA ? c.alpha / 255.0 : 1.0);
            cairo_move_to(context, place(line.from.x), place(line.from.y));
            cairo_line_to(context, place(line.to.x), place(line.to.y));
            painter.Stroke();
        }
    }
    lineArray.clear();
}
