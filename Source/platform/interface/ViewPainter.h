#pragma once

// One drawing call's cairo context on a view: clipped to what the view may draw on, with
// view coordinates as user space and whole numbers at pixel centres. It marks what it
// painted as changed on the host.

#include "platform/interface/View.h"

typedef struct _cairo cairo_t;

class ViewPainter {
public:
    explicit ViewPainter(BView* view);
    ~ViewPainter();
    ViewPainter(const ViewPainter&) = delete;
    ViewPainter& operator=(const ViewPainter&) = delete;

    // False when the view has nothing it may draw on; the call then does nothing.
    bool Ready() const { return context != nullptr; }
    cairo_t* Context() const { return context; }

    // Points as the view's precision says: whole pixels unless B_SUBPIXEL_PRECISE.
    BPoint Snap(BPoint point) const { return Snap(view, point); }
    BRect Snap(BRect rect) const { return Snap(view, rect); }
    // The same, for drawing that needs no context.
    static BPoint Snap(const BView* view, BPoint point);
    static BRect Snap(const BView* view, BRect rect);

    // The source for a pattern in the view's colours and drawing mode.
    void SetSource(const pattern& p);
    // For a shape in a rectangle: false when there is nothing to draw; otherwise the
    // rectangle is snapped and the source set.
    bool Begin(const pattern& p, BRect& rect);
    // The pen: the view's pen size, square ends for one-pixel lines.
    void SetPen();
    void Fill();
    void Stroke();
    void Paint(const BRegion* limit = nullptr);
    // Marks a rectangle in user space as painted.
    void Touched(double x0, double y0, double x1, double y1);

private:
    BView* view;
    cairo_t* context = nullptr;
};
