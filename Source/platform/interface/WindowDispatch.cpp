/*
 * Dispatches a window's messages and carries its drawing to the server. Two regions hold the
 * pending work: invalid is what must be redrawn, dirty is what was drawn but not yet presented.
 * UpdateIfNeeded draws the first and adds it to the second, and FlushHost presents the second, so
 * they run in that order when the outermost dispatch ends. The updatePosted and flushPosted flags
 * keep repeated requests from filling the queue with messages.
 */
#include "platform/interface/Window.h"

#include "platform/app/AppDefs.h"
#include "platform/app/Message.h"
#include "platform/interface/PulseTimer.h"
#include "platform/interface/TextLayout.h"
#include "platform/interface/View.h"
#include "platform/server/WindowServer.h"

#include <cstring>

namespace {

// Regions are kept to a few rectangles; past that their frame stands for them.
constexpr int32 MAX_REGION_RECTS = 32;

// Collapsing to the frame may add pixels that nobody named but loses none, so the cost is extra
// drawing, not stale pixels.
void Accumulate(BRegion& into, const BRegion& more)
{
    into.Include(&more);
    if (into.CountRects() > MAX_REGION_RECTS)
        into.Set(into.Frame());
}

// A view without the flag is still descended into, since its children may have it.
void PulseTree(BView* view)
{
    if (view->Flags() & B_PULSE_NEEDED)
        view->Pulse();
    for (int32 i = 0; i < view->CountChildren(); i++)
        PulseTree(view->ChildAt(i));
}

void ActivateTree(BView* view, bool active)
{
    view->WindowActivated(active);
    for (int32 i = 0; i < view->CountChildren(); i++)
        ActivateTree(view->ChildAt(i), active);
}

} // namespace

void BWindow::DispatchMessage(BMessage* message, BHandler* handler)
{
    // Each window thread loads its own font map before it draws its first text.
    thread_local bool fontsWarm = false;
    if (!fontsWarm) {
        TextLayout::WarmThread();
        fontsWarm = true;
    }
    // Counts nested dispatches, so that only the outermost one redraws and flushes.
    dispatchDepth++;
    switch (message->what) {
    case B_MOUSE_DOWN:
    case B_MOUSE_MOVED:
    case B_MOUSE_UP:
        HandleMouse(message);
        break;
    case B_KEY_DOWN:
        HandleKeyDown(message);
        break;
    case B_KEY_UP: {
        const char* bytes = nullptr;
        if (focus && message->FindString("bytes", &bytes) == B_OK)
            focus->KeyUp(bytes, (int32)std::strlen(bytes));
        break;
    }
    case B_WINDOW_ACTIVATED:
    case B_WINDOW_MOVED:
    case B_WINDOW_RESIZED:
    case B_SCREEN_CHANGED:
        HandleWindowEvent(message);
        break;
    case B_MOUSE_WHEEL_CHANGED:
        // The wheel turns what is under the pointer; a view that does not take it passes it
        // to its parent.
        if (BView* view = FindView(ConvertFromScreen(pointerScreen)))
            view->MessageReceived(message);
        else
            BLooper::DispatchMessage(message, handler);
        break;
    case B_PULSE:
        if (pulse)
            pulse->Handled();
        PulseTree(TopView());
        break;
    case B_WINDOW_UPDATE_:
        // The redraw itself happens at the end of this dispatch. Clearing the flag first lets an
        // invalidation made during that redraw post a new message.
        updatePosted = false;
        break;
    case B_WINDOW_FLUSH_:
        flushPosted = false;
        break;
    case B_WINDOW_SYNC_: {
        // Redrawing comes first, so that "idle" is not false merely because of damage that was
        // waiting for this dispatch to end.
        UpdateIfNeeded();
        BMessage reply(B_REPLY);
        reply.AddBool("idle", CountQueuedMessages() == 0 && invalid.IsEmpty());
        message->SendReply(&reply);
        break;
    }
    default:
        BLooper::DispatchMessage(message, handler);
        break;
    }
    if (--dispatchDepth == 0) {
        UpdateIfNeeded();
        Flush();
    }
}

void BWindow::MessageReceived(BMessage* message)
{
    BLooper::MessageReceived(message);
}

void BWindow::HandleWindowEvent(BMessage* message)
{
    // Tells two kinds of move and resize message apart. When it is false the frame has yet to
    // change, and ApplyFrame is told not to report back to the server; when true the frame was
    // already changed and only the hook is due.
    bool applied = false;
    message->FindBool("be:applied", &applied);
    switch (message->what) {
    case B_WINDOW_ACTIVATED: {
        bool nowActive = false;
        // A repeat of the current state ends here, so the hooks run only on a change.
        if (message->FindBool("active", &nowActive) != B_OK || nowActive == active)
            return;
        active = nowActive;
        WindowActivated(active);
        ActivateTree(TopView(), active);
        break;
    }
    case B_WINDOW_MOVED: {
        BPoint where;
        if (message->FindPoint("where", &where) != B_OK)
            return;
        if (!applied) {
            if (where == frame.LeftTop())
                return;
            ApplyFrame(frame.OffsetToCopy(where), false);
            return;
        }
        // With moves to (10, 10) and then (20, 20) already applied, the first notice no longer
        // matches the frame and is skipped.
        if (where == frame.LeftTop())
            FrameMoved(where);
        break;
    }
    case B_WINDOW_RESIZED: {
        float width = 0, height = 0;
        if (message->FindFloat("width", &width) != B_OK || message->FindFloat("height", &height) != B_OK)
            return;
        if (!applied) {
            if (width == frame.Width() && height == frame.Height())
                return;
            ApplyFrame(BRect(frame.left, frame.top, frame.left + width, frame.top + height), false);
            return;
        }
        // A notice overtaken by a later resize is passed over; the later one follows.
        if (width == frame.Width() && height == frame.Height())
            FrameResized(width, height);
        break;
    }
    case B_SCREEN_CHANGED: {
        BRect screenFrame;
        int32 mode = B_RGB32;
        message->FindRect("frame", &screenFrame);
        message->FindInt32("mode", &mode);
        ScreenChanged(screenFrame, (color_space)mode);
        break;
    }
    default:
        break;
    }
}

void BWindow::UpdateIfNeeded()
{
    if (invalid.IsEmpty())
        return;
    // Copied and emptied before drawing, so that whatever a view invalidates while it draws stays
    // for the next update instead of being wiped.
    BRegion region = invalid;
    invalid.MakeEmpty();
    TopView()->DrawTree(region);
    Accumulate(dirty, region);
}

void BWindow::Flush() const
{
    const_cast<BWindow*>(this)->FlushHost(false);
}

void BWindow::Sync() const
{
    const_cast<BWindow*>(this)->FlushHost(true);
}

void BWindow::FlushHost(bool wait)
{
    if (!dirty.IsEmpty()) {
        server->Present(serverId, Pixels(), BytesPerRow(), PixelWidth(), PixelHeight(), dirty);
        dirty.MakeEmpty();
    }
    // Waits even when nothing was dirty, as an earlier Present may still be under way.
    if (wait)
        server->Sync(serverId);
}

void BWindow::PixelsChanged(const clipping_rect& rect)
{
    BRegion more;
    more.Include(rect);
    Accumulate(dirty, more);
    // Drawing by another thread reaches the screen when the window next gets to it, even
    // if that thread does not flush. A thread that holds the lock is asked only when it lets
    // go: one that flushes first (a display's drawing thread, every batch) then wakes nobody.
    if (find_thread(nullptr) != Thread() && !IsLocked())
        PostFlush();
}

// Completes PixelsChanged, which posts nothing while the lock is held. If the thread has flushed,
// dirty is empty and no message is sent; the window's own thread flushes at the end of its
// dispatch.
void BWindow::WillUnlock()
{
    if (!dirty.IsEmpty() && find_thread(nullptr) != Thread())
        PostFlush();
}

void BWindow::PostFlush()
{
    // The exchange returns the old value, so only the first caller posts. A failed post must reset
    // the flag, or later requests would take a flush to be on its way.
    if (!flushPosted.exchange(true) && PostMessage(B_WINDOW_FLUSH_) != B_OK)
        flushPosted = false;
}

void BWindow::InvalidateRegion(const BRegion& region)
{
    // Added before the message is posted, so the update finds it; ten calls ahead of the next
    // update message cost one post.
    Accumulate(invalid, region);
    if (!updatePosted.exchange(true))
        if (PostMessage(B_WINDOW_UPDATE_) != B_OK)
            updatePosted = false;
}
