#pragma once

// A window: a looper with its own thread, a tree of views and a backing store that the
// views draw into. The window hands what was drawn to the window server, which puts it on
// the screen; input arrives from the server as messages.
//
// A window is made hidden and locked by its maker; the first Show starts its thread.
// Its views are drawn on its thread (or on any thread that locks it); after each message
// the window redraws what was invalidated and hands the changes to the server.

#include "platform/app/Looper.h"
#include "platform/interface/InterfaceDefs.h"
#include "platform/interface/ViewHost.h"
#include "platform/support/Rect.h"

#include <atomic>
#include <memory>
#include <string>
#include <vector>

class BMessage;
class BView;
class PulseTimer;
class WindowServer;

class BWindow : public BLooper, public ViewHost {
public:
    BWindow(BRect frame, const char* title, window_type type, uint32 flags, uint32 workspace = B_CURRENT_WORKSPACE);
    BWindow(BRect frame, const char* title, window_look look, window_feel feel, uint32 flags,
        uint32 workspace = B_CURRENT_WORKSPACE);
    ~BWindow() override;

    void Quit() override;
    bool QuitRequested() override { return true; }
    void DispatchMessage(BMessage* message, BHandler* handler) override;
    void MessageReceived(BMessage* message) override;

    // Views.
    void AddChild(BView* child, BView* before = nullptr);
    bool RemoveChild(BView* child);
    int32 CountChildren() const;
    BView* ChildAt(int32 index) const;
    BView* FindView(const char* name) const;
    // The deepest view at a point in window coordinates.
    BView* FindView(BPoint point) const;
    BView* CurrentFocus() const { return focus; }
    // Enter presses it (through its KeyDown), wherever the focus is.
    void SetDefaultButton(BView* button);
    BView* DefaultButton() const { return defaultButton; }
    // The menu bar that takes the command keys no shortcut took.
    void SetKeyMenuBar(BView* menuBar) { keyMenuBar = menuBar; }
    BView* KeyMenuBar() const { return keyMenuBar; }
    // While a menu is open, the view that tracks it (its menu bar) takes every mouse and
    // key message of the window, and the pointer stays captured wherever it goes; null
    // ends it.
    void SetMenuTrackingView(BView* view);
    BView* MenuTrackingView() const { return menuTrackingView; }

    // Shortcuts: a key with the command key (Ctrl) held, and optionally Shift or Alt. The
    // key is matched without regard to case; the message goes to the target (the window
    // when none is given). The window owns the message.
    void AddShortcut(uint32 key, uint32 modifiers, BMessage* message);
    void AddShortcut(uint32 key, uint32 modifiers, BMessage* message, BHandler* target);
    void RemoveShortcut(uint32 key, uint32 modifiers);
    bool HasShortcut(uint32 key, uint32 modifiers) const;

    // Frame: the content area in screen coordinates; bounds start at (0, 0).
    BRect Frame() const { return frame; }
    BRect Bounds() const { return frame.OffsetToCopy(0, 0); }
    void MoveTo(BPoint where);
    void MoveTo(float x, float y) { MoveTo(BPoint(x, y)); }
    void MoveBy(float dx, float dy);
    void ResizeTo(float width, float height);
    void ResizeBy(float dw, float dh);
    void SetSizeLimits(float minWidth, float maxWidth, float minHeight, float maxHeight);
    void GetSizeLimits(float* minWidth, float* maxWidth, float* minHeight, float* maxHeight) const;
    void SetZoomLimits(float maxWidth, float maxHeight);
    void GetZoomLimits(float* maxWidth, float* maxHeight) const;
    BPoint ConvertToScreen(BPoint point) const { return point + frame.LeftTop(); }
    BPoint ConvertFromScreen(BPoint point) const { return point - frame.LeftTop(); }
    BRect ConvertToScreen(BRect rect) const { return rect.OffsetByCopy(frame.LeftTop()); }
    BRect ConvertFromScreen(BRect rect) const { return rect.OffsetByCopy(-frame.left, -frame.top); }

    // Showing. Show and Hide nest: a window hidden twice needs two Shows.
    virtual void Show();
    virtual void Hide();
    bool IsHidden() const { return hiddenCount > 0; }
    void Activate(bool active = true);
    bool IsActive() const { return active; }
    void SetTitle(const char* title);
    const char* Title() const { return title.c_str(); }
    window_type Type() const { return type; }
    window_look Look() const { return look; }
    window_feel Feel() const { return feel; }
    uint32 Flags() const { return flags; }

    // Hooks.
    virtual void FrameMoved(BPoint newPosition) { }
    virtual void FrameResized(float newWidth, float newHeight) { }
    virtual void WindowActivated(bool active) { }
    // Called before a menu of the window's menu bar opens, and after it closed.
    virtual void MenusBeginning() { }
    virtual void MenusEnded() { }
    virtual void ScreenChanged(BRect screenFrame, color_space space) { }

    // B_PULSE reaches the views that asked for it (B_PULSE_NEEDED) at this rate; 0 stops it.
    void SetPulseRate(bigtime_t rate);
    bigtime_t PulseRate() const { return pulseRate; }

    // Redraws what was invalidated now, rather than after the current message.
    void UpdateIfNeeded();
    bool NeedsUpdate() const { return !invalid.IsEmpty(); }
    void Flush() const;
    void Sync() const;

    // For the kit.
    int32 ServerId() const { return serverId; }
    WindowServer* Server() const { return server; }
    void SetFocus(BView* view, bool focused);
    void NavigateFocus(uint32 modifiers);
    void EventMaskChanged(BView* view);
    void ViewDetaching(BView* view);
    void GetPointer(BPoint* screenWhere, uint32* buttons) const;
    BWindow* HostWindow() override { return this; }
    void PixelsChanged(const clipping_rect& rect) override;
    void InvalidateRegion(const BRegion& region) override;
    void FlushHost(bool wait) override;

protected:
    void WillUnlock() override;

private:
    struct Shortcut {
        uint32 key;
        uint32 modifiers;
        std::unique_ptr<BMessage> message;
        BHandler* target;
    };

    void Init(BRect frame, const char* title, window_look look, window_feel feel, uint32 flags);
    status_t MakeBackingStore(int32 width, int32 height);
    void ApplyFrame(BRect newFrame, bool tellServer);
    void HandleMouse(BMessage* message);
    void HandleKeyDown(BMessage* message);
    void HandleWindowEvent(BMessage* message);
    void DeliverMouse(BView* view, uint32 what, BPoint windowPoint, uint32 transit, BMessage* message);
    void UpdatePointerCapture();
    void StartPulseIfNeeded();
    void PostFlush();
    Shortcut* FindShortcut(uint32 key, uint32 modifiers) const;

    WindowServer* server;
    int32 serverId = 0;
    BRect frame;
    std::string title;
    window_type type = B_UNTYPED_WINDOW;
    window_look look;
    window_feel feel;
    uint32 flags;
    int32 hiddenCount = 1;
    // Other windows' threads ask whether this one is active without its lock.
    std::atomic<bool> active = false;
    bool shownOnce = false;
    float minWidth = 0, maxWidth = 32768, minHeight = 0, maxHeight = 32768;
    float zoomWidth = 32768, zoomHeight = 32768;

    BView* focus = nullptr;
    BView* defaultButton = nullptr;
    BView* keyMenuBar = nullptr;
    BView* menuTrackingView = nullptr;
    BView* mouseDownView = nullptr;
    BView* hoverView = nullptr;
    std::vector<BView*> pointerViews;
    std::vector<BView*> pointerViewsUntilUp;
    BPoint pointerScreen;
    uint32 pointerButtons = 0;
    std::vector<Shortcut> shortcuts;

    BRegion invalid;
    BRegion dirty;
    std::atomic<bool> updatePosted { false };
    std::atomic<bool> flushPosted { false };
    int32 dispatchDepth = 0;

    bigtime_t pulseRate = 500000;
    bool pulseAsked = false;
    std::unique_ptr<PulseTimer> pulse;
};

// Kit-private message codes of the window.
enum : uint32 {
    B_WINDOW_UPDATE_ = '_UPD',
    B_WINDOW_FLUSH_ = '_FLS',
    // Answered once the window has handled what came before it and redrawn; the reply's
    // "idle" says whether its queue was empty then.
    B_WINDOW_SYNC_ = '_SYW',
};
