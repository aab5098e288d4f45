#include "platform/interface/View.h"

#include "platform/interface/Bitmap.h"
#include "platform/interface/ViewHost.h"
#include "platform/interface/ViewPainter.h"
#include "platform/interface/ViewPixels.h"
#include "platform/interface/ViewState.h"

#include <cairo.h>

#include <algorithm>
#include <cmath>
#include <cstring>

namespace {

// Paints the source rectangle of the bitmap onto the destination (both inclusive, in
// bitmap and user coordinates), scaled when their sizes differ.
void PaintBitmap(cairo_t* context, cairo_surface_t* pixels, BRect source, BRect destination, bool tile)
{
    double sw = source.Width() + 1, sh = source.Height() + 1;
    double dw = destination.Width() + 1, dh = destination.Height() + 1;
    cairo_pattern_t* pattern = cairo_pattern_create_for_surface(pixels);
    cairo_matrix_t matrix;
    // Pattern space is bitmap pixels; user space has pixel centres at whole numbers.
    cairo_matrix_init_translate(&matrix, source.left, source.top);
    // The matrix leads from user space back to bitmap pixels, and the call made last applies
    // first. For source 0 to 9 and destination 20 to 39 the scale is 10 / 20 = 0.5: user x 19.5
    // gives pixel edge 0, and 39.5 gives 10.
    cairo_matrix_scale(&matrix, sw / dw, sh / dh);
    cairo_matrix_translate(&matrix, -(destination.left - 0.5), -(destination.top - 0.5));
    cairo_pattern_set_matrix(pattern, &matrix);
    // Enlarged pixels stay sharp, as the old kit draws them; shrinking averages them.
    cairo_pattern_set_filter(pattern, (sw <= dw && sh <= dh) ? CAIRO_FILTER_NEAREST : CAIRO_FILTER_GOOD);
    cairo_pattern_set_extend(pattern, tile ? CAIRO_EXTEND_REPEAT : CAIRO_EXTEND_NONE);
    cairo_set_source(context, pattern);
    // The context holds its own reference to the pattern, so it stays set as the source.
    cairo_pattern_destroy(pattern);
}

// A bitmap that accepts views is drawn into under its lock; the lock is taken after the
// window's, in the order the drawing threads take them.
class BitmapHold {
public:
    // Only a bitmap with a top view is locked. For others the member stays null, which also tells
    // the destructor that there is nothing to unlock.
    explicit BitmapHold(const BBitmap* bitmap)
        : bitmap(bitmap->TopView() ? const_cast<BBitmap*>(bitmap) : nullptr)
    {
        if (this->bitmap)
            this->bitmap->Lock();
    }
    ~BitmapHold()
    {
        if (bitmap)
            bitmap->Unlock();
    }
    BitmapHold(const BitmapHold&) = delete;
    BitmapHold& operator=(const BitmapHold&) = delete;

private:
    BBitmap* bitmap;
};

// A bitmap of plain pixels drawn at its own size onto whole pixels is a copy of rows: the
// pixels cairo would give, at a small part of the cost (discs are erased this way, a
// thousand small copies a batch). False when the drawing is not such a copy.
bool CopyPlainPixels(ViewPixels& pixels, const BBitmap* bitmap, BRect source, BRect destination)
{
    // A bitmap drawn into itself is left to cairo, which copies it out first.
    if (!pixels.Ready() || !bitmap->HasPlainPixels() || bitmap->Surface() == nullptr
        || bitmap->Pixels() == pixels.Bits() || source.Width() != destination.Width()
        || source.Height() != destination.Height())
        return false;
    // On whole pixels the view's snapping changes nothing.
    auto whole = [](float v) { return v == std::floor(v) && std::fabs(v) < 1e8f; };
    if (!whole(source.left) || !whole(source.top) || !whole(destination.left) || !whole(destination.top))
        return false;
    BPoint origin = pixels.Origin();
    float dx = destination.left + origin.x - (source.left - bitmap->Bounds().left);
    float dy = destination.top + origin.y - (source.top - bitmap->Bounds().top);
    // Host pixel (x, y) takes the bitmap's pixel (x - shiftX, y - shiftY).
    int32 shiftX = (int32)dx, shiftY = (int32)dy;
    clipping_rect from = BRegion::PixelsOf(source.OffsetByCopy(-bitmap->Bounds().left, -bitmap->Bounds().top));
    clipping_rect own = bitmap->PixelBounds();
    from = { std::max(from.left, own.left), std::max(from.top, own.top), std::min(from.right, own.right),
        std::min(from.bottom, own.bottom) };
    if (from.left > from.right || from.top > from.bottom)
        return true;
    cairo_surface_flush(bitmap->Surface());
    const uint8* sourceBits = bitmap->Pixels();
    int32 sourceRow = bitmap->BytesPerRow();
    const BRegion& clip = pixels.Clip();
    for (int32 i = 0; i < clip.CountRects(); i++) {
        const clipping_rect& c = clip.ClippingRectAt(i);
        clipping_rect to = { std::max(c.left, from.left + shiftX), std::max(c.top, from.top + shiftY),
            std::min(c.right, from.right + shiftX), std::min(c.bottom, from.bottom + shiftY) };
        if (to.left > to.right || to.top > to.bottom)
            continue;
        size_t bytes = (size_t)(to.right - to.left + 1) * 4;
        for (int32 y = to.top; y <= to.bottom; y++)
            std::memcpy(pixels.Bits() + (size_t)y * (size_t)pixels.BytesPerRow() + (size_t)to.left * 4,
                sourceBits + (size_t)(y - shiftY) * (size_t)sourceRow + (size_t)(to.left - shiftX) * 4, bytes);
        pixels.Touched(to);
    }
    return true;
}

} // namespace

void BView::DrawBitmap(const BBitmap* bitmap, BRect source, BRect destination)
{
    if (bitmap == nullptr || !bitmap->IsValid() || !source.IsValid() || !destination.IsValid())
        return;
    drawing_mode mode = state->mode;
    // The bitmap's pixels are opaque: these modes all copy them.
    if (mode == B_OP_COPY || mode == B_OP_OVER || mode == B_OP_ALPHA) {
        BitmapHold hold(bitmap);
        ViewPixels pixels(this);
        if (CopyPlainPixels(pixels, bitmap, source, destination))
            return;
    }
    ViewPainter painter(this);
    if (!painter.Ready())
        return;
    destination = painter.Snap(destination);
    BitmapHold hold(bitmap);
    cairo_surface_t* pixels = bitmap->SourceSurface();
    if (pixels == nullptr)
        return;
    PaintBitmap(painter.Context(), pixels, source.OffsetByCopy(-bitmap->Bounds().left, -bitmap->Bounds().top),
        destination, false);
    cairo_rectangle(painter.Context(), destination.left - 0.5, destination.top - 0.5, destination.Width() + 1,
        destination.Height() + 1);
    painter.Fill();
    cairo_surface_destroy(pixels);
}

void BView::DrawBitmap(const BBitmap* bitmap, BRect destination)
{
    if (bitmap)
        DrawBitmap(bitmap, bitmap->Bounds(), destination);
}

void BView::DrawBitmap(const BBitmap* bitmap, BPoint where)
{
    // The destination is the bitmap's own size moved to the point, so nothing is scaled.
    if (bitmap)
        DrawBitmap(bitmap, bitmap->Bounds(), bitmap->Bounds().OffsetToCopy(where));
}

void BView::DrawBitmap(const BBitmap* bitmap)
{
    DrawBitmap(bitmap, state->pen);
}

void BView::DrawBitmapAsync(const BBitmap* bitmap, BRect source, BRect destination)
{
    DrawBitmap(bitmap, source, destination);
}

void BView::DrawBitmapAsync(const BBitmap* bitmap, BPoint where)
{
    DrawBitmap(bitmap, where);
}

void BView::CopyBits(BRect source, BRect destination)
{
    ViewPainter painter(this);
    if (!painter.Ready() || !source.IsValid() || !destination.IsValid())
        return;
    // The pixels are copied out first: cairo does not read and write one surface at once.
    BPoint origin = HostOrigin();
    clipping_rect from = BRegion::PixelsOf(source.OffsetByCopy(origin));
    clipping_rect bounds = host->PixelBounds();
    // Only pixels that exist in the host can be copied; a source wholly outside leaves an inverted
    // rectangle, and the call ends below.
    from = { std::max(from.left, bounds.left), std::max(from.top, bounds.top), std::min(from.right, bounds.right),
        std::min(from.bottom, bounds.bottom) };
    if (from.left > from.right || from.top > from.bottom)
        return;
    int32 w = from.right - from.left + 1, h = from.bottom - from.top + 1;
    cairo_surface_t* copy = cairo_image_surface_create(CAIRO_FORMAT_RGB24, w, h);
    cairo_t* copier = cairo_create(copy);
    // The negative offset puts the first source pixel at (0, 0) of the copy.
    cairo_set_source_surface(copier, host->Surface(), -from.left, -from.top);
    cairo_set_operator(copier, CAIRO_OPERATOR_SOURCE);
    cairo_paint(copier);
    cairo_destroy(copier);
    BRect copied((float)from.left, (float)from.top, (float)from.right, (float)from.bottom);
    // Back to view coordinates after the clipping. With the origin at -4, a source from 0 to 9 is
    // -4 to 5 in the host, clipped to 0 to 5, and so 4 to 9 in the view.
    copied.OffsetBy(-std::round(origin.x), -std::round(origin.y));
    // The clipped part moves by the same distance as the whole: a shift of 20 takes 4 to 9 to 24
    // to 29. The destination's size plays no part, so nothing is scaled.
    BRect target = copied.OffsetByCopy(destination.left - source.left, destination.top - source.top);
    // The copied pixels replace those beneath, with no blending.
    cairo_set_operator(painter.Context(), CAIRO_OPERATOR_SOURCE);
    cairo_set_source_surface(painter.Context(), copy, target.left - 0.5, target.top - 0.5);
    cairo_rectangle(painter.Context(), target.left - 0.5, target.top - 0.5, w, h);
    painter.Fill();
    cairo_surface_destroy(copy);
}

void BView::SetViewBitmap(const BBitmap* bitmap, BRect source, BRect destination, uint32 followFlags, uint32 options)
{
    viewBitmap = bitmap;
    viewBitmapSource = source;
    viewBitmapDestination = destination;
    viewBitmapOptions = options;
    Invalidate();
}

void BView::SetViewBitmap(const BBitmap* bitmap, uint32 followFlags, uint32 options)
{
    BRect bounds = bitmap ? bitmap->Bounds() : BRect();
    // The background starts at the view's (0, 0) in the bitmap's own size, even if the bitmap's
    // bounds begin elsewhere.
    SetViewBitmap(bitmap, bounds, bounds.OffsetToCopy(0, 0), followFlags, options);
}

void BView::ClearViewBitmap()
{
    viewBitmap = nullptr;
    Invalidate();
}

void BView::DrawBackground(const BRegion& region)
{
    // A transparent view colour leaves the old pixels in place; with no bitmap either, there is
    // nothing to paint.
    bool fill = viewColor != B_TRANSPARENT_COLOR;
    if (!fill && viewBitmap == nullptr)
        return;
    ViewPainter painter(this);
    if (!painter.Ready())
        return;
    cairo_t* context = painter.Context();
    cairo_set_operator(context, CAIRO_OPERATOR_SOURCE);
    if (fill) {
        cairo_set_source_rgb(context, viewColor.red / 255.0, viewColor.green / 255.0, viewColor.blue / 255.0);
        painter.Paint(&region);
    }
    if (viewBitmap && viewBitmap->IsValid()) {
        BitmapHold hold(viewBitmap);
        cairo_surface_t* pixels = viewBitmap->SourceSurface();
        if (pixels == nullptr)
            return;
        bool tile = viewBitmapOptions & B_TILE_BITMAP;
        BRect source = viewBitmapSource.OffsetByCopy(-viewBitmap->Bounds().left, -viewBitmap->Bounds().top);
        PaintBitmap(context, pixels, source, viewBitmapDestination, tile);
        // A tiled pattern repeats without end, so the region to redraw is its limit. An untiled
        // bitmap is filled only within its destination, and the view colour painted before it
        // shows around it.
        if (tile)
            painter.Paint(&region);
        else {
            cairo_rectangle(context, viewBitmapDestination.left - 0.5, viewBitmapDestination.top - 0.5,
                viewBitmapDestination.Width() + 1, viewBitmapDestination.Height() + 1);
            painter.Fill();
        }
        cairo_surface_destroy(pixels);
    }
}
