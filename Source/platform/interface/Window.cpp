/*
 * Builds a window and carries out changes to its frame, visibility, shortcuts and pulse, keeping
 * the window server in step by serverId. Init makes the backing store, then the top view, then the
 * server's window, and both constructors go through it. Moves and resizes end in ApplyFrame, which
 * changes the frame at once and posts notices that run the hooks later. View calls are passed on
 * to the top view, which callers never get back from the searches here. hiddenCount decides
 * visibility, and the pulse timer is made only once the looper runs and something needs it.
 */
#include "platform/interface/Window.h"

#include "platform/app/AppDefs.h"
#include "platform/app/Application.h"
#include "platform/app/Message.h"
#include "platform/interface/PulseTimer.h"
#include "platform/interface/View.h"
#include "platform/server/WindowServer.h"

#include <cairo.h>

#include <algorithm>
#include <cctype>
#include <cmath>
#include <new>

namespace {

// Splits the older single window type into a look, while FeelOf gives the matching feel; types not
// listed become ordinary titled windows.
window_look LookOf(window_type type)
{
    switch (type) {
    case B_DOCUMENT_WINDOW:
        return B_DOCUMENT_WINDOW_LOOK;
    case B_MODAL_WINDOW:
        return B_MODAL_WINDOW_LOOK;
    case B_FLOATING_WINDOW:
        return B_FLOATING_WINDOW_LOOK;
    case B_BORDERED_WINDOW:
        return B_BORDERED_WINDOW_LOOK;
    default:
        return B_TITLED_WINDOW_LOOK;
    }
}

window_feel FeelOf(window_type type)
{
    switch (type) {
    case B_MODAL_WINDOW:
        return B_MODAL_APP_WINDOW_FEEL;
    case B_FLOATING_WINDOW:
        return B_FLOATING_APP_WINDOW_FEEL;
    default:
        return B_NORMAL_WINDOW_FEEL;
    }
}

// The modifiers that tell shortcuts apart: the command key is implied, and Ctrl is it.
constexpr uint32 SHORTCUT_MODIFIERS = B_SHIFT_KEY | B_OPTION_KEY;

uint32 ShortcutKey(uint32 key)
{
    // Only ASCII keys are folded, so 'W' and 'w' name one shortcut; tolower is not defined for
    // arbitrary larger values, and those pass through unchanged.
    return key < 128 ? (uint32)std::tolower((int)key) : key;
}

// Window sizes are kept to what a backing store can hold.
constexpr float MAX_WINDOW_SIDE = 16384;

} // namespace

BWindow::BWindow(BRect frame, const char* title, window_type type, uint32 flags, uint32 workspace)
    : BLooper(title)
    , server(window_server())
    , look(LookOf(type))
    , feel(FeelOf(type))
    , flags(flags)
{
    // The parameter hides the member, hence this->. The constructor that takes a look and a feel
    // leaves the type at B_UNTYPED_WINDOW.
    this->type = type;
    Init(frame, title, look, feel, flags);
}

BWindow::BWindow(BRect frame, const char* title, window_look look, window_feel feel, uint32 flags, uint32 workspace)
    : BLooper(title)
    , server(window_server())
    , look(look)
    , feel(feel)
    , flags(flags)
{
    Init(frame, title, look, feel, flags);
}

void BWindow::Init(BRect newFrame, const char* newTitle, window_look newLook, window_feel newFeel, uint32 newFlags)
{
    title = newTitle ? newTitle : "";
    // An unusable frame becomes a single pixel at the origin: right equal to left still means one
    // pixel, as edges are inclusive.
    if (!newFrame.IsValid() || !std::isfinite(newFrame.left) || !std::isfinite(newFrame.top))
        newFrame = BRect(0, 0, 0, 0);
    // The - 1 is for inclusive edges too: with left at 100, right stops at 16483, which makes
    // 16384 pixels.
    newFrame.right = std::min(newFrame.right, newFrame.left + MAX_WINDOW_SIDE - 1);
    newFrame.bottom = std::min(newFrame.bottom, newFrame.top + MAX_WINDOW_SIDE - 1);
    frame = newFrame;
    if (MakeBackingStore(frame.IntegerWidth() + 1, frame.IntegerHeight() + 1) != B_OK) {
        // A window too large for memory opens at its smallest; without even that, memory is out.
        frame.right = frame.left;
        frame.bottom = frame.top;
        if (MakeBackingStore(1, 1) != B_OK)
            throw std::bad_alloc();
    }
    BView* top = new BView(Bounds(), "", B_FOLLOW_ALL, 0);
    top->SetViewColor(ui_color(B_PANEL_BACKGROUND_COLOR));
    SetTopView(top);
    ServerWindowSpec spec;
    spec.frame = frame;
    spec.title = title;
    spec.look = newLook;
    spec.feel = newFeel;
    spec.flags = newFlags;
    // The server gets a messenger to this window, through which its events arrive as messages.
    serverId = server->CreateWindow(spec, BMessenger(nullptr, this));
    if (!(flags & B_NOT_CLOSABLE))
        AddShortcut('W', 0, new BMessage(B_QUIT_REQUESTED));
    // Ctrl+Q asks the application to quit; a null target stands for it, so that the
    // window never keeps a pointer to an application object that may go first.
    shortcuts.push_back({ 'q', 0, std::make_unique<BMessage>(B_QUIT_REQUESTED), nullptr });
    // A window can be made without an application object, so be_app is tested here and in the
    // destructor.
    if (be_app)
        be_app->AddWindow(this);
    // Marks the whole content as invalid, so that the first update draws all of it.
    InvalidateRegion(BRegion(Bounds()));
}

BWindow::~BWindow()
{
    // The timer holds a messenger to this window, so it goes before anything else is taken down.
    // The server's window goes last, so serverId stays valid while the views are deleted.
    pulse.reset();
    if (be_app)
        be_app->RemoveWindow(this);
    DeleteTopView();
    server->DeleteWindow(serverId);
}

// A surface cairo cannot make leaves the old one in place.
status_t BWindow::MakeBackingStore(int32 width, int32 height)
{
    width = std::max(1, width);
    height = std::max(1, height);
    cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_RGB24, width, height);
    // Cairo reports failure through the surface's status rather than a null pointer, and the
    // failed surface still has to be destroyed.
    if (cairo_surface_status(surface) != CAIRO_STATUS_SUCCESS) {
        cairo_surface_destroy(surface);
        return B_NO_MEMORY;
    }
    if (Surface()) {
        // The old picture stays until the views have redrawn over it.
        cairo_t* copy = cairo_create(surface);
        cairo_set_source_surface(copy, Surface(), 0, 0);
        // SOURCE copies the old pixels as they are instead of blending them; when a window grows
        // from 100 to 150 columns, the first 100 keep their picture.
        cairo_set_operator(copy, CAIRO_OPERATOR_SOURCE);
        cairo_paint(copy);
        cairo_destroy(copy);
    }
    SetSurface(surface, true);
    return B_OK;
}

void BWindow::Quit()
{
    // The lock guards hiddenCount and is taken only if the caller does not hold it already.
    if (!IsLocked())
        Lock();
    if (hiddenCount <= 0)
        server->SetVisible(serverId, false);
    // This comes last, and nothing of the window is used after it.
    BLooper::Quit();
}

void BWindow::AddChild(BView* child, BView* before)
{
    TopView()->AddChild(child, before);
    // The new child, or a view below it, may be the first to ask for pulses.
    StartPulseIfNeeded();
}

bool BWindow::RemoveChild(BView* child)
{
    return TopView()->RemoveChild(child);
}

int32 BWindow::CountChildren() const
{
    return TopView()->CountChildren();
}

BView* BWindow::ChildAt(int32 index) const
{
    return TopView()->ChildAt(index);
}

BView* BWindow::FindView(const char* name) const
{
    // Starts from the children, so the top view itself is never found by name; the first match in
    // child order wins.
    for (int32 i = 0; i < CountChildren(); i++)
        if (BView* found = ChildAt(i)->FindView(name))
            return found;
    return nullptr;
}

BView* BWindow::FindView(BPoint point) const
{
    BView* found = TopView()->ViewAt(point);
    // A point that hits only the top view counts as hitting no view, so callers get null for bare
    // window background.
    return found == TopView() ? nullptr : found;
}

void BWindow::SetDefaultButton(BView* button)
{
    if (defaultButton == button)
        return;
    BView* old = defaultButton;
    // Changed before the invalidations, so that both buttons redraw against the new
    // DefaultButton().
    defaultButton = button;
    // Buttons draw themselves differently as the default.
    if (old)
        old->Invalidate();
    if (button)
        button->Invalidate();
}

void BWindow::AddShortcut(uint32 key, uint32 modifiers, BMessage* message)
{
    AddShortcut(key, modifiers, message, this);
}

// Takes ownership of the message. A null message changes nothing, not even an existing shortcut
// for the key.
void BWindow::AddShortcut(uint32 key, uint32 modifiers, BMessage* message, BHandler* target)
{
    if (message == nullptr)
        return;
    // One key and modifier pair has one shortcut, so a later one replaces the earlier; adding 'Q'
    // without modifiers thus replaces the quit shortcut made in Init.
    RemoveShortcut(key, modifiers);
    // A null target is turned into the window here, which leaves a null in the table to mean the
    // application alone.
    shortcuts.push_back({ ShortcutKey(key), modifiers & SHORTCUT_MODIFIERS, std::unique_ptr<BMessage>(message),
        target ? target : this });
}

void BWindow::RemoveShortcut(uint32 key, uint32 modifiers)
{
    // Folded and masked just as when the shortcut was added, so it matches whatever case or extra
    // modifier bits the caller gives.
    uint32 k = ShortcutKey(key), m = modifiers & SHORTCUT_MODIFIERS;
    shortcuts.erase(std::remove_if(shortcuts.begin(), shortcuts.end(),
                        [&](const Shortcut& s) { return s.key == k && s.modifiers == m; }),
        shortcuts.end());
}

bool BWindow::HasShortcut(uint32 key, uint32 modifiers) const
{
    return FindShortcut(key, modifiers) != nullptr;
}

// The result points into the shortcuts vector, so it holds only until a shortcut is added or
// removed.
BWindow::Shortcut* BWindow::FindShortcut(uint32 key, uint32 modifiers) const
{
    uint32 k = ShortcutKey(key), m = modifiers & SHORTCUT_MODIFIERS;
    for (const Shortcut& s : shortcuts)
        if (s.key == k && s.modifiers == m)
            return const_cast<Shortcut*>(&s);
    return nullptr;
}

void BWindow::MoveTo(BPoint where)
{
    ApplyFrame(frame.OffsetToCopy(where), true);
}

void BWindow::MoveBy(float dx, float dy)
{
    MoveTo(BPoint(frame.left + dx, frame.top + dy));
}

void BWindow::ResizeTo(float width, float height)
{
    // Widths and heights are one less than the pixel count, so the largest allowed, 16383, gives
    // 16384 pixels.
    width = std::clamp(width, minWidth, std::min(maxWidth, MAX_WINDOW_SIDE - 1));
    height = std::clamp(height, minHeight, std::min(maxHeight, MAX_WINDOW_SIDE - 1));
    ApplyFrame(BRect(frame.left, frame.top, frame.left + width, frame.top + height), true);
}

void BWindow::ResizeBy(float dw, float dh)
{
    ResizeTo(frame.Width() + dw, frame.Height() + dh);
}

// Moves and resizes the window now, so that Frame and Bounds answer at once; the hooks
// run when the window handles the notice posted here (or the server's, for a change that
// the user made).
void BWindow::ApplyFrame(BRect newFrame, bool tellServer)
{
    // A frame that is not finite or is turned inside out is dropped, and the window stays as it
    // was.
    if (!std::isfinite(newFrame.left) || !std::isfinite(newFrame.top) || !newFrame.IsValid())
        return;
    BRect old = frame;
    if (newFrame == old)
        return;
    bool sizeChanged = newFrame.Width() != old.Width() || newFrame.Height() != old.Height();
    // A pure move skips the allocation and keeps the pixels, since the backing store depends on
    // size alone.
    if (sizeChanged && MakeBackingStore(newFrame.IntegerWidth() + 1, newFrame.IntegerHeight() + 1) != B_OK) {
        // No memory for pixels that large: the window keeps its size, and the server is told so.
        newFrame.right = newFrame.left + old.Width();
        newFrame.bottom = newFrame.top + old.Height();
        sizeChanged = false;
        tellServer = true;
    }
    // Has to be set before the views are told, because Bounds() is worked out from it.
    frame = newFrame;
    if (tellServer)
        server->SetFrame(serverId, frame);
    if (sizeChanged) {
        TopView()->ChangeFrame(Bounds());
        InvalidateRegion(BRegion(Bounds()));
        BMessage resized(B_WINDOW_RESIZED);
        resized.AddFloat("width", frame.Width());
        resized.AddFloat("height", frame.Height());
        // Tells HandleWindowEvent that the frame is already in place and only the hook is left to
        // run. Without it the notice would be taken for a change from the server and applied
        // again.
        resized.AddBool("be:applied", true);
        PostMessage(&resized);
    }
    if (newFrame.LeftTop() != old.LeftTop()) {
        BMessage moved(B_WINDOW_MOVED);
        moved.AddPoint("where", frame.LeftTop());
        moved.AddBool("be:applied", true);
        PostMessage(&moved);
    }
}

void BWindow::SetSizeLimits(float newMinWidth, float newMaxWidth, float newMinHeight, float newMaxHeight)
{
    // The negated comparisons also turn away NaN limits.
    if (!(newMinWidth <= newMaxWidth) || !(newMinHeight <= newMaxHeight))
        return;
    minWidth = std::max(0.0f, newMinWidth);
    maxWidth = newMaxWidth;
    minHeight = std::max(0.0f, newMinHeight);
    maxHeight = newMaxHeight;
    server->SetSizeLimits(serverId, minWidth, maxWidth, minHeight, maxHeight);
    // Brings the present size within the new limits: a width of 300 under a new maximum of 200 is
    // resized to 200, while a size that fits is left alone.
    float width = std::clamp(frame.Width(), minWidth, maxWidth);
    float height = std::clamp(frame.Height(), minHeight, maxHeight);
    if (width != frame.Width() || height != frame.Height())
        ResizeTo(width, height);
}

void BWindow::GetSizeLimits(float* outMinWidth, float* outMaxWidth, float* outMinHeight, float* outMaxHeight) const
{
    if (outMinWidth)
        *outMinWidth = minWidth;
    if (outMaxWidth)
        *outMaxWidth = maxWidth;
    if (outMinHeight)
        *outMinHeight = minHeight;
    if (outMaxHeight)
        *outMaxHeight = maxHeight;
}

void BWindow::SetZoomLimits(float maxZoomWidth, float maxZoomHeight)
{
    zoomWidth = maxZoomWidth;
    zoomHeight = maxZoomHeight;
}

void BWindow::GetZoomLimits(float* outWidth, float* outHeight) const
{
    if (outWidth)
        *outWidth = zoomWidth;
    if (outHeight)
        *outHeight = zoomHeight;
}

void BWindow::Show()
{
    if (!IsRunning())
        Run();
    Lock();
    // The count starts at 1, so the first Show brings it to 0 and makes the window visible. An
    // extra Show takes it to -1, and then it needs two Hides to disappear.
    if (--hiddenCount == 0) {
        server->SetVisible(serverId, true);
        bool takesFocus = feel != B_POPUP_WINDOW_FEEL && !(flags & B_AVOID_FOCUS);
        // Focus is taken only the first time; a window hidden and shown again does not ask for it.
        if (!shownOnce && takesFocus)
            server->Activate(serverId);
        shownOnce = true;
        // Views added before the looper ran could not start the timer, so they are looked for
        // again here.
        StartPulseIfNeeded();
    }
    Unlock();
}

void BWindow::Hide()
{
    Lock();
    if (hiddenCount++ == 0)
        server->SetVisible(serverId, false);
    Unlock();
}

void BWindow::Activate(bool activate)
{
    // Hidden windows are not activated. The active flag does not change here but when the server's
    // B_WINDOW_ACTIVATED notice is handled.
    if (activate && hiddenCount <= 0)
        server->Activate(serverId);
}

void BWindow::SetTitle(const char* newTitle)
{
    title = newTitle ? newTitle : "";
    server->SetTitle(serverId, title.c_str());
}

void BWindow::SetPulseRate(bigtime_t rate)
{
    pulseRate = std::max<bigtime_t>(0, rate);
    // An explicit rate counts as a need for pulses by itself, even if no view has B_PULSE_NEEDED.
    pulseAsked = true;
    if (pulse)
        pulse->SetRate(pulseRate);
    else
        StartPulseIfNeeded();
}

void BWindow::StartPulseIfNeeded()
{
    // Safe to call repeatedly: an existing timer is kept, and none is made at rate 0 or before the
    // looper runs.
    if (pulse || pulseRate <= 0 || !IsRunning())
        return;
    bool needed = pulseAsked;
    std::vector<BView*> pending = { TopView() };
    // Walks the view tree with its own stack and stops at the first view that wants pulses.
    while (!needed && !pending.empty()) {
        BView* view = pending.back();
        pending.pop_back();
        needed = view->Flags() & B_PULSE_NEEDED;
        for (int32 i = 0; i < view->CountChildren(); i++)
            pending.push_back(view->ChildAt(i));
    }
    if (needed)
        pulse = std::make_unique<PulseTimer>(BMessenger(nullptr, this), pulseRate);
}

void BWindow::GetPointer(BPoint* screenWhere, uint32* buttons) const
{
    server->GetPointer(screenWhere, buttons);
}
