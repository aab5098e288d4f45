/*
 * Keeps SDL's windows, events, screens and clipboard on one thread, the one inside RunLoop, while
 * other threads hand it closures through Queue or leave pixels in the window table. Each turn of
 * the loop posts SDL's events as messages through the table, then runs the queued commands, copies
 * pending pixels to the window surfaces and answers waiting Syncs. The table has its own mutex;
 * lock guards the command queue, the sync counters and the screen list. lock may be held while the
 * table's mutex is taken, never the other way round. SDL starts on the first command or the first
 * question about screens or the clipboard.
 */
#include "platform/server/sdl/SdlServer.h"

#include "platform/app/AppDefs.h"
#include "platform/app/Application.h"
#include "platform/server/WindowTable.h"
#include "platform/server/sdl/SdlInput.h"
#include "platform/server/sdl/X11Errors.h"

#include <SDL.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstring>
#include <deque>
#include <functional>
#include <map>
#include <mutex>
#include <thread>

namespace {

// How long a caller waits for the server's thread before it gives up.
constexpr auto START_WAIT = std::chrono::seconds(3);
// Bounds Sync, which then returns B_TIMED_OUT, and ClipboardText, which then returns an empty
// string.
constexpr auto REPLY_WAIT = std::chrono::seconds(2);

// Both the server and the application's main loop: the thread that enters Run becomes the server's
// thread. Calls from elsewhere must not touch natives, ids or placing; they change the table at
// once where they can and queue the SDL part.
class SdlServer : public WindowServer, public ApplicationMainLoop {
public:
    ~SdlServer() override;

    int32 CreateWindow(const ServerWindowSpec& spec, const BMessenger& target) override;
    void DeleteWindow(int32 id) override;
    void SetVisible(int32 id, bool visible) override;
    void SetTitle(int32 id, const char* title) override;
    void SetFrame(int32 id, BRect frame) override;
    void SetSizeLimits(int32 id, float minWidth, float maxWidth, float minHeight, float maxHeight) override;
    void Activate(int32 id) override;
    void SetPointerCapture(int32 id, bool capture) override { table.SetCapture(id, capture); }
    void Present(
        int32 id, const uint8* bits, int32 bytesPerRow, int32 width, int32 height, const BRegion& dirty) override;
    status_t Sync(int32 id) override;
    void GetPointer(BPoint* screenWhere, uint32* buttons) override { table.Pointer(screenWhere, buttons); }
    int32 CountScreens() override;
    BRect ScreenFrame(int32 index) override;
    void SetClipboardText(const std::string& text) override;
    std::string ClipboardText() override;
    ApplicationMainLoop* MainLoop() override { return this; }

    void Run(BApplication* app) override { RunLoop(); }
    void Stop() override;
    void RunLoop();

private:
    // Queues a command for the server's thread and wakes it.
    void Queue(std::function<void()> command);
    // Queues a command on the native window of an ID, which is dropped should the window
    // be gone by the time it runs.
    void QueueOnNative(int32 id, std::function<void(SDL_Window*)> command);
    void Wake();
    bool OnServerThread() const { return std::this_thread::get_id() == serverThread; }
    // Waits until SDL has started (or failed to); false when it is not there.
    bool WaitStarted();
    void Serve();
    void PresentPending();
    void ReadScreens();
    void HandleEvent(const SDL_Event& event);
    void HandleWindowEvent(const SDL_WindowEvent& event);
    void WindowClosed(int32 id, ServerWindow& window);
    void WindowMoved(int32 id, ServerWindow& window, BPoint where);
    bool UndoPlacing(int32 id, BPoint where);
    void WindowResized(int32 id, ServerWindow& window, int32 width, int32 height);
    void WindowExposed(ServerWindow& window);
    void WindowFocusGained(int32 id, ServerWindow& window);
    void WindowFocusLost(int32 id);
    void WindowDisplayChanged(int32 id, int index);
    int32 IdOf(uint32 sdlWindow) const;
    BPoint ScreenPoint(uint32 sdlWindow, int32 x, int32 y);

    // False because the window manager activates a pressed window here; the table learns of it
    // from SDL's focus events.
    WindowTable table { false };
    std::mutex lock;
    // One condition serves waiters with different predicates (work needed, SDL started, sync
    // served, clipboard read), so it is signalled with notify_all.
    std::condition_variable changed;
    std::deque<std::function<void()>> commands;
    std::thread::id serverThread;
    // Set by the first command or by WaitStarted and not cleared again, so a loop that is run a
    // second time starts without waiting.
    bool needed = false;
    bool started = false;
    bool failed = false;
    bool stopping = false;
    // A Sync takes the next number as its token and waits until syncServed reaches it.
    uint64 syncRequested = 0;
    uint64 syncServed = 0;
    std::vector<BRect> screens;
    // True while a wake-up event is on its way, so a burst of Present calls does not fill SDL's
    // queue.
    std::atomic<bool> wakePending { false };
    uint32 wakeEvent = 0;
    // Only the server's thread touches these.
    std::map<int32, SDL_Window*> natives;
    // From SDL's window ID to the table's, the reverse of natives; the two are filled and emptied
    // together.
    std::map<uint32, int32> ids;
    // Where the content of each window just shown belongs, until its first move.
    std::map<int32, BPoint> placing;
};

SdlServer::~SdlServer()
{
    Stop();
}

// Commands run later, in the order queued and without the lock, so they must capture by value
// whatever could be gone by then.
void SdlServer::Queue(std::function<void()> command)
{
    {
        std::lock_guard<std::mutex> hold(lock);
        commands.push_back(std::move(command));
        needed = true;
    }
    // The notification reaches a loop still waiting for its first work; Wake reaches one already
    // waiting inside SDL.
    changed.notify_all();
    Wake();
}

void SdlServer::QueueOnNative(int32 id, std::function<void(SDL_Window*)> command)
{
    Queue([this, id, command = std::move(command)] {
        // The lookup belongs here, on the server's thread, which owns natives. A call made right
        // after CreateWindow still finds its window, since the creating command was queued first.
        auto found = natives.find(id);
        if (found != natives.end())
            command(found->second);
    });
}

void SdlServer::Wake()
{
    {
        // SDL is not called under the lock: pushing may flush to the X server, and Xlib
        // ends the process from here when the display is gone.
        std::lock_guard<std::mutex> hold(lock);
        // Before the start there is no event type to push, and nothing is lost: the loop's first
        // pass takes whatever has been queued.
        if (!started || failed)
            return;
    }
    if (wakePending.exchange(true))
        return;
    SDL_Event event = {};
    // The event carries nothing and HandleEvent ignores it; its arrival alone ends the loop's
    // wait.
    event.type = wakeEvent;
    // SDL's queue is bounded: a push that fails is made up for by the loop's time-out.
    if (SDL_PushEvent(&event) != 1)
        wakePending = false;
}

bool SdlServer::WaitStarted()
{
    // The server's thread cannot wait for itself, so it answers from the present state.
    if (OnServerThread())
        return started && !failed;
    std::unique_lock<std::mutex> hold(lock);
    // Lets a mere question about the screens start SDL when no command has been queued.
    needed = true;
    changed.notify_all();
    // Stop ends the wait too. A time-out or a stop before the start gives false, and the callers
    // then use their fallback.
    changed.wait_for(hold, START_WAIT, [this] { return started || failed || stopping; });
    return started && !failed;
}

// Only asks: it returns without waiting for the loop, which still runs the commands already queued
// before it ends.
void SdlServer::Stop()
{
    {
        std::lock_guard<std::mutex> hold(lock);
        stopping = true;
    }
    changed.notify_all();
    Wake();
}

// Blocks its thread until Stop. It waits for work, starts SDL, tells the waiting callers how that
// went, and then alternates between events and Serve.
void SdlServer::RunLoop()
{
    {
        std::unique_lock<std::mutex> hold(lock);
        serverThread = std::this_thread::get_id();
        stopping = false;
        // SDL starts only once something needs the display.
        changed.wait(hold, [this] { return needed || stopping; });
        // Stopped before anything needed the display: SDL is never started.
        if (stopping)
            return;
    }
    // Presenting through the window surface without GL is the fast path under X; SDL's own
    // capture of a drag stays on, as the window table routes the drag by screen position.
    SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
    // Otherwise SDL sends SDL_QUIT when its last window is closed, which HandleEvent would turn
    // into a request for the whole application to quit.
    SDL_SetHint(SDL_HINT_QUIT_ON_LAST_WINDOW_CLOSE, "0");
    // The click that brings a window to the front is also delivered to it as a click.
    SDL_SetHint(SDL_HINT_MOUSE_FOCUS_CLICKTHROUGH, "1");
    // Keeps SDL from asking the window manager to switch off compositing for these windows.
    SDL_SetHint(SDL_HINT_VIDEO_X11_NET_WM_BYPASS_COMPOSITOR, "0");
    bool ok = SDL_Init(SDL_INIT_VIDEO) == 0;
    if (ok) {
        if (std::strcmp(SDL_GetCurrentVideoDriver(), "x11") == 0)
            install_x11_error_handler();
        // The event type and the screen list must be ready before started is set: from then on
        // other threads use both.
        wakeEvent = SDL_RegisterEvents(1);
        ReadScreens();
        // Printable characters reach the windows through SDL_TEXTINPUT, which SDL sends only while
        // text input is on.
        SDL_StartTextInput();
    }
    {
        std::lock_guard<std::mutex> hold(lock);
        started = ok;
        failed = !ok;
    }
    changed.notify_all();
    if (!ok) {
        debugger(("the window server could not start SDL: " + std::string(SDL_GetError())).c_str());
        // Without SDL the thread stays here until Stop, and the callers' fallbacks apply: one
        // screen of 1024 by 768, an empty clipboard, and a Sync that returns at once.
        std::unique_lock<std::mutex> hold(lock);
        commands.clear();
        changed.wait(hold, [this] { return stopping; });
        return;
    }
    for (;;) {
        SDL_Event event;
        // The 50 ms limit is the longest a command or new pixels wait if their wake-up could not
        // be pushed. All events at hand are handled before the pass, so a burst of them costs one
        // Serve.
        if (SDL_WaitEventTimeout(&event, 50)) {
            do
                HandleEvent(event);
            while (SDL_PollEvent(&event));
        }
        // Cleared before Serve, not after: work that arrives once Serve has taken its batch then
        // pushes a fresh event. Cleared afterwards, that work would find the flag still set and
        // sit until the time-out.
        wakePending = false;
        Serve();
        std::lock_guard<std::mutex> hold(lock);
        // Commands queued before the stop, such as the deletion of a window, still run.
        if (stopping && commands.empty())
            break;
    }
    for (auto& [id, native] : natives)
        SDL_DestroyWindow(native);
    natives.clear();
    ids.clear();
    // SDL stays initialised: quitting would bring back Xlib's fatal error handler just as
    // the wake-ups to the windows destroyed here fail. The process is ending anyway, and
    // a restarted loop finds SDL ready.
    std::lock_guard<std::mutex> hold(lock);
    started = false;
    // Releases every Sync still waiting; a waiting ClipboardText is released by started turning
    // false.
    syncServed = syncRequested;
    changed.notify_all();
}

// One pass: the queued commands, then every window's new pixels, then the syncs asked
// for before the pass are answered.
void SdlServer::Serve()
{
    // The batch is swapped out so that commands run without the lock. They may take it themselves,
    // as the clipboard read does, and whatever is queued meanwhile falls to the next pass.
    std::deque<std::function<void()>> batch;
    uint64 answering;
    {
        std::lock_guard<std::mutex> hold(lock);
        batch.swap(commands);
        // Read in the same hold as the swap, so an answered Sync covers every command queued
        // before it. If the count is 7 here and an eighth Sync arrives during presenting,
        // syncServed becomes 7 and the eighth waits for the next pass, since its pixels may have
        // missed this one.
        answering = syncRequested;
    }
    for (auto& command : batch)
        command();
    PresentPending();
    {
        std::lock_guard<std::mutex> hold(lock);
        syncServed = answering;
    }
    changed.notify_all();
}

// Copies each window's pending region from the table's pixels to SDL's window surface. A window
// without a surface keeps its region for a later pass.
void SdlServer::PresentPending()
{
    for (auto& [id, native] : natives) {
        // The table forgets a window at once in DeleteWindow, while its native window lives until
        // the queued command runs.
        auto window = table.Find(id);
        if (!window)
            continue;
        // Asked for on every pass because a resize makes the earlier surface invalid.
        SDL_Surface* surface = SDL_GetWindowSurface(native);
        if (surface == nullptr)
            continue;
        // Held through the copy so that a Present on another thread cannot replace the pixels or
        // the region halfway.
        std::lock_guard<std::mutex> hold(table.Mutex());
        if (window->pending.IsEmpty() || window->width == 0)
            continue;
        // After a resize the surface and the last presented pixels differ in size until the window
        // redraws, so only the part common to both is copied. With pixels 400 wide and a surface
        // 300 wide, the right edge is 299. What is cut off here is dropped from the region, and
        // WindowResized marks everything pending again.
        BRegion visible(BRect(
            0, 0, (float)std::min(window->width, surface->w) - 1, (float)std::min(window->height, surface->h) - 1));
        window->pending.IntersectWith(&visible);
        std::vector<SDL_Rect> rects;
        // The presented bytes are blue, green, red, unused, which read as a little-endian number
        // is 0xRRGGBB. A surface with the same layout takes whole rows; any other is converted
        // pixel by pixel.
        bool plain = surface->format->BytesPerPixel == 4 && surface->format->Rmask == 0xff0000
            && surface->format->Gmask == 0xff00 && surface->format->Bmask == 0xff;
        SDL_LockSurface(surface);
        for (int32 i = 0; i < window->pending.CountRects(); i++) {
            const clipping_rect& r = window->pending.ClippingRectAt(i);
            for (int32 y = r.top; y <= r.bottom; y++) {
                // The source steps by the window's width in pixels, the surface by its pitch in
                // bytes, which may include padding.
                const uint32* from = &window->pixels[(size_t)y * (size_t)window->width + (size_t)r.left];
                uint32* to
                    = reinterpret_cast<uint32*>(static_cast<uint8*>(surface->pixels) + y * surface->pitch) + r.left;
                if (plain) {
                    std::copy_n(from, r.right - r.left + 1, to);
                } else {
                    for (int32 x = 0; x <= r.right - r.left; x++)
                        to[x] = SDL_MapRGB(
                            surface->format, (uint8)(from[x] >> 16), (uint8)(from[x] >> 8), (uint8)from[x]);
                }
            }
            // Clipping rectangles include their last row and column, while SDL wants sizes: left
            // 10 and right 19 give a width of 10.
            rects.push_back({ r.left, r.top, r.right - r.left + 1, r.bottom - r.top + 1 });
        }
        SDL_UnlockSurface(surface);
        window->pending.MakeEmpty();
        SDL_UpdateWindowSurfaceRects(native, rects.data(), (int)rects.size());
    }
}

// Runs on the server's thread, at the start and whenever SDL reports a display change. SDL is
// asked first, and the lock is taken only to swap in the result.
void SdlServer::ReadScreens()
{
    std::vector<BRect> found;
    int count = SDL_GetNumVideoDisplays();
    for (int i = 0; i < count; i++) {
        SDL_Rect bounds;
        // BRect edges are inclusive: a screen 1920 wide at x 0 ends at 1919, and a neighbour on
        // its right begins at 1920.
        if (SDL_GetDisplayBounds(i, &bounds) == 0)
            found.push_back(BRect(
                (float)bounds.x, (float)bounds.y, (float)(bounds.x + bounds.w - 1), (float)(bounds.y + bounds.h - 1)));
    }
    // Screen 0 exists even when SDL reports none or fails, so ScreenOf's default answer names a
    // real entry.
    if (found.empty())
        found.push_back(BRect(0, 0, 1023, 767));
    std::lock_guard<std::mutex> hold(lock);
    screens = found;
}

// The fallback of one screen matches ScreenFrame, which then describes index 0 alone.
int32 SdlServer::CountScreens()
{
    if (!WaitStarted())
        return 1;
    std::lock_guard<std::mutex> hold(lock);
    return (int32)screens.size();
}

BRect SdlServer::ScreenFrame(int32 index)
{
    if (!WaitStarted())
        return index == 0 ? BRect(0, 0, 1023, 767) : BRect();
    std::lock_guard<std::mutex> hold(lock);
    // An index from an earlier CountScreens can be out of range by now, as the screens may have
    // changed in between.
    if (index < 0 || index >= (int32)screens.size())
        return BRect();
    return screens[(size_t)index];
}

// The ID is valid at once, before the native window exists. If SDL cannot make that window, the
// table keeps its entry and later commands for the native window are dropped.
int32 SdlServer::CreateWindow(const ServerWindowSpec& spec, const BMessenger& target)
{
    int32 id = table.Add(spec, target);
    Queue([this, id, spec] {
        // Windows start hidden; SetVisible shows them.
        uint32 flags = SDL_WINDOW_HIDDEN;
        bool popup = spec.feel == B_POPUP_WINDOW_FEEL;
        if (popup)
            flags |= SDL_WINDOW_POPUP_MENU | SDL_WINDOW_BORDERLESS | SDL_WINDOW_SKIP_TASKBAR;
        else if (spec.look == B_NO_BORDER_WINDOW_LOOK || spec.look == B_BORDERED_WINDOW_LOOK)
            flags |= SDL_WINDOW_BORDERLESS;
        // A pop-up is never resizable, whatever its flags say.
        if (!popup && !(spec.flags & B_NOT_RESIZABLE))
            flags |= SDL_WINDOW_RESIZABLE;
        if (spec.look == B_FLOATING_WINDOW_LOOK)
            flags |= SDL_WINDOW_UTILITY;
        // The frame counts its last pixel in, hence the added one: a frame from 0 to 299 makes a
        // window 300 wide.
        SDL_Window* native = SDL_CreateWindow(spec.title.c_str(), (int)spec.frame.left, (int)spec.frame.top,
            spec.frame.IntegerWidth() + 1, spec.frame.IntegerHeight() + 1, flags);
        if (native == nullptr) {
            debugger(("the window server could not make a window: " + std::string(SDL_GetError())).c_str());
            return;
        }
        natives[id] = native;
        ids[SDL_GetWindowID(native)] = id;
    });
    return id;
}

// The table entry goes first, so events that SDL still reports for the window find no entry and
// are dropped.
void SdlServer::DeleteWindow(int32 id)
{
    table.Remove(id);
    Queue([this, id] {
        auto found = natives.find(id);
        if (found == natives.end())
            return;
        // SDL's ID has to be read while the native window still exists.
        ids.erase(SDL_GetWindowID(found->second));
        placing.erase(id);
        SDL_DestroyWindow(found->second);
        natives.erase(found);
    });
}

void SdlServer::SetVisible(int32 id, bool visible)
{
    BPoint place;
    if (auto window = table.Find(id)) {
        std::lock_guard<std::mutex> hold(table.Mutex());
        window->visible = visible;
        // The place asked for is captured now, because move events can overwrite the table's frame
        // before UndoPlacing needs it.
        place = window->spec.frame.LeftTop();
        // A window shown again has to be painted whole from the pixels the table kept.
        if (visible)
            window->pending.Set(BRect(0, 0, (float)window->width - 1, (float)window->height - 1));
    }
    if (visible)
        table.Raise(id);
    QueueOnNative(id, [this, id, visible, place](SDL_Window* native) {
        if (visible) {
            // Noted on every showing and used up by the first move event that follows.
            placing[id] = place;
            SDL_ShowWindow(native);
            SDL_RaiseWindow(native);
        } else {
            SDL_HideWindow(native);
        }
    });
}

void SdlServer::SetTitle(int32 id, const char* title)
{
    // Copied because the caller's text may be gone when the command runs; null gives an empty
    // title.
    std::string text = title ? title : "";
    QueueOnNative(id, [text](SDL_Window* native) { SDL_SetWindowTitle(native, text.c_str()); });
}

void SdlServer::SetFrame(int32 id, BRect frame)
{
    // The table's frame changes at once, so it is already right for a caller that looks before SDL
    // has acted; SDL's own move and resize events update it again later.
    if (auto window = table.Find(id)) {
        std::lock_guard<std::mutex> hold(table.Mutex());
        window->spec.frame = frame;
    }
    QueueOnNative(id, [frame](SDL_Window* native) {
        SDL_SetWindowPosition(native, (int)frame.left, (int)frame.top);
        SDL_SetWindowSize(native, frame.IntegerWidth() + 1, frame.IntegerHeight() + 1);
    });
}

void SdlServer::SetSizeLimits(int32 id, float minWidth, float maxWidth, float minHeight, float maxHeight)
{
    QueueOnNative(id, [minWidth, maxWidth, minHeight, maxHeight](SDL_Window* native) {
        // Limits are given like BRect widths, one less than the pixel count: 99 becomes 100.
        // Clamping before the conversion keeps a huge "no limit" value within an int, and SDL
        // accepts only sizes above zero.
        auto side = [](float v) { return (int)std::clamp(v + 1, 1.0f, 16384.0f); };
        SDL_SetWindowMinimumSize(native, side(minWidth), side(minHeight));
        SDL_SetWindowMaximumSize(native, side(maxWidth), side(maxHeight));
    });
}

// Raises the window in the table at once; the keyboard follows only when SDL reports that the
// focus was gained.
void SdlServer::Activate(int32 id)
{
    table.Raise(id);
    QueueOnNative(id, [](SDL_Window* native) {
        SDL_RaiseWindow(native);
        SDL_SetWindowInputFocus(native);
    });
}

// Returns once the pixels are copied; they reach the surface in the next PresentPending.
void SdlServer::Present(int32 id, const uint8* bits, int32 bytesPerRow, int32 width, int32 height, const BRegion& dirty)
{
    table.CopyIn(id, bits, bytesPerRow, width, height, dirty);
    Wake();
}

// One pass presents every window, so the ID plays no part in the wait.
status_t SdlServer::Sync(int32 id)
{
    // Waiting here would block the very thread that has to answer, so the pass is made directly.
    if (OnServerThread()) {
        Serve();
        return B_OK;
    }
    std::unique_lock<std::mutex> hold(lock);
    if (!started || failed)
        return B_OK;
    uint64 token = ++syncRequested;
    // Wake takes the same lock, which is not recursive.
    hold.unlock();
    Wake();
    hold.lock();
    // A loop that ends also releases the caller, since no further pass will come.
    if (!changed.wait_for(hold, REPLY_WAIT, [&] { return syncServed >= token || !started; }))
        return B_TIMED_OUT;
    return B_OK;
}

void SdlServer::SetClipboardText(const std::string& text)
{
    Queue([text] { SDL_SetClipboardText(text.c_str()); });
}

std::string SdlServer::ClipboardText()
{
    // SDL hands over an allocated string, which is copied and then freed with SDL's own function.
    auto read = [] {
        char* text = SDL_GetClipboardText();
        std::string result = text ? text : "";
        SDL_free(text);
        return result;
    };
    if (OnServerThread())
        return read();
    if (!WaitStarted())
        return std::string();
    // Shared with the command rather than kept on the stack: after a time-out this call returns,
    // and the command may still run and write to both.
    auto result = std::make_shared<std::string>();
    auto done = std::make_shared<bool>(false);
    Queue([this, read, result, done] {
        *result = read();
        // The text is complete before done is set under the lock, so a caller that sees done may
        // read it.
        std::lock_guard<std::mutex> hold(lock);
        *done = true;
        changed.notify_all();
    });
    std::unique_lock<std::mutex> hold(lock);
    changed.wait_for(hold, REPLY_WAIT, [&] { return *done || !started; });
    return *done ? *result : std::string();
}

// 0 stands for no window, as the table's IDs are positive.
int32 SdlServer::IdOf(uint32 sdlWindow) const
{
    auto found = ids.find(sdlWindow);
    return found == ids.end() ? 0 : found->second;
}

// SDL reports positions relative to the window's content: with the window at (200, 100), the point
// (15, 20) becomes (215, 120). For an unknown window the position is passed on unchanged.
BPoint SdlServer::ScreenPoint(uint32 sdlWindow, int32 x, int32 y)
{
    int32 id = IdOf(sdlWindow);
    auto native = natives.find(id);
    int left = 0, top = 0;
    if (native != natives.end())
        SDL_GetWindowPosition(native->second, &left, &top);
    return BPoint((float)(left + x), (float)(top + y));
}

void SdlServer::HandleWindowEvent(const SDL_WindowEvent& event)
{
    int32 id = IdOf(event.windowID);
    // The shared pointer keeps the entry alive for the handlers below, even if another thread
    // deletes the window meanwhile.
    auto window = table.Find(id);
    if (!window)
        return;
    switch (event.event) {
    case SDL_WINDOWEVENT_CLOSE:
        WindowClosed(id, *window);
        break;
    case SDL_WINDOWEVENT_MOVED:
        if (!UndoPlacing(id, BPoint((float)event.data1, (float)event.data2)))
            WindowMoved(id, *window, BPoint((float)event.data1, (float)event.data2));
        break;
    // SDL sends this for changes made through SetFrame as well as for those made by the user, so
    // both take the same path.
    case SDL_WINDOWEVENT_SIZE_CHANGED:
        WindowResized(id, *window, event.data1, event.data2);
        break;
    case SDL_WINDOWEVENT_EXPOSED:
        WindowExposed(*window);
        break;
    case SDL_WINDOWEVENT_FOCUS_GAINED:
        WindowFocusGained(id, *window);
        break;
    case SDL_WINDOWEVENT_FOCUS_LOST:
        WindowFocusLost(id);
        break;
    case SDL_WINDOWEVENT_DISPLAY_CHANGED:
        WindowDisplayChanged(id, event.data1);
        break;
    default:
        break;
    }
}

// The window manager may offer to close any window; one made not closable stays.
void SdlServer::WindowClosed(int32 id, ServerWindow& window)
{
    if (window.spec.flags & B_NOT_CLOSABLE)
        return;
    // Only a request: the native window stays until DeleteWindow is called.
    BMessage quit(B_QUIT_REQUESTED);
    table.PostTo(id, &quit);
}

// A window manager puts the frame of a window it maps where the window's content was asked
// to be, and the content lands below the title bar. That is the first move of a window
// just shown: once the frame's size is known, the content goes back to its place, and
// the window never hears of the detour.
bool SdlServer::UndoPlacing(int32 id, BPoint where)
{
    auto found = placing.find(id);
    if (found == placing.end())
        return false;
    BPoint place = found->second;
    // Forgotten whatever the outcome, so later moves are reported as ordinary ones.
    placing.erase(found);
    auto native = natives.find(id);
    int top = 0, left = 0, bottom = 0, right = 0;
    // With a place of (100, 100) and borders of 4 on the left and 24 on top, a move to (104, 124)
    // is the detour and is undone. Any other position, or a window without borders, counts as a
    // real move.
    if (native == natives.end() || SDL_GetWindowBordersSize(native->second, &top, &left, &bottom, &right) != 0
        || (top == 0 && left == 0) || where != place + BPoint((float)left, (float)top))
        return false;
    SDL_SetWindowPosition(native->second, (int)place.x, (int)place.y);
    return true;
}

void SdlServer::WindowMoved(int32 id, ServerWindow& window, BPoint where)
{
    {
        // The table is updated before the message goes out, so the window finds the new frame when
        // it handles it. The mutex is released first because PostTo takes it itself.
        std::lock_guard<std::mutex> hold(table.Mutex());
        window.spec.frame.OffsetTo(where);
    }
    BMessage moved(B_WINDOW_MOVED);
    moved.AddPoint("where", where);
    table.PostTo(id, &moved);
}

void SdlServer::WindowResized(int32 id, ServerWindow& window, int32 width, int32 height)
{
    {
        std::lock_guard<std::mutex> hold(table.Mutex());
        BRect& frame = window.spec.frame;
        // SDL gives a pixel count and the kit an inclusive extent: 640 pixels make right equal
        // left plus 639, and the message carries 639.
        frame.right = frame.left + (float)width - 1;
        frame.bottom = frame.top + (float)height - 1;
        // The old pixels are shown again on the new surface until the window presents at its new
        // size.
        window.pending.Set(BRect(0, 0, (float)window.width - 1, (float)window.height - 1));
    }
    BMessage resized(B_WINDOW_RESIZED);
    resized.AddFloat("width", (float)width - 1);
    resized.AddFloat("height", (float)height - 1);
    table.PostTo(id, &resized);
}

void SdlServer::WindowExposed(ServerWindow& window)
{
    // The kept pixels repaint the window without asking it to draw. With nothing presented yet,
    // PresentPending skips it for its zero width.
    std::lock_guard<std::mutex> hold(table.Mutex());
    window.pending.Set(BRect(0, 0, (float)window.width - 1, (float)window.height - 1));
}

// X gives the focus to a pop-up menu as it maps it; the keyboard stays with the window
// whose menu it is, since the window table sends the keys to the active window.
void SdlServer::WindowFocusGained(int32 id, ServerWindow& window)
{
    if (!window.IsPopup())
        table.SetActive(id);
}

void SdlServer::WindowFocusLost(int32 id)
{
    bool menuShown = false;
    {
        // Stack takes the mutex itself, so it is called before the mutex is held here.
        auto stack = table.Stack();
        std::lock_guard<std::mutex> hold(table.Mutex());
        menuShown = std::any_of(stack.begin(), stack.end(), [](auto& w) { return w->visible && w->IsPopup(); });
    }
    // While a menu is shown its window keeps the keyboard. The comparison covers a loss reported
    // after another window has gained the focus: that window must stay active.
    if (!menuShown && table.Active() == id)
        table.SetActive(0);
}

void SdlServer::WindowDisplayChanged(int32 id, int index)
{
    BMessage screen(B_SCREEN_CHANGED);
    // PostTo takes the table's mutex under this lock, so nothing may take this lock while holding
    // the table's mutex. An index outside the list sends the message without a frame.
    std::lock_guard<std::mutex> hold(lock);
    if (index >= 0 && index < (int)screens.size())
        screen.AddRect("frame", screens[(size_t)index]);
    screen.AddInt32("mode", (int32)B_RGB32);
    table.PostTo(id, &screen);
}

void SdlServer::HandleEvent(const SDL_Event& event)
{
    bigtime_t now = system_time();
    switch (event.type) {
    case SDL_WINDOWEVENT:
        HandleWindowEvent(event.window);
        break;
    case SDL_MOUSEMOTION:
        table.MouseEvent(B_MOUSE_MOVED, ScreenPoint(event.motion.windowID, event.motion.x, event.motion.y),
            sdl_buttons(event.motion.state), sdl_modifiers(SDL_GetModState()), now);
        break;
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP:
        // The buttons passed are those SDL holds as down, not just the one that changed.
        table.MouseEvent(event.type == SDL_MOUSEBUTTONDOWN ? B_MOUSE_DOWN : B_MOUSE_UP,
            ScreenPoint(event.button.windowID, event.button.x, event.button.y),
            sdl_buttons(SDL_GetMouseState(nullptr, nullptr)), sdl_modifiers(SDL_GetModState()), now);
        break;
    // The wheel goes to the window under the pointer, not to the active one. SDL counts a turn
    // away from the user as positive and the message as negative, so 1 becomes -1.
    case SDL_MOUSEWHEEL: {
        BPoint pointer;
        table.Pointer(&pointer, nullptr);
        BMessage wheel(B_MOUSE_WHEEL_CHANGED);
        wheel.AddFloat("be:wheel_delta_x", (float)event.wheel.x);
        wheel.AddFloat("be:wheel_delta_y", (float)-event.wheel.y);
        table.PostTo(table.WindowAt(pointer), &wheel);
        break;
    }
    case SDL_KEYDOWN:
    case SDL_KEYUP: {
        std::string bytes = sdl_key_bytes(event.key.keysym);
        // Keys that will arrive as text give no bytes and are left to SDL_TEXTINPUT, or each
        // character would be sent twice.
        if (!bytes.empty())
            table.KeyEvent(event.type == SDL_KEYDOWN ? B_KEY_DOWN : B_KEY_UP, bytes, (int32)event.key.keysym.scancode,
                sdl_modifiers(event.key.keysym.mod), now);
        break;
    }
    case SDL_TEXTINPUT: {
        uint32 modifiers = sdl_modifiers(SDL_GetModState());
        // One text event can hold several characters, and SDL reports no release for them, so each
        // gets its down and up together, with key 0 for want of a scancode.
        for (const std::string& character : sdl_text_characters(event.text.text, modifiers)) {
            table.KeyEvent(B_KEY_DOWN, character, 0, modifiers, now);
            table.KeyEvent(B_KEY_UP, character, 0, modifiers, now);
        }
        break;
    }
    case SDL_DISPLAYEVENT:
        // Read first, so that the frames sent below describe the new arrangement.
        ReadScreens();
        for (auto& window : table.Stack()) {
            BMessage screen(B_SCREEN_CHANGED);
            screen.AddRect("frame", ScreenFrame(ScreenOf(window->spec.frame)));
            screen.AddInt32("mode", (int32)B_RGB32);
            table.PostTo(window->id, &screen);
        }
        break;
    case SDL_QUIT:
        be_app_messenger.SendMessage(B_QUIT_REQUESTED);
        break;
    default:
        break;
    }
}

} // namespace

// Makes the object only; SDL starts later, inside the loop.
std::unique_ptr<WindowServer> make_sdl_server()
{
    return std::make_unique<SdlServer>();
}

// Makes the calling thread the server's thread and blocks it until stop_server_loop; with any
// other kind of server it returns at once.
void run_server_loop(WindowServer* server)
{
    if (auto* sdl = dynamic_cast<SdlServer*>(server))
        sdl->RunLoop();
}

void stop_server_loop(WindowServer* server)
{
    if (auto* sdl = dynamic_cast<SdlServer*>(server))
        sdl->Stop();
}
