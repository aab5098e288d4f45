/*
 * Places views in their parents, the host and the screen, and works out which pixels each may
 * draw. A view's frame is in its parent's coordinates and its scroll offset shifts its own;
 * conversions walk up the parent chain, adding both. Changes to frame, scrolling or visibility
 * raise the host's generation and invalidate the affected area. DrawingRegion caches its result
 * against that generation and the view's own clipChanges.
 */
#include "platform/interface/View.h"

#include "platform/interface/ViewHost.h"
#include "platform/interface/ViewState.h"
#include "platform/interface/Window.h"

#include <cmath>

BRect BView::Bounds() const
{
    return BRect(scroll.x, scroll.y, scroll.x + frame.Width(), scroll.y + frame.Height());
}

void BView::MoveTo(BPoint where)
{
    ChangeFrame(frame.OffsetToCopy(where));
}

void BView::MoveBy(float dx, float dy)
{
    ChangeFrame(frame.OffsetByCopy(dx, dy));
}

void BView::ResizeTo(float width, float height)
{
    // Negative sizes become 0, which still covers one pixel, as both edges belong to the frame.
    ChangeFrame(BRect(frame.left, frame.top, frame.left + std::max(0.0f, width), frame.top + std::max(0.0f, height)));
}

void BView::ResizeBy(float dw, float dh)
{
    ResizeTo(frame.Width() + dw, frame.Height() + dh);
}

void BView::ChangeFrame(BRect newFrame)
{
    if (newFrame == frame)
        return;
    BRect old = frame;
    // The old area must be invalidated before the frame changes, because VisibleHostFrame reads
    // the current frame. A top view has no parent to uncover.
    if (host && parent)
        host->InvalidateRegion(BRegion(VisibleHostFrame()));
    frame = newFrame;
    if (host) {
        host->BumpGeneration();
        Invalidate();
    }
    // Children receive the change in size, not the new size. Each may change its own frame in
    // turn, so the resize runs down the whole tree before this view's hooks are called.
    float dw = frame.Width() - old.Width(), dh = frame.Height() - old.Height();
    if (dw != 0 || dh != 0)
        for (BView* child : children)
            child->ParentResized(dw, dh);
    if (flags & B_FRAME_EVENTS) {
        if (frame.LeftTop() != old.LeftTop())
            FrameMoved(frame.LeftTop());
        if (dw != 0 || dh != 0)
            FrameResized(frame.Width(), frame.Height());
    }
}

void BView::ParentResized(float dw, float dh)
{
    BRect next = frame;
    // The low byte of the mode holds the horizontal rule and the next byte the vertical one. A
    // side without a matching case keeps its left or top position.
    switch (resizingMode & 0xff) {
    case B_FOLLOW_RIGHT & 0xff:
        next.OffsetBy(dw, 0);
        break;
    case B_FOLLOW_LEFT_RIGHT & 0xff:
        next.right += dw;
        break;
    case B_FOLLOW_H_CENTER & 0xff:
        // Rounding down keeps the move to whole pixels: a change of 5 moves the view by 2, one of
        // -5 by -3.
        next.OffsetBy(std::floor(dw / 2), 0);
        break;
    default:
        break;
    }
    switch ((resizingMode >> 8) & 0xff) {
    case B_FOLLOW_BOTTOM >> 8:
        next.OffsetBy(0, dh);
        break;
    case B_FOLLOW_TOP_BOTTOM >> 8:
        next.bottom += dh;
        break;
    case B_FOLLOW_V_CENTER >> 8:
        next.OffsetBy(0, std::floor(dh / 2));
        break;
    default:
        break;
    }
    ChangeFrame(next);
}

void BView::ScrollTo(BPoint where)
{
    if (where == scroll)
        return;
    scroll = where;
    if (host) {
        host->BumpGeneration();
        Invalidate();
    }
}

void BView::ScrollBy(float dh, float dv)
{
    ScrollTo(BPoint(scroll.x + dh, scroll.y + dv));
}

void BView::Show()
{
    // Hides are counted, so a view hidden twice appears only at the second Show.
    if (--hiddenCount == 0 && host) {
        host->BumpGeneration();
        Invalidate();
    }
}

void BView::Hide()
{
    // What the view covered is known only while it still shows.
    BRect covered = hiddenCount == 0 && host ? VisibleHostFrame() : BRect();
    // Only the first Hide changes what is seen. The window is told through ViewDetaching, although
    // the view stays in the tree.
    if (hiddenCount++ == 0 && host) {
        host->InvalidateRegion(BRegion(covered));
        host->BumpGeneration();
        if (window)
            window->ViewDetaching(this);
    }
}

bool BView::IsHidden() const
{
    for (const BView* view = this; view; view = view->parent)
        if (view->hiddenCount > 0)
            return true;
    return false;
}

BPoint BView::ConvertToParent(BPoint point) const
{
    // With a scroll of (0, 100) and a frame at (10, 20), the point (5, 120) becomes (15, 40) in
    // the parent.
    return point - scroll + frame.LeftTop();
}

BPoint BView::ConvertFromParent(BPoint point) const
{
    return point - frame.LeftTop() + scroll;
}

BRect BView::ConvertToParent(BRect rect) const
{
    return BRect(ConvertToParent(rect.LeftTop()), ConvertToParent(rect.RightBottom()));
}

BRect BView::ConvertFromParent(BRect rect) const
{
    return BRect(ConvertFromParent(rect.LeftTop()), ConvertFromParent(rect.RightBottom()));
}

BPoint BView::ConvertToHost(BPoint point) const
{
    for (const BView* view = this; view; view = view->parent)
        point = view->ConvertToParent(point);
    return point;
}

BPoint BView::ConvertFromHost(BPoint point) const
{
    // The conversion up the tree only shifts points, so subtracting the host position of the
    // view's (0, 0) undoes it.
    return point - ConvertToHost(BPoint(0, 0));
}

BPoint BView::ConvertToScreen(BPoint point) const
{
    point = ConvertToHost(point);
    // Without a window, host coordinates serve as screen coordinates.
    if (window)
        point += window->Frame().LeftTop();
    return point;
}

BPoint BView::ConvertFromScreen(BPoint point) const
{
    if (window)
        point -= window->Frame().LeftTop();
    return ConvertFromHost(point);
}

BRect BView::ConvertToScreen(BRect rect) const
{
    return BRect(ConvertToScreen(rect.LeftTop()), ConvertToScreen(rect.RightBottom()));
}

BRect BView::ConvertFromScreen(BRect rect) const
{
    return BRect(ConvertFromScreen(rect.LeftTop()), ConvertFromScreen(rect.RightBottom()));
}

BPoint BView::HostOrigin() const
{
    BPoint origin = ConvertToHost(BPoint(0, 0));
    // Rounding here places the view on whole pixels, and lets callers cast to int32 without
    // cutting 2.7 down to 2.
    return BPoint(std::round(origin.x), std::round(origin.y));
}

BRect BView::VisibleHostFrame() const
{
    // An invalid rectangle stands for nothing visible. As each view asks its parent, one hidden
    // ancestor makes the whole branch invisible.
    if (host == nullptr || hiddenCount > 0)
        return BRect();
    BPoint origin = HostOrigin();
    BRect visible = Bounds().OffsetByCopy(origin);
    if (parent) {
        BRect outer = parent->VisibleHostFrame();
        if (!outer.IsValid())
            return BRect();
        visible = visible & outer;
    } else {
        // The last pixel is at size - 1. Without a surface the sizes are 0, so the limit is -1 and
        // nothing is visible.
        visible = visible & BRect(0, 0, (float)host->PixelWidth() - 1, (float)host->PixelHeight() - 1);
    }
    return visible.IsValid() ? visible : BRect();
}

BView* BView::ViewAt(BPoint hostPoint)
{
    BRect visible = VisibleHostFrame();
    if (!visible.IsValid() || !BRegion(visible).Contains(hostPoint))
        return nullptr;
    // Later children lie on top, so they are asked first. The view itself answers only when no
    // child contains the point.
    for (auto it = children.rbegin(); it != children.rend(); ++it)
        if (BView* found = (*it)->ViewAt(hostPoint))
            return found;
    return this;
}

const BRegion& BView::DrawingRegion()
{
    // The view must have a host here. The returned reference is to the cached region, whose
    // content changes at the next rebuild.
    if (drawingRegionGeneration == host->Generation() && drawingRegionClipChanges == clipChanges)
        return drawingRegion;
    // The marks are set before the work, so that an empty result from the early return is cached
    // too.
    drawingRegionGeneration = host->Generation();
    drawingRegionClipChanges = clipChanges;
    drawingRegion.MakeEmpty();
    BRect visible = VisibleHostFrame();
    if (!visible.IsValid())
        return drawingRegion;
    drawingRegion.Set(visible);
    // Pixels under visible children are taken out, unless the view asks to draw over them.
    if (!(flags & B_DRAW_ON_CHILDREN))
        for (BView* child : children) {
            BRect covered = child->VisibleHostFrame();
            if (covered.IsValid())
                drawingRegion.Exclude(covered);
        }
    if (State().clip) {
        // A copy is shifted, since the stored clip must stay in view coordinates.
        BRegion clip = *State().clip;
        BPoint origin = HostOrigin();
        clip.OffsetBy((int32)origin.x, (int32)origin.y);
        drawingRegion.IntersectWith(&clip);
    }
    // Set only while DrawTree draws this view, and already in host coordinates.
    if (updateRegion)
        drawingRegion.IntersectWith(updateRegion);
    return drawingRegion;
}
