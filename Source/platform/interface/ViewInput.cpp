/*
 * Connects a view with its window and host for keys, focus, the pointer and redrawing. Input calls
 * go to the window and do little or nothing without one. Invalidate turns view rectangles into
 * host areas to redraw, and DrawTree later draws a given host region, each view before its
 * children.
 */
#include "platform/interface/View.h"

#include "platform/app/Message.h"
#include "platform/interface/ViewHost.h"
#include "platform/interface/Window.h"

#include <cmath>

void BView::KeyDown(const char* bytes, int32 numBytes)
{
    // Only a lone Tab byte is handled, and it moves the focus.
    if (window == nullptr || numBytes != 1 || bytes[0] != B_TAB)
        return;
    // The modifiers stay 0 if there is no current message or it lacks the field.
    int32 modifiers = 0;
    if (BMessage* message = window->CurrentMessage())
        message->FindInt32("modifiers", &modifiers);
    window->NavigateFocus((uint32)modifiers);
}

void BView::MakeFocus(bool focus)
{
    if (window)
        window->SetFocus(this, focus);
}

bool BView::IsFocus() const
{
    return window && window->CurrentFocus() == this;
}

void BView::GetMouse(BPoint* location, uint32* buttons, bool checkMessageQueue)
{
    BPoint screen;
    uint32 pressed = 0;
    if (window)
        window->GetPointer(&screen, &pressed);
    if (location)
        *location = ConvertFromScreen(screen);
    if (buttons)
        *buttons = pressed;
}

status_t BView::SetMouseEventMask(uint32 mask, uint32 options)
{
    if (window == nullptr)
        return B_NO_INIT;
    eventMask = mask;
    window->EventMaskChanged(this);
    return B_OK;
}

void BView::Invalidate()
{
    Invalidate(Bounds());
}

void BView::Invalidate(BRect rect)
{
    if (host == nullptr || !rect.IsValid())
        return;
    BPoint origin = HostOrigin();
    // Parts outside the visible frame are dropped, so a hidden view invalidates nothing.
    BRect inHost = rect.OffsetByCopy(origin) & VisibleHostFrame();
    if (inHost.IsValid())
        host->InvalidateRegion(BRegion(inHost));
}

void BView::Invalidate(const BRegion* region)
{
    if (region == nullptr)
        return;
    for (int32 i = 0; i < region->CountRects(); i++)
        Invalidate(region->RectAt(i));
}

void BView::Flush() const
{
    if (host)
        host->FlushHost(false);
}

void BView::Sync() const
{
    if (host)
        host->FlushHost(true);
}

void BView::DrawTree(const BRegion& region)
{
    BRect visible = VisibleHostFrame();
    if (!visible.IsValid() || !region.Intersects(visible))
        return;
    // The pointer refers to the caller's region and limits DrawingRegion while this view draws.
    // Raising clipChanges makes the cached region take it into account.
    updateRegion = &region;
    clipChanges++;
    const BRegion& drawing = DrawingRegion();
    if (!drawing.IsEmpty()) {
        DrawBackground(region);
        if (flags & B_WILL_DRAW) {
            BPoint origin = HostOrigin();
            // Draw expects view coordinates, so the frame of the host region is shifted back by
            // the view's origin.
            BRect update = drawing.Frame().OffsetByCopy(-origin.x, -origin.y);
            Draw(update);
        }
    }
    // The limit is removed before the children draw, and clipChanges is raised again so that later
    // drawing does not reuse the region cut down for this update.
    updateRegion = nullptr;
    clipChanges++;
    // An index and a fresh size at each step keep the loop valid if drawing changes the list of
    // children.
    for (size_t i = 0; i < children.size(); i++)
        children[i]->DrawTree(region);
}
