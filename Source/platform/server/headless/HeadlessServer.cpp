/*
 * Runs windows without a display. Stacking, pixels and input routing live in the WindowTable; this
 * class adds the screens, clipboard and clock, stamps injected events with the time and hands them
 * to the table, and reads the presented pixels back as buffers or PNG files. The table's mutex
 * guards the windows and the server's own lock guards the rest. The two are not held together, so
 * they need no order between them.
 */
#include "platform/server/headless/HeadlessServer.h"

#include "platform/app/AppDefs.h"

#include <cairo.h>

#include <algorithm>

HeadlessServer::HeadlessServer(std::vector<BRect> screens)
    : screens(std::move(screens))
{
    // The parameter of the same name has been moved from, so the member must be named through
    // this. SetScreens refuses an empty list as well, which keeps screen 0 in existence.
    if (this->screens.empty())
        this->screens.push_back(BRect(0, 0, 1023, 767));
}

int32 HeadlessServer::CreateWindow(const ServerWindowSpec& spec, const BMessenger& target)
{
    return table.Add(spec, target);
}

void HeadlessServer::DeleteWindow(int32 id)
{
    table.Remove(id);
}

void HeadlessServer::SetVisible(int32 id, bool visible)
{
    // Find takes the table's mutex itself, so it has to finish before the lock here; the other way
    // round would deadlock. The shared pointer keeps the window alive if it is removed in between.
    if (auto window = table.Find(id)) {
        std::lock_guard<std::mutex> hold(table.Mutex());
        window->visible = visible;
    }
    // Outside the block above because Raise locks the mutex again. Showing a window brings it to
    // the front of its kind, but does not activate it.
    if (visible)
        table.Raise(id);
}

void HeadlessServer::SetTitle(int32 id, const char* title)
{
    if (auto window = table.Find(id)) {
        std::lock_guard<std::mutex> hold(table.Mutex());
        window->spec.title = title;
    }
}

void HeadlessServer::SetFrame(int32 id, BRect frame)
{
    if (auto window = table.Find(id)) {
        std::lock_guard<std::mutex> hold(table.Mutex());
        // Only the frame changes: the window keeps its last pixels and their size until the next
        // Present.
        window->spec.frame = frame;
    }
}

// The window keeps its own frame within its limits; no user resizes a window here.
void HeadlessServer::SetSizeLimits(int32, float, float, float, float)
{
}

void HeadlessServer::Activate(int32 id)
{
    auto window = table.Find(id);
    // Pop-ups do not take the keyboard. B_AVOID_FOCUS is not looked at here; it only stops
    // activation by a press.
    if (!window || window->IsPopup())
        return;
    table.Raise(id);
    table.SetActive(id);
}

void HeadlessServer::SetPointerCapture(int32 id, bool capture)
{
    table.SetCapture(id, capture);
}

void HeadlessServer::Present(
    int32 id, const uint8* bits, int32 bytesPerRow, int32 width, int32 height, const BRegion& dirty)
{
    table.CopyIn(id, bits, bytesPerRow, width, height, dirty);
}

void HeadlessServer::GetPointer(BPoint* screenWhere, uint32* buttons)
{
    table.Pointer(screenWhere, buttons);
}

int32 HeadlessServer::CountScreens()
{
    std::lock_guard<std::mutex> hold(lock);
    return (int32)screens.size();
}

BRect HeadlessServer::ScreenFrame(int32 index)
{
    std::lock_guard<std::mutex> hold(lock);
    if (index < 0 || index >= (int32)screens.size())
        return BRect();
    return screens[(size_t)index];
}

void HeadlessServer::SetClipboardText(const std::string& text)
{
    std::lock_guard<std::mutex> hold(lock);
    clipboard = text;
}

std::string HeadlessServer::ClipboardText()
{
    std::lock_guard<std::mutex> hold(lock);
    return clipboard;
}

bigtime_t HeadlessServer::Tick()
{
    std::lock_guard<std::mutex> hold(lock);
    // A fixed step instead of real time makes runs repeatable. The clock starts at 1000000, so the
    // first event is stamped 1100000 unless time was advanced before.
    clock += 100000;
    return clock;
}

void HeadlessServer::AdvanceClock(bigtime_t microseconds)
{
    std::lock_guard<std::mutex> hold(lock);
    // A negative step counts as 0, so time cannot run backwards. Press, release and press lie
    // 200000 apart and make a double click; advancing by 400000 after the release makes that
    // 600000, past the table's limit of 500000.
    clock += std::max<bigtime_t>(0, microseconds);
}

void HeadlessServer::MouseDown(BPoint screen, uint32 buttons, uint32 modifiers)
{
    table.MouseEvent(B_MOUSE_DOWN, screen, buttons, modifiers, Tick());
}

void HeadlessServer::MouseMove(BPoint screen, uint32 buttons, uint32 modifiers)
{
    table.MouseEvent(B_MOUSE_MOVED, screen, buttons, modifiers, Tick());
}

void HeadlessServer::MouseUp(BPoint screen, uint32 modifiers)
{
    // Passing no buttons means all of them are up, which ends the press in the table.
    table.MouseEvent(B_MOUSE_UP, screen, 0, modifiers, Tick());
}

void HeadlessServer::KeyDown(const char* bytes, uint32 modifiers, int32 key)
{
    // A std::string cannot be built from null, so null is sent as an empty string.
    table.KeyEvent(B_KEY_DOWN, bytes ? bytes : "", key, modifiers, Tick());
}

void HeadlessServer::KeyUp(const char* bytes, uint32 modifiers, int32 key)
{
    table.KeyEvent(B_KEY_UP, bytes ? bytes : "", key, modifiers, Tick());
}

void HeadlessServer::Close(int32 id)
{
    // This only asks: the window stays in the table until DeleteWindow is called for it.
    BMessage quit(B_QUIT_REQUESTED);
    table.PostTo(id, &quit);
}

void HeadlessServer::SetScreens(std::vector<BRect> newScreens)
{
    if (newScreens.empty())
        return;
    {
        // The lock must be released before the loop, where ScreenOf and ScreenFrame take it again.
        std::lock_guard<std::mutex> hold(lock);
        screens = newScreens;
    }
    for (auto& window : table.Stack()) {
        BMessage changed(B_SCREEN_CHANGED);
        // Each window hears of the screen it overlaps most. With screens at 0 to 1023 and 1024 to
        // 2047, a window from 1000 to 1199 has 24 columns on the first and 176 on the second, so
        // it gets the second's frame.
        changed.AddRect("frame", ScreenFrame(ScreenOf(window->spec.frame)));
        changed.AddInt32("mode", (int32)B_RGB32);
        table.PostTo(window->id, &changed);
    }
}

bool HeadlessServer::IsVisible(int32 id)
{
    auto window = table.Find(id);
    std::lock_guard<std::mutex> hold(table.Mutex());
    // An unknown id reads as hidden.
    return window && window->visible;
}

BRect HeadlessServer::FrameOf(int32 id)
{
    auto window = table.Find(id);
    std::lock_guard<std::mutex> hold(table.Mutex());
    return window ? window->spec.frame : BRect();
}

std::string HeadlessServer::TitleOf(int32 id)
{
    auto window = table.Find(id);
    std::lock_guard<std::mutex> hold(table.Mutex());
    return window ? window->spec.title : std::string();
}

bool HeadlessServer::WindowPixels(int32 id, std::vector<uint32>* pixels, int32* width, int32* height)
{
    auto window = table.Find(id);
    std::lock_guard<std::mutex> hold(table.Mutex());
    // Width 0 means that nothing has been presented yet; the outputs are then left alone. A hidden
    // window's pixels can still be read.
    if (!window || window->width == 0)
        return false;
    *pixels = window->pixels;
    *width = window->width;
    *height = window->height;
    return true;
}

void HeadlessServer::ScreenPixels(int32 index, std::vector<uint32>* pixels, int32* width, int32* height)
{
    BRect screen = ScreenFrame(index);
    // Frames include their last pixel, so 0 to 1023 is 1024 pixels wide.
    int32 w = screen.IntegerWidth() + 1, h = screen.IntegerHeight() + 1;
    rgb_color desktop = ui_color(B_DESKTOP_COLOR);
    pixels->assign(
        (size_t)w * (size_t)h, ((uint32)desktop.red << 16) | ((uint32)desktop.green << 8) | (uint32)desktop.blue);
    *width = w;
    *height = h;
    // Stack locks the mutex itself, so it comes before the lock below. Its order is bottom to top,
    // and painting in that order lets upper windows cover lower ones.
    auto stack = table.Stack();
    std::lock_guard<std::mutex> hold(table.Mutex());
    for (auto& window : stack) {
        if (!window->visible || window->width == 0)
            continue;
        int32 ox = (int32)(window->spec.frame.left - screen.left), oy = (int32)(window->spec.frame.top - screen.top);
        // The starting values and end tests clip to the screen: a window 20 pixels off the left
        // edge has ox -20, so its column 20 lands in screen column 0.
        for (int32 y = std::max(0, -oy); y < window->height && y + oy < h; y++)
            for (int32 x = std::max(0, -ox); x < window->width && x + ox < w; x++)
                (*pixels)[(size_t)(y + oy) * (size_t)w + (size_t)(x + ox)]
                    = window->pixels[(size_t)y * (size_t)window->width + (size_t)x];
    }
}

status_t HeadlessServer::CaptureWindow(int32 id, const char* path)
{
    std::vector<uint32> pixels;
    int32 width = 0, height = 0;
    if (!WindowPixels(id, &pixels, &width, &height))
        return B_BAD_VALUE;
    return write_png(path, pixels, width, height);
}

status_t HeadlessServer::CaptureScreen(int32 index, const char* path)
{
    std::vector<uint32> pixels;
    int32 width = 0, height = 0;
    ScreenPixels(index, &pixels, &width, &height);
    return write_png(path, pixels, width, height);
}

status_t write_png(const char* path, const std::vector<uint32>& pixels, int32 width, int32 height)
{
    // The copy below reads width times height pixels, so a shorter buffer is refused.
    if (path == nullptr || width <= 0 || height <= 0 || pixels.size() < (size_t)width * (size_t)height)
        return B_BAD_VALUE;
    cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_RGB24, width, height);
    // Cairo asks for a flush before its pixels are touched directly and for mark_dirty afterwards.
    cairo_surface_flush(surface);
    uint8* data = cairo_image_surface_get_data(surface);
    int32 stride = cairo_image_surface_get_stride(surface);
    // Copied row by row because cairo's stride is in bytes and may be longer than the row. RGB24
    // ignores the top byte of each pixel, which the window format leaves unused.
    for (int32 y = 0; y < height; y++)
        std::copy_n(&pixels[(size_t)y * (size_t)width], width, reinterpret_cast<uint32*>(data + y * stride));
    cairo_surface_mark_dirty(surface);
    cairo_status_t result = cairo_surface_write_to_png(surface, path);
    cairo_surface_destroy(surface);
    return result == CAIRO_STATUS_SUCCESS ? B_OK : B_IO_ERROR;
}
