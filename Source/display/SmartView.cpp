/*
 * Keeps an offscreen bitmap behind a view and sends drawing and state calls to both, so that the
 * two stay alike. Construction makes the bitmap before the origin, since the origin is placed as a
 * fraction of the bitmap's size. A resize refits at once or waits for the next pulse. When the
 * bitmap must change, ChangeBitmap copies the old picture across so that it stays put about the
 * world origin, scrolls by the same shift and then calls OriginMoved.
 */
#include "display/SmartView.h"

#include "platform/interface/Screen.h"
#include "platform/interface/controls/ScrollBar.h"
#include "platform/interface/controls/ScrollView.h"

#include <algorithm>
#include <cmath>

namespace {
// How much a bitmap that the view has outgrown grows beyond the view.
constexpr float GROW_WIDTH = 80;
constexpr float GROW_HEIGHT = 60;

// A rectangle's extent is one less than its pixel count: an extent of 639 covers 640 pixels.
float SizeOf(float extent)
{
    return extent + 1;
}
} // namespace

SmartView::SmartView(
    BRect frame, const char* name, uint32 resizingMode, uint32 flags, uint32 reallocFlags_, BPoint originFraction_)
    : BView(frame.OffsetToCopy(0, 0), name, resizingMode, flags)
    , originFraction(originFraction_)
    , reallocFlags(reallocFlags_)
{
    if (RefitWhen() == 0)
        reallocFlags |= REFIT_AT_PULSE;
    if (SizeRule() == 0)
        reallocFlags |= BITMAP_COVERS_VIEW << 16;
    AdoptBitmap(std::make_unique<BBitmap>(WantedBitmapRect(Frame()), B_RGB32, true));
    SetOriginFrac(originFraction);
}

SmartView::~SmartView() = default;

BRect SmartView::WantedBitmapRect(BRect viewFrame) const
{
    BRect rect = viewFrame.OffsetToCopy(0, 0);
    // The screen is joined with the view's frame, so a view larger than the screen is still
    // covered; without a valid screen the view's size alone counts.
    if (SizeRule() == BITMAP_COVERS_SCREEN) {
        BScreen screen;
        if (screen.IsValid())
            rect = rect | screen.Frame().OffsetToCopy(0, 0);
    }
    return rect;
}

void SmartView::AdoptBitmap(std::unique_ptr<BBitmap> fresh)
{
    bitmap = std::move(fresh);
    bitmapRect = bitmap->Bounds();
    // The bitmap owns this view once it is added, so replacing the bitmap deletes it, and a
    // pointer taken from BitmapView() does not outlive ChangeBitmap.
    bitmapView = new BView(bitmapRect, "Bitmap View", B_FOLLOW_NONE, Flags() & B_SUBPIXEL_PRECISE);
    bitmap->AddChild(bitmapView);
    bitmap->Lock();
    bitmapView->SetHighColor(HighColor());
    bitmapView->SetLowColor(LowColor());
    bitmapView->SetViewColor(ViewColor());
    // FillRect paints in the high colour, so the view colour is borrowed for the fill and the real
    // high colour is put back afterwards.
    bitmapView->SetHighColor(ViewColor());
    bitmapView->FillRect(bitmapRect);
    bitmapView->SetHighColor(HighColor());
    bitmapView->Sync();
    bitmap->Unlock();
}

void SmartView::SVBeginLineArray(long count)
{
    OnBoth(&BView::BeginLineArray, int32(count));
}

void SmartView::SVEndLineArray()
{
    OnBoth(&BView::EndLineArray);
}

void SmartView::SVFillRect(const BRect& rect, const pattern& p)
{
    OnBoth(&BView::FillRect, rect, p);
}

void SmartView::SVSync()
{
    Sync();
    SyncBitmapView();
}

void SmartView::SyncBitmapView()
{
    bitmapView->Sync();
}

void SmartView::SetHighColor(rgb_color color)
{
    OnBoth<rgb_color>(&BView::SetHighColor, color);
}

void SmartView::SetLowColor(rgb_color color)
{
    OnBoth<rgb_color>(&BView::SetLowColor, color);
}

void SmartView::SetViewColor(rgb_color color)
{
    // Not through OnBoth: the setter is virtual, and the view's own would call this again.
    BView::SetViewColor(color);
    bitmapView->SetViewColor(color);
}

void SmartView::SetPenSize(float size)
{
    OnBoth(&BView::SetPenSize, size);
}

void SmartView::SetDrawingMode(drawing_mode mode)
{
    OnBoth(&BView::SetDrawingMode, mode);
}

void SmartView::ConstrainClippingRegion(BRegion* region)
{
    OnBoth(&BView::ConstrainClippingRegion, region);
}

void SmartView::SetOrigin(BPoint where)
{
    // The fraction is taken from the rounded origin: 100.7 in a bitmap 400 pixels wide gives
    // origin 100 and fraction 0.25.
    origin = BPoint(std::floor(where.x), std::floor(where.y));
    originFraction = BPoint(origin.x / SizeOf(bitmapRect.Width()), origin.y / SizeOf(bitmapRect.Height()));
}

void SmartView::SetOriginFrac(BPoint fraction)
{
    originFraction = fraction;
    // The fraction is kept as given and only the origin is rounded (0.5 of 641 pixels gives 320),
    // so repeated bitmap changes do not add up rounding errors.
    origin = BPoint(
        std::floor(fraction.x * SizeOf(bitmapRect.Width())), std::floor(fraction.y * SizeOf(bitmapRect.Height())));
}

void SmartView::AttachedToWindow()
{
    BRect bounds = Bounds();
    // Centres the view on the bitmap: extents of 1023 and 399 scroll to 312.
    ScrollTo(
        std::floor((bitmapRect.Width() - bounds.Width()) / 2), std::floor((bitmapRect.Height() - bounds.Height()) / 2));
    AdjustScrollBars();
    SetViewBitmap(bitmap.get());
}

void SmartView::AdjustScrollBars()
{
    BRect bounds = Bounds();
    float bitmapSize[2] = { SizeOf(bitmapRect.Width()), SizeOf(bitmapRect.Height()) };
    float viewSize[2] = { SizeOf(bounds.Width()), SizeOf(bounds.Height()) };
    float scroll[2] = { bounds.left, bounds.top };
    auto* scrollView = dynamic_cast<BScrollView*>(Parent());
    for (int direction = 0; direction < 2; direction++) {
        float range = std::max(0.0f, bitmapSize[direction] - viewSize[direction]);
        scroll[direction] = std::clamp(scroll[direction], 0.0f, range);
        BScrollBar* bar = scrollView ? scrollView->ScrollBar(direction == 0 ? B_HORIZONTAL : B_VERTICAL) : nullptr;
        if (bar == nullptr)
            continue;
        // The bar is detached while its range changes, so that a value clamped to the new range
        // does not scroll the view halfway through.
        bar->SetTarget(nullptr);
        bar->SetRange(0, range);
        if (range == 0)
            bar->SetProportion(1);
        else {
            bar->SetProportion(viewSize[direction] / bitmapSize[direction]);
            // A large step moves about nine tenths of the view, leaving a strip in sight as
            // overlap.
            bar->SetSteps(1, (viewSize[direction] + 1) * 0.9f);
        }
        bar->SetTarget(this);
    }
    fitsInView = viewSize[0] >= bitmapSize[0] && viewSize[1] >= bitmapSize[1];
    // A view that grew past the bitmap's edge is pulled back: 300 pixels of view over 400 of
    // bitmap scroll no further than 100.
    if (scroll[0] != bounds.left || scroll[1] != bounds.top)
        ScrollTo(scroll[0], scroll[1]);
    BScrollBar::TargetScrolled(this);
}

void SmartView::FrameResized(float width, float height)
{
    if (RefitWhen() == REFIT_AT_ONCE) {
        Refit(width, height);
        return;
    }
    // Only the latest size is kept, so many resizes between two pulses cost one refit; the scroll
    // bars follow at once.
    pendingSize[0] = width;
    pendingSize[1] = height;
    resizePending = true;
    AdjustScrollBars();
}

void SmartView::Pulse()
{
    if (!resizePending)
        return;
    resizePending = false;
    Refit(pendingSize[0], pendingSize[1]);
}

void SmartView::Refit(float width, float height)
{
    BRect wanted = bitmapRect;
    // Each side is judged alone and never shrinks. A width of 700 over a bitmap extent of 639 asks
    // for 780, so growth up to there needs no new bitmap.
    if (width > bitmapRect.Width())
        wanted.right = width + GROW_WIDTH;
    if (height > bitmapRect.Height())
        wanted.bottom = height + GROW_HEIGHT;
    if (wanted != bitmapRect)
        ChangeBitmap(wanted, bitmap->ColorSpace());
    else
        AdjustScrollBars();
}

void SmartView::ScreenChanged(BRect screenFrame, color_space space)
{
    if (SizeRule() != BITMAP_COVERS_SCREEN)
        return;
    // Joining with the present rectangle keeps a smaller screen from cutting the picture off.
    BRect wanted = bitmapRect | screenFrame.OffsetToCopy(0, 0);
    if (wanted != bitmapRect || space != bitmap->ColorSpace())
        ChangeBitmap(wanted, space);
}

void SmartView::ChangeBitmap(BRect rect, color_space space)
{
    auto fresh = std::make_unique<BBitmap>(rect, space, true);
    // Without memory for a larger picture, the old one stays.
    if (!fresh->IsValid())
        return;
    // The old bitmap must live to the end of this method: it is copied from below, and it stays
    // the view's background until SetViewBitmap replaces it.
    std::unique_ptr<BBitmap> old = std::move(bitmap);
    BRect oldRect = bitmapRect;
    BPoint oldOrigin = origin;
    AdoptBitmap(std::move(fresh));
    SetOriginFrac(originFraction);
    // With fraction 0.5, growing from 640 to 800 pixels moves the origin from 320 to 400: the
    // picture is copied 80 pixels to the right and the view scrolls by the same 80.
    BPoint shift = origin - oldOrigin;
    bitmap->Lock();
    bitmapView->DrawBitmap(old.get(), oldRect, oldRect.OffsetByCopy(shift));
    bitmapView->Sync();
    bitmap->Unlock();
    SetViewBitmap(bitmap.get());
    BRect bounds = Bounds();
    ScrollTo(bounds.left + shift.x, bounds.top + shift.y);
    AdjustScrollBars();
    OriginMoved();
}
