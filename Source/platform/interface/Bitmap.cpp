/*
 * Holds pixels in one of two stores: a cairo image surface for B_RGB32, which views can draw into,
 * and the plain vector bytes for B_CMAP8 and B_RGBA32. Both constructors go through Init, which
 * lets Geometry judge the size and colour space before any memory is taken. The outcome stays in
 * status, and the pixel methods give null, zero or no effect unless it is B_OK. Code that touches
 * a surface's memory directly must flush cairo before and mark the surface dirty after writing.
 */
#include "platform/interface/Bitmap.h"

#include "platform/app/Message.h"
#include "platform/interface/View.h"

#include <cairo.h>

#include <cmath>
#include <cstring>

namespace {

// A bitmap's side and its pixel count are bounded, so that an archive cannot ask for
// more memory than a screen-sized picture needs many times over.
constexpr int32 MAX_SIDE = 32768;
// At four bytes a pixel this allows 268435456 bytes, so the int32 product in BitsLength cannot
// overflow.
constexpr int64 MAX_PIXELS = 64 * 1024 * 1024;

int32 BytesPerPixel(color_space space)
{
    return space == B_CMAP8 ? 1 : 4;
}

} // namespace

BBitmap::BBitmap(BRect bounds, color_space space, bool acceptsViews, bool needContiguous)
    : locker("bitmap")
{
    Init(bounds, space, acceptsViews);
}

BBitmap::BBitmap(BMessage* archive)
    : BArchivable(archive)
    , locker("bitmap")
{
    BRect frame;
    int32 cspace = 0;
    const void* data = nullptr;
    ssize_t size = 0;
    int32 rowBytes = 0;
    // The chain below stops at the first failure, and its order matters: Geometry needs the frame
    // and colour space found before it, and the last two tests need Geometry's results. The row
    // length must equal the one computed here because the pixels are copied as one block, padding
    // included.
    int32 w = 0, h = 0, expectedRow = 0;
    // The pixels must all be in the archive before any memory is taken for them.
    if (archive == nullptr || archive->FindRect("_frame", &frame) != B_OK
        || archive->FindInt32("_cspace", &cspace) != B_OK || archive->FindInt32("_rowbytes", &rowBytes) != B_OK
        || archive->FindData("_data", B_RAW_TYPE, &data, &size) != B_OK
        || Geometry(frame, (color_space)cspace, &w, &h, &expectedRow) != B_OK || rowBytes != expectedRow
        || size != (ssize_t)expectedRow * h) {
        status = B_BAD_VALUE;
        return;
    }
    // A bitmap made from an archive does not accept views.
    Init(frame, (color_space)cspace, false);
    if (status != B_OK)
        return;
    std::memcpy(Bits(), data, (size_t)size);
    // The pixels were written behind cairo's back, so it has to be told before it draws from them.
    if (Surface())
        cairo_surface_mark_dirty(Surface());
}

status_t BBitmap::Geometry(BRect bounds, color_space space, int32* width, int32* height, int32* bytesPerRow)
{
    // NaN and infinity are refused first, as they would make the arithmetic and the integer casts
    // below meaningless.
    if (!(std::isfinite(bounds.left) && std::isfinite(bounds.top) && std::isfinite(bounds.right)
            && std::isfinite(bounds.bottom) && bounds.IsValid()))
        return B_BAD_VALUE;
    // Both edges belong to the bitmap, and sizes round to the nearest pixel: edges 0 and 31 give
    // floor(31 + 1.5) = 32.
    double w = std::floor(bounds.right - bounds.left + 1.5), h = std::floor(bounds.bottom - bounds.top + 1.5);
    // The limits are tested on doubles, before the casts, and the product is taken in 64 bits.
    if (w < 1 || h < 1 || w > MAX_SIDE || h > MAX_SIDE || (int64)w * (int64)h > MAX_PIXELS)
        return B_BAD_VALUE;
    *width = (int32)w;
    *height = (int32)h;
    switch (space) {
    case B_RGB32:
        *bytesPerRow = cairo_format_stride_for_width(CAIRO_FORMAT_RGB24, *width);
        return B_OK;
    // Rows are padded to a multiple of four bytes: 30 pixels of B_CMAP8 take (30 + 3) & ~3 = 32
    // bytes, while 30 of B_RGBA32 take 120 with no padding.
    case B_RGBA32:
    case B_CMAP8:
        *bytesPerRow = (*width * BytesPerPixel(space) + 3) & ~3;
        return B_OK;
    default:
        return B_BAD_VALUE;
    }
}

void BBitmap::Init(BRect newBounds, color_space newSpace, bool acceptsViews)
{
    bounds = newBounds;
    space = newSpace;
    status = Geometry(bounds, space, &width, &height, &bytesPerRow);
    if (status != B_OK)
        return;
    if (space == B_RGB32) {
        cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_RGB24, width, height);
        if (cairo_surface_status(surface) != CAIRO_STATUS_SUCCESS) {
            // Cairo reports failure through an error surface rather than null, and that surface is
            // released like a good one.
            cairo_surface_destroy(surface);
            status = B_NO_MEMORY;
            return;
        }
        SetSurface(surface, true);
        bytesPerRow = cairo_image_surface_get_stride(surface);
    } else if (acceptsViews) {
        // Views draw only into 32-bit pixels without alpha.
        status = B_BAD_VALUE;
        return;
    } else {
        bytes.assign((size_t)bytesPerRow * (size_t)height, 0);
    }
    if (acceptsViews) {
        // The view covers the pixels counted from 0, 0, whatever origin the bitmap's own bounds
        // have.
        SetTopView(new BView(BRect(0, 0, (float)width - 1, (float)height - 1), "", B_FOLLOW_ALL, 0));
        TopView()->SetViewColor(B_TRANSPARENT_COLOR);
    }
}

BBitmap::~BBitmap()
{
    // The view tree is deleted under the lock. The guard ends with this body, before the locker
    // member is destroyed.
    BAutolock hold(locker);
    DeleteTopView();
}

// Each step runs only if those before it succeeded, so the first error is the one returned. An
// invalid bitmap stores nothing. The archive constructor reads these same fields back.
status_t BBitmap::Archive(BMessage* into, bool deep) const
{
    if (status != B_OK)
        return status;
    status_t result = BArchivable::Archive(into, deep);
    if (result == B_OK)
        result = into->AddRect("_frame", bounds);
    if (result == B_OK)
        result = into->AddInt32("_cspace", (int32)space);
    if (result == B_OK)
        result = into->AddInt32("_rowbytes", bytesPerRow);
    // Finishes any drawing cairo still holds back, so the stored pixels are up to date.
    if (Surface())
        cairo_surface_flush(Surface());
    if (result == B_OK)
        result = into->AddData("_data", B_RAW_TYPE, Bits(), BitsLength(), false);
    if (result == B_OK)
        result = into->AddString("class", "BBitmap");
    if (result == B_OK)
        into->what = 'ARCV';
    return result;
}

// The caller owns the result. An archive that fails the checks gives null, never an invalid
// bitmap.
BArchivable* BBitmap::Instantiate(BMessage* from)
{
    if (!validate_instantiation(from, "BBitmap"))
        return nullptr;
    BBitmap* bitmap = new BBitmap(from);
    if (bitmap->InitCheck() != B_OK) {
        delete bitmap;
        return nullptr;
    }
    return bitmap;
}

ORVANE_REGISTER_ARCHIVABLE(BBitmap)

void* BBitmap::Bits() const
{
    if (status != B_OK)
        return nullptr;
    if (Surface()) {
        // Pending drawing reaches memory before the caller looks at it. Writes made through this
        // pointer are noticed when SourceSurface marks the surface dirty.
        cairo_surface_flush(Surface());
        return Pixels();
    }
    return const_cast<uint8*>(bytes.data());
}

int32 BBitmap::BitsLength() const
{
    return status == B_OK ? bytesPerRow * height : 0;
}

// Does nothing for an invalid bitmap, missing data or an offset outside the bits. Pairs of colour
// spaces not handled below leave the pixels unchanged.
void BBitmap::SetBits(const void* data, int32 length, int32 offset, color_space dataSpace)
{
    if (status != B_OK || data == nullptr || length <= 0 || offset < 0 || offset >= BitsLength())
        return;
    uint8* bits = static_cast<uint8*>(Bits());
    const uint8* in = static_cast<const uint8*>(data);
    if (dataSpace == space) {
        // A plain byte copy, so the data must have the bitmap's row padding. It is cut at the end:
        // 100 bytes at offset 1000 of 1024 copy only 24.
        std::memcpy(bits + offset, in, (size_t)std::min(length, BitsLength() - offset));
    } else if (space == B_CMAP8 && (dataSpace == B_RGB32 || dataSpace == B_RGBA32)) {
        // Source pixels are packed: four bytes (blue, green, red, alpha) each.
        int32 pixels = length / 4;
        for (int32 i = 0; i < pixels; i++) {
            // Here the offset counts pixels without padding, not bytes. With width 30 and rows of
            // 32 bytes, pixel 31 is row 1, column 1, which is byte 33.
            int32 at = offset + i;
            int32 row = at / width, column = at % width;
            if (row >= height)
                break;
            const uint8* p = in + 4 * i;
            // The palette has no partial alpha, so a B_RGBA32 pixel with alpha below 128 becomes
            // the transparent index. For B_RGB32 the fourth byte is ignored.
            uint8 index
                = (dataSpace == B_RGBA32 && p[3] < 128) ? B_TRANSPARENT_MAGIC_CMAP8 : index_for_rgb(p[2], p[1], p[0]);
            bits[row * bytesPerRow + column] = index;
        }
    }
    if (Surface())
        cairo_surface_mark_dirty(Surface());
}

cairo_surface_t* BBitmap::SourceSurface() const
{
    if (status != B_OK)
        return nullptr;
    if (Surface()) {
        // Covers writes made through Bits() since the last drawing. This surface shares the
        // bitmap's pixels, while the converted one below is a separate copy that later changes do
        // not reach.
        cairo_surface_mark_dirty(Surface());
        return cairo_surface_reference(Surface());
    }
    cairo_surface_t* converted = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, width, height);
    if (cairo_surface_status(converted) != CAIRO_STATUS_SUCCESS) {
        cairo_surface_destroy(converted);
        return nullptr;
    }
    cairo_surface_flush(converted);
    uint8* out = cairo_image_surface_get_data(converted);
    int32 outStride = cairo_image_surface_get_stride(converted);
    const color_map* map = system_colors();
    for (int32 y = 0; y < height; y++) {
        uint32* target = reinterpret_cast<uint32*>(out + y * outStride);
        const uint8* row = bytes.data() + (size_t)y * (size_t)bytesPerRow;
        for (int32 x = 0; x < width; x++) {
            uint32 a, r, g, b;
            if (space == B_CMAP8) {
                rgb_color c = map->color_list[row[x]];
                // The transparent index gets alpha 0, which also turns its colours to 0 in the
                // multiplication below.
                a = row[x] == B_TRANSPARENT_MAGIC_CMAP8 ? 0 : 255;
                r = c.red, g = c.green, b = c.blue;
            } else {
                const uint8* p = row + 4 * x;
                b = p[0], g = p[1], r = p[2], a = p[3];
            }
            // Cairo's ARGB32 wants colours already multiplied by alpha: red 200 at alpha 128 is
            // stored as 200 * 128 / 255 = 100.
            target[x] = (a << 24) | ((r * a / 255) << 16) | ((g * a / 255) << 8) | (b * a / 255);
        }
    }
    cairo_surface_mark_dirty(converted);
    return converted;
}

// Without a top view, as in a bitmap that does not accept views, the view is not added and stays
// with the caller.
void BBitmap::AddChild(BView* view)
{
    if (TopView())
        TopView()->AddChild(view);
}

bool BBitmap::RemoveChild(BView* view)
{
    return TopView() ? TopView()->RemoveChild(view) : false;
}

int32 BBitmap::CountChildren() const
{
    return TopView() ? TopView()->CountChildren() : 0;
}

BView* BBitmap::ChildAt(int32 index) const
{
    return TopView() ? TopView()->ChildAt(index) : nullptr;
}

// The search starts at the children, so the bitmap's internal top view is not itself a result.
BView* BBitmap::FindView(const char* name) const
{
    for (int32 i = 0; i < CountChildren(); i++)
        if (BView* found = ChildAt(i)->FindView(name))
            return found;
    return nullptr;
}
