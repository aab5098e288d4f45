#pragma once

// Pixels in memory. B_RGB32 bitmaps may accept views, which then draw into the pixels under
// the bitmap's own lock; B_CMAP8 (the icons) and B_RGBA32 hold pixels only.

#include "platform/app/Archivable.h"
#include "platform/interface/InterfaceDefs.h"
#include "platform/interface/ViewHost.h"
#include "platform/support/Locker.h"
#include "platform/support/Rect.h"

#include <vector>

class BMessage;

class BBitmap : public BArchivable, public ViewHost {
public:
    BBitmap(BRect bounds, color_space space, bool acceptsViews = false, bool needContiguous = false);
    explicit BBitmap(BMessage* archive);
    ~BBitmap() override;

    // B_OK, B_BAD_VALUE for a size or colour space the bitmap cannot have, B_NO_MEMORY.
    status_t InitCheck() const { return status; }
    bool IsValid() const { return status == B_OK; }

    // Stores the bounds ("_frame"), the colour space ("_cspace"), the row length
    // ("_rowbytes") and the pixels ("_data").
    status_t Archive(BMessage* into, bool deep = true) const override;
    static BArchivable* Instantiate(BMessage* from);

    void* Bits() const;
    int32 BitsLength() const;
    int32 BytesPerRow() const { return bytesPerRow; }
    BRect Bounds() const { return bounds; }
    color_space ColorSpace() const { return space; }
    // Copies pixels in, from the start of the bits plus the offset; data in another colour
    // space than the bitmap's is converted where the kit knows how (B_RGB32 into B_CMAP8).
    void SetBits(const void* data, int32 length, int32 offset, color_space dataSpace);

    void AddChild(BView* view);
    bool RemoveChild(BView* view);
    int32 CountChildren() const;
    BView* ChildAt(int32 index) const;
    BView* FindView(const char* name) const;

    bool Lock() { return locker.Lock(); }
    void Unlock() { locker.Unlock(); }
    bool IsLocked() const { return locker.IsLocked(); }

    // For drawing the bitmap: a cairo surface of its pixels (a new reference that the caller
    // destroys), or null for an invalid bitmap.
    cairo_surface_t* SourceSurface() const;

private:
    // The size in pixels and the row length of a bitmap, or B_BAD_VALUE when there is none.
    static status_t Geometry(BRect bounds, color_space space, int32* width, int32* height, int32* bytesPerRow);
    void Init(BRect newBounds, color_space newSpace, bool acceptsViews);

    BLocker locker;
    BRect bounds;
    color_space space = B_NO_COLOR_SPACE;
    int32 width = 0;
    int32 height = 0;
    int32 bytesPerRow = 0;
    status_t status = B_NO_INIT;
    // Pixels that cairo does not hold (B_CMAP8 and B_RGBA32).
    std::vector<uint8> bytes;
};
