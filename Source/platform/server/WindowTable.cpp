/*
 * Keeps the stack of windows with their pixels, and turns input into messages. A backend reports
 * mouse and key events; the table updates its pointer, press, click and focus state, picks the
 * window concerned and posts to its messenger, while CopyIn takes in what windows draw. Public
 * methods take the mutex, and those ending in Locked expect it to be held already, because it is
 * not recursive. In the state that names a window, 0 stands for none.
 */
#include "platform/server/WindowTable.h"

#include "platform/app/AppDefs.h"

#include <algorithm>
#include <cmath>
#include <cstring>

namespace {
// In microseconds, as are the event times it is compared with.
constexpr bigtime_t DOUBLE_CLICK_TIME = 500000;
constexpr float DOUBLE_CLICK_DISTANCE = 4;
// A window's pending region is kept to a few rectangles; beyond that its frame serves.
constexpr int32 MAX_PENDING_RECTS = 16;
} // namespace

int32 WindowTable::Add(const ServerWindowSpec& spec, const BMessenger& target)
{
    std::lock_guard<std::mutex> hold(lock);
    auto window = std::make_shared<ServerWindow>();
    // Ids count up from 1 and a removed window's id is not handed out again, so a stale id finds
    // nothing rather than another window.
    window->id = nextId++;
    window->target = target;
    window->spec = spec;
    stack.push_back(window);
    return window->id;
}

int32 WindowTable::Count()
{
    std::lock_guard<std::mutex> hold(lock);
    return (int32)stack.size();
}

void WindowTable::Remove(int32 id)
{
    std::lock_guard<std::mutex> hold(lock);
    stack.erase(std::remove_if(stack.begin(), stack.end(), [id](auto& w) { return w->id == id; }), stack.end());
    // Forget the window in the input state too: MouseEvent prefers capture and pressed to the
    // window under the pointer, so a leftover id would swallow mouse input. No other window
    // becomes active instead, and keys go nowhere until one does.
    if (active == id)
        active = 0;
    if (capture == id)
        capture = 0;
    if (pressed == id)
        pressed = 0;
    if (hover == id)
        hover = 0;
}

// Id 0 matches no window, so callers can pass "none" and simply test the result.
std::shared_ptr<ServerWindow> WindowTable::FindLocked(int32 id) const
{
    for (auto& window : stack)
        if (window->id == id)
            return window;
    return nullptr;
}

std::shared_ptr<ServerWindow> WindowTable::Find(int32 id)
{
    std::lock_guard<std::mutex> hold(lock);
    return FindLocked(id);
}

std::vector<std::shared_ptr<ServerWindow>> WindowTable::Stack()
{
    std::lock_guard<std::mutex> hold(lock);
    // The list is a copy but the windows are shared: they outlive a Remove, yet reading their
    // changing fields still needs Mutex().
    return stack;
}

void WindowTable::RaiseLocked(int32 id)
{
    auto at = std::find_if(stack.begin(), stack.end(), [id](auto& w) { return w->id == id; });
    if (at == stack.end())
        return;
    // Keep the window alive through the erase, and look for its place only afterwards, since
    // erasing invalidates iterators. With A, B and pop-up P from bottom to top, raising A gives B,
    // A, P.
    auto window = *at;
    stack.erase(at);
    // Ordinary windows go below the pop-ups.
    auto place = stack.end();
    if (!window->IsPopup())
        place = std::find_if(stack.begin(), stack.end(), [](auto& w) { return w->IsPopup(); });
    stack.insert(place, window);
}

void WindowTable::Raise(int32 id)
{
    std::lock_guard<std::mutex> hold(lock);
    RaiseLocked(id);
}

void WindowTable::CopyIn(
    int32 id, const uint8* bits, int32 bytesPerRow, int32 width, int32 height, const BRegion& dirty)
{
    std::lock_guard<std::mutex> hold(lock);
    auto window = FindLocked(id);
    if (!window || width <= 0 || height <= 0)
        return;
    BRegion copy = dirty;
    // A new size changes the row length, so the old pixels and pending rectangles no longer fit.
    // Start again and copy the whole window, whatever the caller marked as dirty.
    if (window->width != width || window->height != height) {
        window->pixels.assign((size_t)width * (size_t)height, 0);
        window->width = width;
        window->height = height;
        copy.Set(BRect(0, 0, (float)width - 1, (float)height - 1));
        window->pending.MakeEmpty();
    }
    BRegion bounds(BRect(0, 0, (float)width - 1, (float)height - 1));
    // Clipping to the window keeps the row copies below inside both buffers.
    copy.IntersectWith(&bounds);
    for (int32 i = 0; i < copy.CountRects(); i++) {
        const clipping_rect& r = copy.ClippingRectAt(i);
        // Rectangle edges are inclusive: left 2 and right 5 make 4 pixels, or 16 bytes.
        size_t count = (size_t)(r.right - r.left + 1) * 4;
        for (int32 y = r.top; y <= r.bottom; y++)
            std::memcpy(&window->pixels[(size_t)y * (size_t)width + (size_t)r.left],
                bits + (size_t)y * (size_t)bytesPerRow + (size_t)r.left * 4, count);
    }
    window->pending.Include(&copy);
    if (window->pending.CountRects() > MAX_PENDING_RECTS)
        window->pending.Set(window->pending.Frame());
}

int32 WindowTable::WindowAtLocked(BPoint screen) const
{
    // The stack runs bottom to top, so search it backwards to meet the topmost window first.
    for (auto it = stack.rbegin(); it != stack.rend(); ++it) {
        const ServerWindow& w = **it;
        BRect frame = w.spec.frame;
        // The extent is that of the presented pixels, with the far edge left out: a window at left
        // 10 and 100 pixels wide is hit from 10 up to, but not including, 110.
        if (w.visible && screen.x >= frame.left && screen.x < frame.left + w.width && screen.y >= frame.top
            && screen.y < frame.top + w.height)
            return w.id;
        // Before the first CopyIn there is no presented size, so the requested frame decides.
        if (w.visible && w.width == 0 && frame.Contains(screen))
            return w.id;
    }
    return 0;
}

int32 WindowTable::WindowAt(BPoint screen)
{
    std::lock_guard<std::mutex> hold(lock);
    return WindowAtLocked(screen);
}

void WindowTable::PostMouse(const ServerWindow& window, uint32 what, BPoint screen, uint32 pressedButtons,
    uint32 modifiers, bigtime_t when, int32 clicks)
{
    BMessage message(what);
    // A pointer at (130, 75) over a window at (100, 50) gives (30, 25). Values can be negative or
    // beyond the window when it is captured or still pressed.
    BPoint local = screen - window.spec.frame.LeftTop();
    message.AddInt64("when", when);
    message.AddPoint("screen_where", screen);
    message.AddPoint("be:window_where", local);
    message.AddPoint("where", local);
    message.AddInt32("buttons", (int32)pressedButtons);
    message.AddInt32("modifiers", (int32)modifiers);
    if (what == B_MOUSE_DOWN)
        message.AddInt32("clicks", clicks);
    window.target.SendMessage(&message, static_cast<BHandler*>(nullptr), 0);
}

void WindowTable::MouseEvent(uint32 what, BPoint screen, uint32 newButtons, uint32 modifiers, bigtime_t when)
{
    std::lock_guard<std::mutex> hold(lock);
    pointer = screen;
    buttons = newButtons;
    int32 clicks = 1;
    if (what == B_MOUSE_DOWN) {
        bool near = std::fabs(screen.x - lastPressAt.x) <= DOUBLE_CLICK_DISTANCE
            && std::fabs(screen.y - lastPressAt.y) <= DOUBLE_CLICK_DISTANCE;
        // Each press is compared with the one before it, not with the first, so three presses in
        // place 0.3 s apart count 1, 2, 3 although 0.6 s pass in all. A different set of buttons
        // starts again at 1.
        clickCount = (near && when - lastPressTime <= DOUBLE_CLICK_TIME && newButtons == lastPressButtons)
            ? clickCount + 1
            : 1;
        clicks = clickCount;
        lastPressTime = when;
        lastPressAt = screen;
        lastPressButtons = newButtons;
    }
    // Capture wins, then the window where the press began, so a drag keeps reporting to it outside
    // its frame; only then does the position decide.
    int32 target = capture ? capture : pressed;
    if (target == 0)
        target = WindowAtLocked(screen);
    if (what == B_MOUSE_DOWN && pressed == 0)
        pressed = target;
    // Cleared after the target was chosen, so the last release still reaches the window that got
    // the press. While another button is down, the press goes on.
    if (what == B_MOUSE_UP && newButtons == 0)
        pressed = 0;
    // The window the pointer left hears of it once, so that its views see the exit.
    if (what == B_MOUSE_MOVED && hover != target && hover != 0) {
        if (auto left = FindLocked(hover))
            PostMouse(*left, B_MOUSE_MOVED, screen, newButtons, modifiers, when, 0);
    }
    if (what == B_MOUSE_MOVED)
        hover = target;
    // Over the bare desktop the target is 0 and the event ends here, with the state above already
    // up to date.
    auto window = FindLocked(target);
    if (!window)
        return;
    // Pop-ups and B_AVOID_FOCUS windows get the press without being raised or activated. For
    // others activation is posted first, so the window hears of it before the press.
    if (what == B_MOUSE_DOWN && activateOnPress && !window->IsPopup() && !(window->spec.flags & B_AVOID_FOCUS)) {
        RaiseLocked(target);
        if (active != target)
            SetActiveLocked(target);
    }
    PostMouse(*window, what, screen, newButtons, modifiers, when, clicks);
}

void WindowTable::KeyEvent(uint32 what, const std::string& bytes, int32 key, uint32 modifiers, bigtime_t when)
{
    std::lock_guard<std::mutex> hold(lock);
    auto window = FindLocked(active);
    if (!window)
        return;
    BMessage message(what);
    message.AddInt64("when", when);
    message.AddString("bytes", bytes.c_str());
    message.AddInt8("byte", bytes.empty() ? (int8)0 : (int8)bytes[0]);
    message.AddInt32("key", key);
    // Only a single byte has a raw_char: "a" gives 97, a two-byte UTF-8 character gives 0. Going
    // through uint8 keeps bytes above 127 from turning negative.
    message.AddInt32("raw_char", bytes.size() == 1 ? (int32)(uint8)bytes[0] : 0);
    message.AddInt32("modifiers", (int32)modifiers);
    window->target.SendMessage(&message, static_cast<BHandler*>(nullptr), 0);
}

void WindowTable::SetActiveLocked(int32 id)
{
    if (id == active)
        return;
    // The old window is told before the new one, so the two never both believe they have the
    // keyboard on account of the posting order. Passing 0 only deactivates.
    if (auto old = FindLocked(active)) {
        BMessage message(B_WINDOW_ACTIVATED);
        message.AddBool("active", false);
        old->target.SendMessage(&message, static_cast<BHandler*>(nullptr), 0);
    }
    active = id;
    if (auto now = FindLocked(active)) {
        BMessage message(B_WINDOW_ACTIVATED);
        message.AddBool("active", true);
        now->target.SendMessage(&message, static_cast<BHandler*>(nullptr), 0);
    }
}

void WindowTable::SetActive(int32 id)
{
    std::lock_guard<std::mutex> hold(lock);
    SetActiveLocked(id);
}

int32 WindowTable::Active()
{
    std::lock_guard<std::mutex> hold(lock);
    return active;
}

void WindowTable::SetCapture(int32 id, bool on)
{
    std::lock_guard<std::mutex> hold(lock);
    if (on)
        capture = id;
    else if (capture == id)
        capture = 0;
}

void WindowTable::Pointer(BPoint* screen, uint32* pressedButtons)
{
    std::lock_guard<std::mutex> hold(lock);
    if (screen)
        *screen = pointer;
    if (pressedButtons)
        *pressedButtons = buttons;
}

status_t WindowTable::PostTo(int32 id, BMessage* message)
{
    std::lock_guard<std::mutex> hold(lock);
    auto window = FindLocked(id);
    if (!window)
        return B_BAD_VALUE;
    return window->target.SendMessage(message, static_cast<BHandler*>(nullptr), 0);
}
