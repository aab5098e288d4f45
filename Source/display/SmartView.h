#pragma once

// A view whose background is an offscreen bitmap, drawn into at the same time as the view:
// what is drawn through the SV calls survives covering, scrolling and resizing, because
// the bitmap redraws it. The bitmap is usually larger than the view (as large as the
// screen), and the view scrolls over it.
//
// reallocFlags: byte 0 says when a resized view re-fits its bitmap (2: at the next pulse;
// 3: at once); byte 2 says how large the bitmap is (3: the main screen's frame joined with
// the view's; 4: the view's frame). Zero bytes count as 2 and 4.

#include "platform/interface/Bitmap.h"
#include "platform/interface/View.h"

#include <memory>
#include <utility>

inline constexpr uint32 REFIT_AT_PULSE = 2;
inline constexpr uint32 REFIT_AT_ONCE = 3;
inline constexpr uint32 BITMAP_COVERS_SCREEN = 3;
inline constexpr uint32 BITMAP_COVERS_VIEW = 4;

inline constexpr uint32 realloc_flags(uint32 refit, uint32 size)
{
    return refit | size << 16;
}

class SmartView : public BView {
public:
    SmartView(
        BRect frame, const char* name, uint32 resizingMode, uint32 flags, uint32 reallocFlags, BPoint originFraction);
    ~SmartView() override;

    // On the view and in the bitmap alike; the bitmap must be locked.
    void SVBeginLineArray(long count);
    void SVAddLine(const BPoint& from, const BPoint& to, rgb_color color)
    {
        AddLine(from, to, color);
        bitmapView->AddLine(from, to, color);
    }
    void SVEndLineArray();
    void SVFillRect(const BRect& rect, const pattern& p = B_SOLID_HIGH);
    void SVSync();
    void SyncBitmapView();

    // These set the view's state and the bitmap view's.
    using BView::SetHighColor;
    using BView::SetLowColor;
    using BView::SetViewColor;
    void SetHighColor(rgb_color color);
    void SetLowColor(rgb_color color);
    void SetViewColor(rgb_color color) override;
    void SetPenSize(float size);
    void SetDrawingMode(drawing_mode mode);
    void ConstrainClippingRegion(BRegion* region);

    // The world origin in view (and bitmap) coordinates, and where it sits as a fraction
    // of the bitmap's size.
    void SetOrigin(BPoint where);
    void SetOriginFrac(BPoint fraction);
    BPoint Origin() const { return origin; }
    BPoint OriginFrac() const { return originFraction; }
    BBitmap* Bitmap() const { return bitmap.get(); }
    BView* BitmapView() const { return bitmapView; }
    uint32 ReallocFlags() const { return reallocFlags; }

    void AttachedToWindow() override;
    void FrameResized(float width, float height) override;
    void Pulse() override;
    // The window's screen changed (the window passes it on).
    void ScreenChanged(BRect screenFrame, color_space space);

protected:
    // Replaces the bitmap by one of this rectangle and colour space, keeping the picture
    // where it was relative to the world origin and the part of it in view.
    void ChangeBitmap(BRect rect, color_space space);
    // The world origin has moved in view coordinates (the bitmap changed).
    virtual void OriginMoved() { }

private:
    // The same call on the view and on the bitmap's view; for plain setters only, as a
    // virtual one would reach this class's override again.
    template <typename... Params, typename... Args>
    void OnBoth(void (BView::*call)(Params...), Args&&... args)
    {
        (this->*call)(args...);
        (bitmapView->*call)(std::forward<Args>(args)...);
    }
    uint32 RefitWhen() const { return reallocFlags & 0xff; }
    uint32 SizeRule() const { return (reallocFlags >> 16) & 0xff; }
    BRect WantedBitmapRect(BRect viewFrame) const;
    // Makes the bitmap the background's, with a view drawing into it, filled with the
    // view colour.
    void AdoptBitmap(std::unique_ptr<BBitmap> fresh);
    void Refit(float width, float height);
    void AdjustScrollBars();

    std::unique_ptr<BBitmap> bitmap;
    BView* bitmapView = nullptr;
    BRect bitmapRect;
    BPoint originFraction;
    BPoint origin;
    uint32 reallocFlags;
    float pendingSize[2] = { 0, 0 };
    bool resizePending = false;
    bool fitsInView = false;
};
