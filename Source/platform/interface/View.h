#pragma once

// A rectangle of a window (or of a bitmap that accepts views) that draws itself and takes
// the input that falls in it. Views form a tree; a view's frame is in its parent's
// coordinates and its bounds in its own, which scrolling moves.
//
// Every call that draws or changes a view needs its window locked by the calling thread
// (the window's own thread holds the lock while it handles a message); a view in a bitmap
// needs the bitmap locked.

#include "platform/app/Handler.h"
#include "platform/interface/Font.h"
#include "platform/interface/InterfaceDefs.h"
#include "platform/interface/LineRasterizer.h"
#include "platform/interface/Region.h"
#include "platform/support/GraphicsDefs.h"
#include "platform/support/Rect.h"

#include <memory>
#include <vector>

typedef struct _cairo cairo_t;
class BBitmap;
class BMessage;
class BWindow;
class ViewHost;
struct ViewState;

class BView : public BHandler {
public:
    BView(BRect frame, const char* name, uint32 resizingMode, uint32 flags);
    // From an archive: the name, frame, resizing mode, flags and view colour; a missing or
    // unusable field keeps a default.
    explicit BView(BMessage* archive);
    // Deletes the children. A view must be removed from its parent before it is deleted.
    ~BView() override;

    // The tree.
    void AddChild(BView* child, BView* before = nullptr);
    bool RemoveChild(BView* child);
    bool RemoveSelf();
    int32 CountChildren() const { return (int32)children.size(); }
    BView* ChildAt(int32 index) const;
    BView* NextSibling() const;
    BView* PreviousSibling() const;
    BView* Parent() const { return parent; }
    // This view or the first one below it (depth first) with the name.
    BView* FindView(const char* name) const;
    BWindow* Window() const;

    // Hooks.
    virtual void AttachedToWindow() { }
    virtual void AllAttached() { }
    virtual void DetachedFromWindow() { }
    virtual void AllDetached() { }
    virtual void Draw(BRect updateRect) { }
    virtual void MouseDown(BPoint where) { }
    virtual void MouseMoved(BPoint where, uint32 transit, const BMessage* dragMessage) { }
    virtual void MouseUp(BPoint where) { }
    // The default moves the focus on Tab (Shift+Tab backwards, Ctrl+Tab to the next jump
    // target); a view that takes Tab itself does not pass it on.
    virtual void KeyDown(const char* bytes, int32 numBytes);
    virtual void KeyUp(const char* bytes, int32 numBytes) { }
    virtual void MakeFocus(bool focus = true);
    virtual void Pulse() { }
    virtual void FrameMoved(BPoint newPosition) { }
    virtual void FrameResized(float newWidth, float newHeight) { }
    virtual void WindowActivated(bool active) { }
    void MessageReceived(BMessage* message) override;
    // Stores what the archive constructor reads. Children are not archived: a view that
    // holds others archives what it needs of them.
    status_t Archive(BMessage* into, bool deep = true) const override;
    // A key with the command modifier that no shortcut of the window took; menu bars take
    // their items' shortcuts here. True when the view used it.
    virtual bool InvokeShortcut(uint32 key, uint32 modifiers) { return false; }

    // Size.
    virtual void GetPreferredSize(float* width, float* height);
    virtual void ResizeToPreferred();

    // Frame and bounds.
    BRect Frame() const { return frame; }
    BRect Bounds() const;
    void MoveTo(BPoint where);
    void MoveTo(float x, float y) { MoveTo(BPoint(x, y)); }
    void MoveBy(float dx, float dy);
    void ResizeTo(float width, float height);
    void ResizeBy(float dw, float dh);
    virtual void ScrollTo(BPoint where);
    void ScrollTo(float x, float y) { ScrollTo(BPoint(x, y)); }
    void ScrollBy(float dh, float dv);
    void SetResizingMode(uint32 mode) { resizingMode = mode; }
    uint32 ResizingMode() const { return resizingMode; }
    void SetFlags(uint32 newFlags);
    uint32 Flags() const { return flags; }
    virtual void Show();
    virtual void Hide();
    bool IsHidden() const;

    // Coordinates.
    BPoint ConvertToParent(BPoint point) const;
    BPoint ConvertFromParent(BPoint point) const;
    BRect ConvertToParent(BRect rect) const;
    BRect ConvertFromParent(BRect rect) const;
    BPoint ConvertToScreen(BPoint point) const;
    BPoint ConvertFromScreen(BPoint point) const;
    BRect ConvertToScreen(BRect rect) const;
    BRect ConvertFromScreen(BRect rect) const;
    void ConvertToScreen(BPoint* point) const { *point = ConvertToScreen(*point); }
    void ConvertFromScreen(BPoint* point) const { *point = ConvertFromScreen(*point); }
    void ConvertToParent(BPoint* point) const { *point = ConvertToParent(*point); }
    void ConvertFromParent(BPoint* point) const { *point = ConvertFromParent(*point); }
    // To and from the coordinates of the window's (or bitmap's) pixels.
    BPoint ConvertToHost(BPoint point) const;
    BPoint ConvertFromHost(BPoint point) const;

    // Input.
    // Where the pointer is, in this view's coordinates, and which buttons are down.
    void GetMouse(BPoint* location, uint32* buttons, bool checkMessageQueue = true);
    // With B_POINTER_EVENTS the view receives every mouse press, move and release, inside
    // it or not; set in MouseDown, it lasts until the buttons are released. The options
    // (B_LOCK_WINDOW_FOCUS...) change nothing here.
    status_t SetMouseEventMask(uint32 mask, uint32 options = 0);
    uint32 EventMask() const { return eventMask; }
    bool IsFocus() const;

    // Redrawing.
    void Invalidate();
    void Invalidate(BRect rect);
    void Invalidate(const BRegion* region);
    // Hands what was drawn to the screen; Sync waits until it is there.
    void Flush() const;
    void Sync() const;

    // Drawing state.
    void SetHighColor(rgb_color color);
    void SetHighColor(uint8 r, uint8 g, uint8 b, uint8 a = 255) { SetHighColor(make_color(r, g, b, a)); }
    rgb_color HighColor() const;
    void SetLowColor(rgb_color color);
    void SetLowColor(uint8 r, uint8 g, uint8 b, uint8 a = 255) { SetLowColor(make_color(r, g, b, a)); }
    rgb_color LowColor() const;
    virtual void SetViewColor(rgb_color color);
    void SetViewColor(uint8 r, uint8 g, uint8 b, uint8 a = 255) { SetViewColor(make_color(r, g, b, a)); }
    rgb_color ViewColor() const { return viewColor; }
    void SetPenSize(float size);
    float PenSize() const;
    void SetDrawingMode(drawing_mode mode);
    drawing_mode DrawingMode() const;
    void SetBlendingMode(source_alpha source, alpha_function function);
    virtual void SetFont(const BFont* font, uint32 mask = B_FONT_ALL);
    void GetFont(BFont* font) const;
    void SetFontSize(float size);
    void GetFontHeight(font_height* height) const;
    float StringWidth(const char* text) const;
    float StringWidth(const char* text, int32 length) const;
    void MovePenTo(BPoint point);
    void MovePenTo(float x, float y) { MovePenTo(BPoint(x, y)); }
    void MovePenBy(float dx, float dy);
    BPoint PenLocation() const;
    // Limits drawing to the region (view coordinates); null lifts the limit.
    void ConstrainClippingRegion(BRegion* region);
    // What drawing can reach now, in view coordinates.
    void GetClippingRegion(BRegion* region) const;
    void PushState();
    void PopState();

    // Drawing.
    void StrokeLine(BPoint to, const pattern& p = B_SOLID_HIGH);
    void StrokeLine(BPoint from, BPoint to, const pattern& p = B_SOLID_HIGH);
    // Lines in the array are drawn together at EndLineArray (or whenever count are waiting).
    void BeginLineArray(int32 count);
    // Inline: trails add thousands of lines a batch. More lines than announced are not
    // lost: the full part is drawn and the array goes on.
    void AddLine(BPoint from, BPoint to, rgb_color color)
    {
        if (!inLineArray)
            return;
        lineArray.push_back({ from, to, color });
        if ((int32)lineArray.size() >= lineArrayCapacity)
            FlushLineArray();
    }
    void EndLineArray();
    void StrokeRect(BRect rect, const pattern& p = B_SOLID_HIGH);
    void FillRect(BRect rect, const pattern& p = B_SOLID_HIGH);
    void FillRegion(BRegion* region, const pattern& p = B_SOLID_HIGH);
    void StrokeRoundRect(BRect rect, float xRadius, float yRadius, const pattern& p = B_SOLID_HIGH);
    void FillRoundRect(BRect rect, float xRadius, float yRadius, const pattern& p = B_SOLID_HIGH);
    void StrokeEllipse(BPoint center, float xRadius, float yRadius, const pattern& p = B_SOLID_HIGH);
    void StrokeEllipse(BRect rect, const pattern& p = B_SOLID_HIGH);
    void FillEllipse(BPoint center, float xRadius, float yRadius, const pattern& p = B_SOLID_HIGH);
    void FillEllipse(BRect rect, const pattern& p = B_SOLID_HIGH);
    // Angles in degrees, 0 at three o'clock, growing counter-clockwise on the screen.
    void StrokeArc(
        BPoint center, float xRadius, float yRadius, float start, float span, const pattern& p = B_SOLID_HIGH);
    void StrokeArc(BRect rect, float start, float span, const pattern& p = B_SOLID_HIGH);
    void FillArc(BPoint center, float xRadius, float yRadius, float start, float span, const pattern& p = B_SOLID_HIGH);
    void FillArc(BRect rect, float start, float span, const pattern& p = B_SOLID_HIGH);
    void StrokeTriangle(BPoint a, BPoint b, BPoint c, const pattern& p = B_SOLID_HIGH);
    void FillTriangle(BPoint a, BPoint b, BPoint c, const pattern& p = B_SOLID_HIGH);
    void StrokePolygon(const BPoint* points, int32 count, bool closed = true, const pattern& p = B_SOLID_HIGH);
    void FillPolygon(const BPoint* points, int32 count, const pattern& p = B_SOLID_HIGH);
    // Text in the view's font and high colour, the baseline's left end at the point; the
    // pen moves to the text's end.
    void DrawString(const char* text, BPoint where);
    void DrawString(const char* text, int32 length, BPoint where);
    void DrawString(const char* text);
    void DrawBitmap(const BBitmap* bitmap, BRect source, BRect destination);
    void DrawBitmap(const BBitmap* bitmap, BRect destination);
    void DrawBitmap(const BBitmap* bitmap, BPoint where);
    void DrawBitmap(const BBitmap* bitmap);
    // The same; the copy may reach the screen later (Sync waits for it).
    void DrawBitmapAsync(const BBitmap* bitmap, BRect source, BRect destination);
    void DrawBitmapAsync(const BBitmap* bitmap, BPoint where);
    // Moves pixels within the view, as scrolling does.
    void CopyBits(BRect source, BRect destination);

    // A bitmap drawn as the view's background, in place of the view colour. The view does
    // not own it; it must outlive its use here.
    void SetViewBitmap(const BBitmap* bitmap, BRect source, BRect destination,
        uint32 followFlags = B_FOLLOW_TOP | B_FOLLOW_LEFT, uint32 options = B_TILE_BITMAP);
    void SetViewBitmap(
        const BBitmap* bitmap, uint32 followFlags = B_FOLLOW_TOP | B_FOLLOW_LEFT, uint32 options = B_TILE_BITMAP);
    void ClearViewBitmap();

    // For the kit: attaching to a window or bitmap and the update pass.
    ViewHost* Host() const { return host; }
    void AttachToHost(ViewHost* newHost, BWindow* newWindow);
    void DetachFromHost();
    void DrawTree(const BRegion& region);
    // The view's frame in host coordinates, cut by its ancestors; invalid when hidden.
    BRect VisibleHostFrame() const;
    // The deepest shown view below (or at) this one holding the point (host coordinates).
    BView* ViewAt(BPoint hostPoint);

private:
    friend class ViewPainter;
    friend class ViewPixels;
    friend class BWindow;

    void AttachHooks();
    void DetachHooks();
    void ParentResized(float dw, float dh);
    void ChangeFrame(BRect newFrame);
    void DrawBackground(const BRegion& region);
    void FlushLineArray();
    // Clipping for drawing, in host coordinates; rebuilt when the layout changed.
    const BRegion& DrawingRegion();
    // Where the view's (0, 0) falls in the host, on a whole pixel.
    BPoint HostOrigin() const;
    ViewState& State() const { return *state; }

    BRect frame;
    BPoint scroll;
    uint32 resizingMode;
    uint32 flags;
    int32 hiddenCount = 0;
    rgb_color viewColor;
    BView* parent = nullptr;
    std::vector<BView*> children;
    ViewHost* host = nullptr;
    BWindow* window = nullptr;

    std::unique_ptr<ViewState> state;
    std::vector<std::unique_ptr<ViewState>> savedStates;

    // The background bitmap.
    const BBitmap* viewBitmap = nullptr;
    BRect viewBitmapSource;
    BRect viewBitmapDestination;
    uint32 viewBitmapOptions = 0;

    // The update pass in progress limits drawing to the region being redrawn.
    const BRegion* updateRegion = nullptr;
    BRegion drawingRegion;
    uint32 drawingRegionGeneration = 0;
    uint32 clipChanges = 0;
    uint32 drawingRegionClipChanges = 0;

    std::vector<LineRasterizer::Line> lineArray;
    int32 lineArrayCapacity = 0;
    bool inLineArray = false;

    uint32 eventMask = 0;
};
