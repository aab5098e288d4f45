#pragma once

// A window server in memory, for tests: screens of chosen sizes, windows stacked on them,
// input injected by the test and pictures of a window or a screen written as PNG files.
// Everything happens at once on the calling thread, so the outcome depends only on what
// the test does: injected events carry a clock that moves 100 ms an event.

#include "platform/server/WindowServer.h"
#include "platform/server/WindowTable.h"

#include <mutex>
#include <vector>

class HeadlessServer : public WindowServer {
public:
    explicit HeadlessServer(std::vector<BRect> screens = { BRect(0, 0, 1023, 767) });

    int32 CreateWindow(const ServerWindowSpec& spec, const BMessenger& target) override;
    void DeleteWindow(int32 id) override;
    void SetVisible(int32 id, bool visible) override;
    void SetTitle(int32 id, const char* title) override;
    void SetFrame(int32 id, BRect frame) override;
    void SetSizeLimits(int32 id, float minWidth, float maxWidth, float minHeight, float maxHeight) override;
    void Activate(int32 id) override;
    void SetPointerCapture(int32 id, bool capture) override;
    void Present(
        int32 id, const uint8* bits, int32 bytesPerRow, int32 width, int32 height, const BRegion& dirty) override;
    status_t Sync(int32 id) override { return B_OK; }
    void GetPointer(BPoint* screenWhere, uint32* buttons) override;
    int32 CountScreens() override;
    BRect ScreenFrame(int32 index) override;
    void SetClipboardText(const std::string& text) override;
    std::string ClipboardText() override;

    // Input, in screen coordinates.
    void MouseDown(BPoint screen, uint32 buttons = B_PRIMARY_MOUSE_BUTTON, uint32 modifiers = 0);
    void MouseMove(BPoint screen, uint32 buttons = 0, uint32 modifiers = 0);
    void MouseUp(BPoint screen, uint32 modifiers = 0);
    // To the active window: bytes as B_KEY_DOWN carries them (UTF-8, or a key such as B_TAB).
    void KeyDown(const char* bytes, uint32 modifiers = 0, int32 key = 0);
    void KeyUp(const char* bytes, uint32 modifiers = 0, int32 key = 0);
    // Lets time pass between events, so that two presses are not one double click.
    void AdvanceClock(bigtime_t microseconds);
    // The user closes the window.
    void Close(int32 id);
    // The screens change; every window hears of it.
    void SetScreens(std::vector<BRect> screens);

    // What the test looks at.
    int32 ActiveWindow() { return table.Active(); }
    int32 CountWindows() { return table.Count(); }
    int32 WindowAt(BPoint screen) { return table.WindowAt(screen); }
    bool IsVisible(int32 id);
    BRect FrameOf(int32 id);
    std::string TitleOf(int32 id);
    // The window's pixels as presented (blue, green, red, unused), row after row.
    bool WindowPixels(int32 id, std::vector<uint32>* pixels, int32* width, int32* height);
    // The screen as a person would see it: the windows shown, stacked, on the desktop colour.
    void ScreenPixels(int32 index, std::vector<uint32>* pixels, int32* width, int32* height);
    status_t CaptureWindow(int32 id, const char* path);
    status_t CaptureScreen(int32 index, const char* path);

private:
    bigtime_t Tick();

    WindowTable table { true };
    std::mutex lock;
    std::vector<BRect> screens;
    std::string clipboard;
    bigtime_t clock = 1000000;
};

// Writes pixels in the window format to a PNG file.
status_t write_png(const char* path, const std::vector<uint32>& pixels, int32 width, int32 height);
