/*
 * Routes a window's mouse and key messages to its views and keeps the view pointers this routing
 * depends on. HandleMouse finds the view for an event and sends it through DeliverMouse, first to
 * that view and then to the ones listening for pointer events; HandleKeyDown offers a key to the
 * tracking menu, the shortcuts, the default button and the focus view in that order. A hook may
 * change masks or detach views in mid-dispatch, so EventMaskChanged and ViewDetaching edit the
 * shared lists at once while the dispatch loops walk copies.
 */
#include "platform/interface/Window.h"

#include "platform/app/AppDefs.h"
#include "platform/app/Application.h"
#include "platform/app/Message.h"
#include "platform/interface/View.h"
#include "platform/server/WindowServer.h"

#include <algorithm>
#include <cctype>
#include <cstring>

namespace {

// Parents come before their children, and siblings in child order; NavigateFocus relies on this as
// the Tab order. A hidden view cuts off its whole subtree, whatever the flags of the views inside.
void CollectNavigable(BView* view, uint32 flag, std::vector<BView*>& out)
{
    if (view->IsHidden())
        return;
    if (view->Flags() & flag)
        out.push_back(view);
    for (int32 i = 0; i < view->CountChildren(); i++)
        CollectNavigable(view->ChildAt(i), flag, out);
}

// A view counts as within itself, and a null view is within nothing.
bool IsWithin(const BView* view, const BView* ancestor)
{
    for (; view; view = view->Parent())
        if (view == ancestor)
            return true;
    return false;
}

} // namespace

// Overwrites "where" in the message itself. One message may go to several views in turn, so
// callers pass the window point and each call converts it afresh.
void BWindow::DeliverMouse(BView* view, uint32 what, BPoint windowPoint, uint32 transit, BMessage* message)
{
    BPoint where = view->ConvertFromHost(windowPoint);
    // The view sees the point in its own coordinates, as its hooks do.
    message->ReplacePoint("where", where);
    switch (what) {
    case B_MOUSE_DOWN:
        view->MouseDown(where);
        break;
    case B_MOUSE_UP:
        view->MouseUp(where);
        break;
    default:
        view->MouseMoved(where, transit, nullptr);
        break;
    }
}

void BWindow::HandleMouse(BMessage* message)
{
    BPoint where;
    int32 buttons = 0;
    message->FindPoint("be:window_where", &where);
    message->FindInt32("buttons", &buttons);
    message->FindPoint("screen_where", &pointerScreen);
    pointerButtons = (uint32)buttons;
    BView* under = FindView(where);
    // A tracking menu stands in for whatever lies under the pointer. A press already under way is
    // handed to it too, so the release reaches the menu and not the view where the press began.
    if (menuTrackingView) {
        under = menuTrackingView;
        if (mouseDownView)
            mouseDownView = menuTrackingView;
    }
    switch (message->what) {
    case B_MOUSE_DOWN: {
        // Set before the hook runs, because EventMaskChanged reads mouseDownView to tell whether a
        // request lasts only until the release.
        mouseDownView = under;
        // Copied before the first delivery: a view that starts listening during its own MouseDown
        // is not in the copy, and one that stops listening fails the second lookup in the loop.
        std::vector<BView*> listeners = pointerViews;
        if (under)
            DeliverMouse(under, B_MOUSE_DOWN, where, 0, message);
        // Views that asked for every pointer event hear of presses outside them too: a menu
        // closes when the user clicks elsewhere.
        for (BView* view : listeners)
            if (view != under && std::find(pointerViews.begin(), pointerViews.end(), view) != pointerViews.end())
                DeliverMouse(view, B_MOUSE_DOWN, where, 0, message);
        break;
    }
    case B_MOUSE_MOVED: {
        BView* exited = nullptr;
        if (under != hoverView) {
            // Remembered so that the follower loop below does not send this view a second move,
            // B_OUTSIDE_VIEW after B_EXITED_VIEW.
            exited = hoverView;
            if (hoverView)
                DeliverMouse(hoverView, B_MOUSE_MOVED, where, B_EXITED_VIEW, message);
            hoverView = under;
            if (under)
                DeliverMouse(under, B_MOUSE_MOVED, where, B_ENTERED_VIEW, message);
        } else if (under) {
            DeliverMouse(under, B_MOUSE_MOVED, where, B_INSIDE_VIEW, message);
        }
        // The view being dragged in, and the views that asked for every pointer event, hear
        // of the pointer outside them too. A hook may detach views, so each is checked again.
        std::vector<BView*> followers = pointerViews;
        // The pressed view joins only while a button is down, and only if it is not listed
        // already, so it gets one move per event.
        if (buttons && mouseDownView && std::find(followers.begin(), followers.end(), mouseDownView) == followers.end())
            followers.push_back(mouseDownView);
        for (BView* view : followers) {
            // The pressed view may follow without being in pointerViews, so either place will do.
            // A view detached by an earlier hook is in neither, since ViewDetaching has removed it
            // from both.
            bool stillFollowing = view == mouseDownView
                || std::find(pointerViews.begin(), pointerViews.end(), view) != pointerViews.end();
            if (stillFollowing && view != under && view != exited)
                DeliverMouse(view, B_MOUSE_MOVED, where, B_OUTSIDE_VIEW, message);
        }
        break;
    }
    case B_MOUSE_UP: {
        // The release belongs to the view that took the press, even if the pointer has left it.
        // Without such a view, for instance after it was detached, the view under the pointer gets
        // it.
        BView* target = mouseDownView ? mouseDownView : under;
        std::vector<BView*> listeners = pointerViews;
        if (target)
            DeliverMouse(target, B_MOUSE_UP, where, 0, message);
        for (BView* view : listeners)
            if (view != target && std::find(pointerViews.begin(), pointerViews.end(), view) != pointerViews.end())
                DeliverMouse(view, B_MOUSE_UP, where, 0, message);
        // The press ends when no button is left down. With two held, the first release still
        // leaves mouseDownView and the temporary masks in place.
        if (buttons == 0) {
            mouseDownView = nullptr;
            // EventMaskChanged erases from this list, so the loop walks a copy. As mouseDownView
            // is already null, that method cannot put a view back on the list either.
            for (BView* view : std::vector<BView*>(pointerViewsUntilUp))
                view->SetMouseEventMask(0);
            pointerViewsUntilUp.clear();
        }
        break;
    }
    default:
        break;
    }
}

void BWindow::HandleKeyDown(BMessage* message)
{
    const char* bytes = nullptr;
    int32 modifiers = 0;
    if (message->FindString("bytes", &bytes) != B_OK || bytes == nullptr)
        return;
    message->FindInt32("modifiers", &modifiers);
    int32 length = (int32)std::strlen(bytes);
    // Comes first, so that shortcuts, the default button and the focus view get no keys while a
    // menu tracks.
    if (menuTrackingView) {
        menuTrackingView->KeyDown(bytes, length);
        return;
    }
    bool command = modifiers & B_COMMAND_KEY;
    // Tab is left out so that it can go on to the focus view or to NavigateFocus, where the
    // command key means a jump between groups.
    if (command && length == 1 && bytes[0] != B_TAB) {
        if (Shortcut* shortcut = FindShortcut((uint8)bytes[0], (uint32)modifiers)) {
            // A null target means the application. A target that has no looper gets nothing, but
            // the key still counts as used.
            BHandler* target = shortcut->target;
            // The time goes into a copy, so the stored message stays as it was for the next press.
            BMessage copy(*shortcut->message);
            copy.AddInt64("when", system_time());
            if (target == nullptr)
                be_app_messenger.SendMessage(&copy);
            else if (target->Looper())
                target->Looper()->PostMessage(&copy, target);
            return;
        }
        if (keyMenuBar) {
            MenusBeginning();
            // Lowercased so that the letter is the same with or without Shift, which the modifiers
            // still report. If no item takes the key, it goes on to the focus view.
            bool used = keyMenuBar->InvokeShortcut((uint32)std::tolower((uint8)bytes[0]), (uint32)modifiers);
            MenusEnded();
            if (used)
                return;
        }
    }
    // Enter reaches a visible default button ahead of the focus view, even when another button has
    // the focus.
    if (length == 1 && bytes[0] == B_ENTER && !command && defaultButton && !defaultButton->IsHidden()) {
        defaultButton->KeyDown(bytes, length);
        return;
    }
    // A focused view gets Tab like any other key; the window moves the focus itself only when no
    // view has it.
    if (focus)
        focus->KeyDown(bytes, length);
    else if (length == 1 && bytes[0] == B_TAB)
        NavigateFocus((uint32)modifiers);
}

void BWindow::SetFocus(BView* view, bool focused)
{
    if (view == nullptr || view->Window() != this)
        return;
    if (focused) {
        if (focus == view)
            return;
        // The focus changes hands before the old view is told. If its MakeFocus(false) comes back
        // here, the old view no longer matches focus and the new one stays.
        BView* old = focus;
        focus = view;
        SetPreferredHandler(view);
        if (old)
            old->MakeFocus(false);
    } else if (focus == view) {
        focus = nullptr;
        SetPreferredHandler(nullptr);
    }
}

// Tab moves to the next navigable view in the tree, Shift+Tab to the previous one; with
// Ctrl (or Alt) it jumps to the next group marked B_NAVIGABLE_JUMP instead.
void BWindow::NavigateFocus(uint32 modifiers)
{
    bool backwards = modifiers & B_SHIFT_KEY;
    bool jump = modifiers & (B_CONTROL_KEY | B_COMMAND_KEY | B_OPTION_KEY);
    std::vector<BView*> targets;
    CollectNavigable(TopView(), jump ? B_NAVIGABLE_JUMP : B_NAVIGABLE, targets);
    if (targets.empty())
        return;
    int32 count = (int32)targets.size();
    int32 current = -1;
    // For plain Tab the last match wins, which is the innermost target around the focus because
    // parents are listed first. For a jump the first match, the outermost group, is kept unless
    // the focus view is itself a target.
    for (int32 i = 0; i < count; i++)
        if (focus && IsWithin(focus, targets[(size_t)i]) && (!jump || current < 0 || focus == targets[(size_t)i]))
            current = i;
    // With 4 targets, forwards from 3 gives (3 + 1) % 4 = 0 and backwards from 0 gives (0 + 3) % 4
    // = 3. Adding count - 1 avoids a negative remainder.
    int32 next = current < 0 ? (backwards ? count - 1 : 0) : (current + (backwards ? count - 1 : 1)) % count;
    BView* chosen = targets[(size_t)next];
    if (jump) {
        // A group takes the focus at its first navigable view.
        std::vector<BView*> inside;
        CollectNavigable(chosen, B_NAVIGABLE, inside);
        if (!inside.empty())
            chosen = inside.front();
    }
    chosen->MakeFocus(true);
}

void BWindow::EventMaskChanged(BView* view)
{
    // Removed first in either case, so a repeated request leaves one entry and a cleared mask
    // leaves none.
    pointerViews.erase(std::remove(pointerViews.begin(), pointerViews.end(), view), pointerViews.end());
    pointerViewsUntilUp.erase(
        std::remove(pointerViewsUntilUp.begin(), pointerViewsUntilUp.end(), view), pointerViewsUntilUp.end());
    if (view->EventMask() & B_POINTER_EVENTS) {
        pointerViews.push_back(view);
        // A request made during a press is noted here as well, and HandleMouse takes it back when
        // the last button goes up.
        if (mouseDownView)
            pointerViewsUntilUp.push_back(view);
    }
    UpdatePointerCapture();
}

// The window keeps the pointer while a menu tracks or while any view asks for every pointer event.
void BWindow::UpdatePointerCapture()
{
    server->SetPointerCapture(serverId, menuTrackingView || !pointerViews.empty());
}

void BWindow::SetMenuTrackingView(BView* view)
{
    // Null passes this test and ends the tracking.
    if (view && view->Window() != this)
        return;
    menuTrackingView = view;
    UpdatePointerCapture();
}

void BWindow::ViewDetaching(BView* view)
{
    // Covers the view and its descendants. It climbs the Parent links, so the subtree must still
    // be linked when this runs. A shortcut target that is not a view casts to null and is
    // therefore kept.
    auto inside = [view](BView* other) { return other && IsWithin(other, view); };
    if (inside(focus)) {
        focus = nullptr;
        SetPreferredHandler(nullptr);
    }
    if (inside(mouseDownView))
        mouseDownView = nullptr;
    if (inside(hoverView))
        hoverView = nullptr;
    if (inside(defaultButton))
        defaultButton = nullptr;
    if (inside(keyMenuBar))
        keyMenuBar = nullptr;
    if (inside(menuTrackingView))
        SetMenuTrackingView(nullptr);
    // Shortcuts aimed at a view that leaves go with it.
    shortcuts.erase(std::remove_if(shortcuts.begin(), shortcuts.end(),
                        [&](const Shortcut& s) { return inside(dynamic_cast<BView*>(s.target)); }),
        shortcuts.end());
    size_t before = pointerViews.size();
    pointerViews.erase(std::remove_if(pointerViews.begin(), pointerViews.end(), inside), pointerViews.end());
    pointerViewsUntilUp.erase(
        std::remove_if(pointerViewsUntilUp.begin(), pointerViewsUntilUp.end(), inside), pointerViewsUntilUp.end());
    if (before != pointerViews.size())
        UpdatePointerCapture();
}
