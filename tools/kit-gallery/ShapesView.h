#pragma once

// Everything the drawing calls can do, in one view: lines and line arrays, rectangles,
// ellipses, arcs by the angle rule, text in the three fonts, clipping and drawing modes.

#include "platform/interface/View.h"

class ShapesView : public BView {
public:
    explicit ShapesView(BRect frame);
    void Draw(BRect updateRect) override;

private:
    void DrawTrails(BRect area);
    void DrawArcs(BPoint center);
    void DrawText(BPoint at);
};
